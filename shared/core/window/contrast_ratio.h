// How well a text stands out from what is behind it: the contrast ratio of
// two colours as the Web Content Accessibility Guidelines define it, from
// 1 (the same) to 21 (black and white). Normal-sized text needs 4.5.
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/core/window/rgb_colour.h"

namespace sh3 {

inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double RelativeLuminance(RgbColour colour)
{
    auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

inline double ContrastRatio(RgbColour a, RgbColour b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace sh3
