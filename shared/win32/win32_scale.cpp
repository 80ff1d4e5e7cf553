/*
 * Reads the screen's dots per inch and converts between twips and pixels at the one resolution a
 * scale was made with.
 */
#include "shared/win32/win32_scale.h"

#include "shared/core/window/twips.h"

namespace sh3::win32 {

int ScreenDpi()
{
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 96;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

int Scale::operator()(int twips) const
{
    return TwipsToPixels(twips, dpi_);
}

int Scale::Twips(int pixels) const
{
    return PixelsToTwips(pixels, dpi_);
}

int Scale::TwipsHolding(int pixels) const
{
    // TwipsToPixels rounds to the nearest pixel: half a pixel less will do.
    const int twips = (pixels * 1440 - 720 + dpi_ - 1) / dpi_;
    // At 96 dpi, 10 pixels give 13775 / 96 = 143 twips; 0 pixels give a negative number, raised
    // here to 0.
    return twips > 0 ? twips : 0;
}

RECT Scale::Rect(int left, int top, int width, int height) const
{
    const int x = (*this)(left);
    const int y = (*this)(top);
    return {x, y, x + (*this)(width), y + (*this)(height)};
}

}  // namespace sh3::win32
