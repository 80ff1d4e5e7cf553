// A core's colour (rgb_colour.h) as Qt takes it, and a box's palette in
// such colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "shared/core/window/rgb_colour.h"

namespace sh3 {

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
