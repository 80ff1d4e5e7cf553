// Placing Qt widgets by twips.
#pragma once

#include <QRect>
#include <QWidget>

#include "twips.h"

namespace sh3 {

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

}  // namespace sh3
