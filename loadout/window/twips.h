// The window is laid out in twips, 15 to the pixel at 96 dots per inch.
#pragma once

#include <QRect>
#include <QWidget>

namespace tubeload {

constexpr int TwipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                              TwipsToPixels(height)));
}

}  // namespace tubeload
