// A core's colour (rgb_colour.h) as Qt takes it.
#pragma once

#include <QColor>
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

}  // namespace sh3
