#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace toolkit {

// The pixels of one picture file, read once and shared by every picture object made from it. The
// size is known from the file's header; the pixels are decoded when first drawn, so pictures
// that start hidden cost little until they are shown.
struct PictureFile
{
    QString path;
    QSize size;
    mutable QImage pixels; // decoded on first use
};

// One picture object. Images that are given the same picture share the one object; two images
// show "the same picture" exactly when their objects are one, whatever the pixels look like.
class PictureObject
{
public:
    PictureObject(QImage image, QString source);
    explicit PictureObject(std::shared_ptr<const PictureFile> file);
    ~PictureObject();
    PictureObject(const PictureObject &) = delete;
    PictureObject &operator=(const PictureObject &) = delete;

    const QImage &image() const;
    QSize size() const { return m_file->size; }
    const QString &source() const { return m_file->path; }

    // A 32-bit value that identifies this object among all live picture objects: never shared by
    // two objects that exist at the same time.
    quint32 handle() const { return m_handle; }

private:
    std::shared_ptr<const PictureFile> m_file;
    quint32 m_handle;
};

using Picture = std::shared_ptr<const PictureObject>;

// Makes a new picture object from a picture resource (":/pictures/..."). Each call gives a new
// object; the decoded pixels are shared behind the scenes, which is invisible to the identity.
Picture loadPicture(const QString &resourcePath);

// Number of picture objects alive now; for diagnostics and benchmarks.
int livePictureCount();

} // namespace toolkit
