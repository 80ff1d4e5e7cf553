// What Tubeload's windows look like beyond where their controls sit
// (layout.h): colours, the font and the count boxes' Tab order. Both front
// ends read them here.
#pragma once

#include <array>
#include <string_view>

#include "shared/core/window/rgb_colour.h"
#include "tubeload/core/loadout_files.h"

namespace sh3::tubeload::layout {

// White captions on a grey-green window; lists black with white entries,
// the entry under the pointer in an open list dark blue.
inline constexpr RgbColour kWindowColour = {141, 154, 156};
inline constexpr RgbColour kTextColour = {255, 255, 255};
inline constexpr RgbColour kListColour = {0, 0, 0};
inline constexpr RgbColour kChosenEntryColour = {60, 80, 110};
// The frame of a count box that hidden mode makes editable.
inline constexpr RgbColour kEditableBoxFrameColour = {210, 210, 210};

// The windows are laid out for Tahoma (sizes in layout.h); where it is
// missing, the first of the others that the system has: narrow sans serifs
// first, as the captions are sized for Tahoma's widths.
inline constexpr std::array<std::string_view, 5> kFontFamilies = {
    "Tahoma", "Liberation Sans Narrow", "Liberation Sans", "Arimo", "DejaVu Sans Condensed"};

// The count boxes (blocks of loadout_files.h) in the order of the Tab key:
// row by row, fore before aft.
inline constexpr std::array<int, 5> kCountBoxTabOrder = {kForeReserve, kAftReserve, kForeExtra, kAftExternal,
                                                         kForeExternal};

}  // namespace sh3::tubeload::layout
