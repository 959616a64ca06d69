#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace toolkit {

// One picture object. Images that are given the same picture share the one object; two images
// show "the same picture" exactly when their objects are one, whatever the pixels look like.
class PictureObject
{
public:
    PictureObject(QImage image, QString source);
    ~PictureObject();
    PictureObject(const PictureObject &) = delete;
    PictureObject &operator=(const PictureObject &) = delete;

    const QImage &image() const { return m_image; }
    QSize size() const { return m_image.size(); }
    const QString &source() const { return m_source; }

    // A 32-bit value that identifies this object among all live picture objects: never shared by
    // two objects that exist at the same time.
    quint32 handle() const { return m_handle; }

private:
    QImage m_image;
    QString m_source;
    quint32 m_handle;
};

using Picture = std::shared_ptr<const PictureObject>;

// Makes a new picture object from a picture resource (":/pictures/..."). Each call gives a new
// object; the decoded pixels are shared behind the scenes, which is invisible to the identity.
Picture loadPicture(const QString &resourcePath);

// Number of picture objects alive now; for diagnostics and benchmarks.
int livePictureCount();

} // namespace toolkit
