// What Helmtune's windows look like beyond where their controls sit
// (layout.h): the sea-chart picture behind everything, the colours, and
// the texts on plain colours. Both front ends read them here; the Tab order
// and the screen-reader names are in the window's table
// (helmtune_window_table.h), the font families are both tools'
// (window_font.h).
#pragma once

#include <array>
#include <string_view>

#include "helmtune/core/helmtune_layout.h"
#include "shared/core/window/control_layout.h"
#include "shared/core/window/rgb_colour.h"

namespace sh3::helmtune::layout {

// The background picture, at its own size (640 by 559 pixels at 96 dots
// per inch) from the client area's top left corner; the window shows the
// part of it that fits.
inline constexpr TwipsBounds kBackgroundPicture = {0, 0, 9600, 8385};

// White captions and frames straight on the picture; boxes and lists black
// with white entries, the chosen ones dark blue.
inline constexpr RgbColour kTextColour = {255, 255, 255};
inline constexpr RgbColour kBoxColour = {0, 0, 0};
inline constexpr RgbColour kChosenEntryColour = {0x1F, 0x4E, 0x8C};

// Every text that lies on a plain colour, with that colour; the captions
// (kTextColour) lie on the picture instead.
struct TextOnColour {
    std::string_view what;
    RgbColour text;
    RgbColour behind;
};
inline constexpr std::array<TextOnColour, 2> kTextsOnColours = {{
    {"box and list entries", kTextColour, kBoxColour},
    {"chosen entries", kTextColour, kChosenEntryColour},
}};

}  // namespace sh3::helmtune::layout
