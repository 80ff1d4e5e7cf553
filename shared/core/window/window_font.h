// The font of both tools' windows. They are laid out for MS Sans Serif;
// where it is missing, the first of these families that the system has,
// of similar widths. A caption that still runs wider than its label is
// shown a little smaller, so that none is cut off.
#pragma once

#include <array>
#include <string_view>

namespace sh3 {

inline constexpr std::array<std::string_view, 7> kWindowFontFamilies = {
    "MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Arial",
    "Helvetica",     "DejaVu Sans Condensed"};

// The smallest size a caption is shrunk to, in points, where a desktop's
// substitute for the window's font runs wider.
inline constexpr double kSmallestCaptionPoints = 6;
// The smallest size a caption is shown at in the window's own fonts:
// below it a text is no longer comfortably readable, and a translation
// that does not fit at it takes room in the layout (a row's `room`)
// instead of a smaller font.
inline constexpr double kReadableCaptionPoints = 7;

// The size from `points` down, in steps of a quarter point, at which
// `textWidth(size)` fits within `width`; kSmallestCaptionPoints at the least.
template <typename TextWidth> double FittingPoints(double points, int width, TextWidth textWidth)
{
    while (points > kSmallestCaptionPoints && textWidth(points) > width)
        points -= 0.25;
    return points;
}

}  // namespace sh3
