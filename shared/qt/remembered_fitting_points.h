// The size a text fits at, as FittingPoints finds it, remembered for each
// font, width and text: many boxes hold the same entries, a caption may
// stand in a window twice, and a grid shows the same captions again for
// each submarine.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include "shared/core/window/window_font.h"

namespace sh3 {

template <typename TextWidth>
double RememberedFittingPoints(const QFont& font, int width, const QString& text, TextWidth textWidth)
{
    static QHash<QString, double> fitted;
    const QString key =
        font.key() + QLatin1Char('\x1f') + QString::number(width) + QLatin1Char('\x1f') + text;
    const auto known = fitted.constFind(key);
    if (known != fitted.constEnd())
        return *known;
    const double points = FittingPoints(font.pointSizeF(), width, textWidth);
    fitted.insert(key, points);
    return points;
}

}  // namespace sh3
