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
    QFile f(QStringLiteral(":/screens/%1.json").arg(file));
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcScreenData) << "cannot open" << f.fileName();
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
        it = cache.insert(file, object);
    }
    return *it;
}

QStringList names(const QString &file)
{
    static QHash<QString, QStringList> cache;
    if (auto it = cache.constFind(file); it != cache.constEnd()) {
        return *it;
    }
    // The keys of the outermost object: the strings at depth one that a colon follows. Parsing
    // the whole file would take longer than building the main menu; the records are parsed when
    // the first of their screens is built. Screen names need no escapes.
    const QByteArray json = contents(file);
    const char *p = json.constData();
    const char *const end = p + json.size();
    QStringList keys;
    int depth = 0;
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            const char *const text = p;
            while (p < end && *p != '"') {
                // An escaped character never ends the string.
                p += *p == '\\' && end - p > 1 ? 2 : 1;
            }
            const char *const textEnd = p;
            if (p < end) {
                ++p; // the closing quote
            }
            if (depth == 1) {
                const char *after = p;
                while (after < end
                       && (*after == ' ' || *after == '\n' || *after == '\r' || *after == '\t')) {
                    ++after;
                }
                if (after < end && *after == ':') {
                    keys.append(QString::fromUtf8(text, textEnd - text));
                }
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    cache.insert(file, keys);
    return keys;
}

QJsonObject record(const QString &file, const QString &form)
{
    const QJsonObject object = records(file).value(form).toObject();
    if (object.isEmpty()) {
        qCWarning(lcScreenData) << "no record for" << form << "in" << file;
    }
    return object;
}

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray()) {
        list.append(v.toString());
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
    return {a.at(0).toInt(), a.at(1).toInt()};
}

} // namespace screendata
