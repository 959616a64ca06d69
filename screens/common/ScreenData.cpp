/*
 * Loads JSON data files embedded as resources under ":/screens/" and hands out a whole file, one
 * record or the record names. Each file is parsed once into a function-local cache. Small
 * converters turn JSON values into string lists, int lists, points and groups of names. Read and
 * parse problems are logged as warnings and yield empty values rather than failing.
 */
#include "screens/common/ScreenData.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScreenData, "quillora.screendata", QtWarningMsg)

namespace screendata {
namespace {

QByteArray contents(const QString &file)
{
    // The name gets ".json" appended, so "hubs" opens ":/screens/hubs.json".
    QFile f(QStringLiteral(":/screens/%1.json").arg(file));
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcScreenData) << "cannot open" << f.fileName();
        // An empty array makes the parse below report an error and give an empty object.
        return {};
    }
    return f.readAll();
}

} // namespace

QJsonObject records(const QString &file)
{
    // Each file is parsed once and kept; the records are small.
    static QHash<QString, QJsonObject> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(contents(file), &error).object();
        if (error.error != QJsonParseError::NoError) {
            qCWarning(lcScreenData) << file << error.errorString() << error.offset;
        }
        // Failed parses are cached too, so a bad or missing file is warned about once and never
        // retried.
        it = cache.insert(file, object);
    }
    return *it;
}

QStringList names(const QString &file)
{
    // QJsonObject keeps its keys sorted alphabetically, and the names come back in that order.
    return records(file).keys();
}

QJsonObject record(const QString &file, const QString &form)
{
    const QJsonObject object = records(file).value(form).toObject();
    // Both a missing key and a non-object value give an empty object and this warning.
    if (object.isEmpty()) {
        qCWarning(lcScreenData) << "no record for" << form << "in" << file;
    }
    return object;
}

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    // A non-array value gives an empty list; elements that are not strings become empty strings.
    for (const QJsonValue &v : value.toArray()) {
        list.append(v.toString());
    }
    return list;
}

QList<int> ints(const QJsonValue &value)
{
    QList<int> list;
    for (const QJsonValue &v : value.toArray()) {
        list.append(v.toInt());
    }
    return list;
}

QList<QStringList> stackingGroups(const QJsonValue &value)
{
    QList<QStringList> groups;
    for (const QJsonValue &group : value.toArray()) {
        groups.append(strings(group));
    }
    return groups;
}

QPoint point(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    // Out-of-range indices give undefined values that read as 0, so a missing or short array
    // yields (0, 0).
    return {a.at(0).toInt(), a.at(1).toInt()};
}

} // namespace screendata
