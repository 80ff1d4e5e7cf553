// What the Qt windows draw with: their pictures, compiled into the programs
// as raw pixels (cmake/qt_pictures.cmake) and shown straight from the
// program's memory, with nothing to decode and no image plugin to load;
// their fonts, picked among the installed families; a core's colours as Qt
// takes them.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <span>
#include <string_view>

#include "shared/core/window/rgb_colour.h"

namespace sh3 {

// The picture in the resource `path` (":/<name>/<picture>.bgra"), `size`
// pixels; with `seeThrough`, its transparent pixels stay transparent. A null
// image when the resource is missing or holds another size.
QImage RawPicture(const QString& path, QSize size, bool seeThrough);

// The same picture for a screen of `ratio` device pixels per window pixel:
// drawn there smoothly at that scale, and as it is at scale 1.
QPixmap PictureForScale(const QImage& picture, double ratio);

// A window's font from a list of families it was laid out for.
// The first of `families` that this system has installed, at `points`.
// Where it has none of them, the desktop's own font at that size: what
// asking for a missing family would end with anyway, without the font
// configuration being searched for each one in turn. Its text is set
// letter by letter, without the kerning and ligatures of shaping, except in
// the scripts that cannot be written without them.
QFont InstalledFont(std::span<const std::string_view> families, double points);

// A core's colour (rgb_colour.h) as Qt takes it, and a box's palette in
// such colours.
inline QColor ToQColor(RgbColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// The colour as a style sheet writes it: "rgb(141, 154, 156)".
inline QString StyleSheetColour(RgbColour colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue);
}

// `palette` with a box's face (and what lies behind its frame) in `face`
// and its text in `text`, in every state.
inline QPalette BoxPalette(QPalette palette, RgbColour face, RgbColour text)
{
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, ToQColor(face));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, ToQColor(text));
    return palette;
}

}  // namespace sh3
