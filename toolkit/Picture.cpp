#include "toolkit/Picture.h"

#include <QHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcPictures, "quillora.pictures", QtWarningMsg)

namespace toolkit {
namespace {

// Handles are handed out in turn; on the (theoretical) wrap-around a value still in use is skipped,
// so two live objects never share one.
struct HandleBook
{
    quint32 next = 1;
    QSet<quint32> live;

    quint32 take()
    {
        while (next == 0 || live.contains(next)) {
            ++next;
        }
        live.insert(next);
        return next++;
    }
};

HandleBook &handles()
{
    static HandleBook book;
    return book;
}

} // namespace

PictureObject::PictureObject(QImage image, QString source)
    : m_image(std::move(image))
    , m_source(std::move(source))
    , m_handle(handles().take())
{
}

PictureObject::~PictureObject()
{
    handles().live.remove(m_handle);
}

Picture loadPicture(const QString &resourcePath)
{
    // Decoding is done once per file; QImage shares its pixels implicitly between objects.
    static QHash<QString, QImage> decoded;
    auto it = decoded.find(resourcePath);
    if (it == decoded.end()) {
        QImageReader reader(resourcePath);
        QImage image = reader.read();
        if (image.isNull()) {
            qCWarning(lcPictures) << "cannot read picture" << resourcePath << reader.errorString();
        }
        it = decoded.insert(resourcePath, image);
    }
    return std::make_shared<const PictureObject>(*it, resourcePath);
}

int livePictureCount()
{
    return int(handles().live.size());
}

} // namespace toolkit
