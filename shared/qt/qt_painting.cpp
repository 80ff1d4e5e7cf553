#include "shared/qt/qt_painting.h"

#include <QResource>
#include <cmath>

namespace sh3 {

QImage RawPicture(const QString& path, QSize size, bool seeThrough)
{
    const QResource resource(path);
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytes)
        return {};
    // Read-only and never copied: the pixels stay in the program's image.
    return QImage(resource.data(), size.width(), size.height(), size.width() * 4,
                  seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QPixmap PictureForScale(const QImage& picture, double ratio)
{
    if (picture.isNull() || ratio <= 1.0)
        return QPixmap::fromImage(picture);
    const QSize scaled(static_cast<int>(std::lround(picture.width() * ratio)),
                       static_cast<int>(std::lround(picture.height() * ratio)));
    QPixmap pixmap =
        QPixmap::fromImage(picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace sh3
