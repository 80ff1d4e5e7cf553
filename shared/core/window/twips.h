// Window geometry is given in twips: 1440 to the inch, so 15 to the pixel
// at 96 dots per inch. Both front ends convert here, rounding to the nearest
// pixel.
#pragma once

namespace sh3 {

constexpr int TwipsToPixels(int twips, int dotsPerInch = 96)
{
    return (twips * dotsPerInch + 720) / 1440;
}

// Pixels to twips, rounded down: the twips that fit in `pixels`.
constexpr int PixelsToTwips(int pixels, int dotsPerInch = 96)
{
    return pixels * 1440 / dotsPerInch;
}

}  // namespace sh3
