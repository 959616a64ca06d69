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
    : PictureObject(std::make_shared<const PictureFile>(
        PictureFile{std::move(source), image.size(), image}))
{
}

PictureObject::PictureObject(std::shared_ptr<const PictureFile> file)
    : m_file(std::move(file))
    , m_handle(handles().take())
{
}

PictureObject::~PictureObject()
{
    handles().live.remove(m_handle);
}

const QImage &PictureObject::image() const
{
    if (m_file->pixels.isNull() && !m_file->size.isEmpty()) {
        QImageReader reader(m_file->path);
        m_file->pixels = reader.read();
        if (m_file->pixels.isNull()) {
            qCWarning(lcPictures) << "cannot read picture" << m_file->path << reader.errorString();
        }
    }
    return m_file->pixels;
}

Picture loadPicture(const QString &resourcePath)
{
    // Each file is opened once; its header gives the size that layouts need straight away.
    static QHash<QString, std::shared_ptr<const PictureFile>> files;
    auto it = files.find(resourcePath);
    if (it == files.end()) {
        QImageReader reader(resourcePath);
        const QSize size = reader.size();
        if (!size.isValid()) {
            qCWarning(lcPictures) << "cannot read picture" << resourcePath << reader.errorString();
        }
        it = files.insert(resourcePath,
                          std::make_shared<const PictureFile>(PictureFile{resourcePath, size, {}}));
    }
    return std::make_shared<const PictureObject>(*it);
}

int livePictureCount()
{
    return int(handles().live.size());
}

} // namespace toolkit
