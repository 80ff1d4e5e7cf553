
#include "shared/qt/qt_painting.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>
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

QFont InstalledFont(std::span<const std::string_view> families, double points)
{
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const std::string_view family : families) {
        const QString name = QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
        if (installed.contains(name, Qt::CaseInsensitive)) {
            font.setFamily(name);
            break;
        }
    }
    font.setPointSizeF(points);
    // Letter by letter, as Windows sets the same captions: no kerning pairs
    // or ligatures for the scripts that do not need them. This also keeps
    // the font's shaping tables out of the window's start, where they would
    // be loaded and run for each caption measured or drawn.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace sh3
