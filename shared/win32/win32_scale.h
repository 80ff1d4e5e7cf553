// Twips to the screen's pixels for Win32 windows: the dots per inch of the
// screen, and a scale that places twips at one resolution.
#pragma once

#include <windows.h>

#include "shared/core/window/control_layout.h"

namespace sh3::win32 {

// The screen's dots per inch (LOGPIXELSY); 96 where it cannot be asked.
int ScreenDpi();

// Twips to pixels at one resolution (sh3::TwipsToPixels).
class Scale {
public:
    explicit Scale(int dpi) : dpi_(dpi) { }
    int Dpi() const { return dpi_; }
    int operator()(int twips) const;
    // Pixels back to twips (sh3::PixelsToTwips).
    int Twips(int pixels) const;
    // The fewest twips wide a control is `pixels` wide at (or more).
    int TwipsHolding(int pixels) const;
    // A rectangle from left, top, width and height in twips, each scaled on
    // its own, as the Qt windows place their widgets (TwipsRect): a control
    // is as large at every place.
    RECT Rect(int left, int top, int width, int height) const;
    RECT Rect(const TwipsBounds& bounds) const
    {
        return Rect(bounds.left, bounds.top, bounds.width, bounds.height);
    }

private:
    int dpi_;
};

}  // namespace sh3::win32
