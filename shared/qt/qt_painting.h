// The windows' pictures, compiled into the programs as raw pixels
// (cmake/qt_pictures.cmake): shown straight from the program's memory, with
// nothing to decode and no image plugin to load.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace sh3 {

// The picture in the resource `path` (":/<name>/<picture>.bgra"), `size`
// pixels; with `seeThrough`, its transparent pixels stay transparent. A null
// image when the resource is missing or holds another size.
QImage RawPicture(const QString& path, QSize size, bool seeThrough);

// The same picture for a screen of `ratio` device pixels per window pixel:
// drawn there smoothly at that scale, and as it is at scale 1.
QPixmap PictureForScale(const QImage& picture, double ratio);

}  // namespace sh3
