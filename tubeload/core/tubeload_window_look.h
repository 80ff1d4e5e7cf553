// What Tubeload's windows look like beyond where their controls sit
// (layout.h): colours, the font, the count boxes' Tab order and what a
// screen reader calls the lists and buttons. Both front ends read them
// here.
#pragma once

#include <array>
#include <string_view>

#include "shared/core/window/rgb_colour.h"
#include "tubeload/core/loadout_files.h"

namespace sh3::tubeload::layout {

// Black captions and counts on a grey-green window (white ones would be
// hard to read there); lists black with white entries, the entry under the
// pointer in an open list dark blue. The counts that hidden mode makes
// editable are white on black, like the lists.
inline constexpr RgbColour kWindowColour = {141, 154, 156};
inline constexpr RgbColour kTextColour = {0, 0, 0};
inline constexpr RgbColour kListColour = {0, 0, 0};
inline constexpr RgbColour kListTextColour = {255, 255, 255};
inline constexpr RgbColour kChosenEntryColour = {60, 80, 110};
// The frame of a count box that hidden mode makes editable.
inline constexpr RgbColour kEditableBoxFrameColour = {210, 210, 210};

// Every text of the window with the colour behind it.
struct TextOnColour {
    std::string_view what;
    RgbColour text;
    RgbColour behind;
};
inline constexpr std::array<TextOnColour, 4> kTextsOnColours = {{
    {"captions and counts", kTextColour, kWindowColour},
    {"list entries", kListTextColour, kListColour},
    {"the entry under the pointer", kListTextColour, kChosenEntryColour},
    {"counts made editable", kListTextColour, kListColour},
}};

// What a screen reader calls the lists and buttons (the buttons as their
// captions read). The counts and the grid's lists are called after their
// captions ("Fore Res", "Fore Tube 1").
struct AccessibleName {
    std::string_view control;
    std::string_view name;
};
inline constexpr std::array<AccessibleName, 7> kAccessibleNames = {{
    {"cmdSave", "Save"},
    {"Command1", "Save to ALL years"},
    {"cboSubList", "Submarine"},
    {"cboYear", "Year"},
    {"cboTube_0", "Torpedo for Change All"},
    {"cmdChangeAll", "Change All"},
    {"cmdResetAll", "Default All"},
}};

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
