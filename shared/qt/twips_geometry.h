// Placing Qt widgets by twips.
#pragma once

#include <QRect>
#include <QWidget>

#include "shared/core/window/control_layout.h"
#include "shared/core/window/twips.h"

namespace sh3 {

// Position and size are converted separately, so the right edge follows from the converted left
// and width, not from converting their sum.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

inline QRect TwipsRect(const TwipsBounds& bounds)
{
    return TwipsRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

// The place is relative to the widget's parent, or to the screen for a top-level window.
inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

inline void PlaceInTwips(QWidget* widget, const TwipsBounds& bounds)
{
    widget->setGeometry(TwipsRect(bounds));
}

}  // namespace sh3
