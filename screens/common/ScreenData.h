#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <QStringList>

// The instance data of the screens, kept apart from the designs' code in JSON files embedded
// under ":/screens/". A design reads its screen's record when the screen is first built; the
// formats are documented next to the files (assets/screens/README.md).
namespace screendata {

// The record of one screen in one data file, e.g. record("hubs", "Form3").
QJsonObject record(const QString &file, const QString &form);
// Every record of a data file, by screen name.
QJsonObject records(const QString &file);
// The names of a data file's records, in order: the screens of its design.
QStringList names(const QString &file);

QStringList strings(const QJsonValue &value);
QList<int> ints(const QJsonValue &value);
QPoint point(const QJsonValue &value); // [x, y]
// Groups of control names, each front-most first: where a screen's stacking departs from its design.
QList<QStringList> stackingGroups(const QJsonValue &value);

} // namespace screendata
