// Tubeload's window layout, in twips: every front end places the same
// controls in the same places, and converts to pixels itself. The loadout
// grid below the fixed controls is laid out by the editor from the grid
// measures here (GridRow holds each row's place).
#pragma once

#include <array>

#include "shared/core/window/control_layout.h"

namespace sh3::tubeload::layout {

// The client area: its width, and its height before any grid. With a grid,
// the editor's WindowHeight().
inline constexpr int kClientWidth = 6585;
inline constexpr int kDesignedHeight = 2310;

// Tahoma: captions and the submarine and year lists 8.25, buttons and the
// torpedo lists 6.75; grid captions 7.5 so that the longest
// ("Fore Extern 10:") fits beside its list.
inline constexpr double kCaptionFontPoints = 8.25;
inline constexpr double kSmallFontPoints = 6.75;
inline constexpr double kGridCaptionFontPoints = 7.5;

// The submarine picture (imbSub) and the four pictures it shows one of
// (imgSubs_0 to imgSubs_3, never shown themselves).
inline constexpr ControlLayout kSubmarinePicture = {"imbSub", "", {0, 0, 3840, 480}};
inline constexpr std::array<ControlLayout, 4> kPictureStore = {{
    {"imgSubs_0", "", {75, 5625, 3840, 480}},
    {"imgSubs_1", "", {75, 6150, 3840, 480}},
    {"imgSubs_2", "", {75, 6750, 3840, 480}},
    {"imgSubs_3", "", {75, 7275, 3840, 480}},
}};

// The buttons; "&" marks the access key (Alt+S, Alt+A, Alt+C, Alt+D), not
// shown as such.
inline constexpr ControlLayout kSaveButton = {"cmdSave", "&Save", {4275, 75, 765, 315}};
inline constexpr ControlLayout kSaveAllYearsButton = {
    "Command1", "Save to &ALL years", {5100, 75, 1440, 315}};
inline constexpr ControlLayout kChangeAllButton = {"cmdChangeAll", "&Change All", {5250, 600, 915, 315}};
inline constexpr ControlLayout kDefaultAllButton = {"cmdResetAll", "&Default All", {5250, 975, 915, 315}};
// Where the caption of "Change All" or "Default All" runs wider than the
// button, the button grows to the right, over the empty space up to
// the right edge of "Save to ALL years".
inline constexpr int kChangeAllButtonsRoomWidth = 1290;

// The lists: submarine, year and the torpedo that "Change All" puts in
// every slot. The submarine list is wide enough for "Type VIIC" beside
// its arrow.
inline constexpr ControlLayout kSubmarineList = {"cboSubList", "", {75, 600, 1335, 315}};
inline constexpr ControlLayout kYearList = {"cboYear", "", {1470, 600, 1215, 315}};
inline constexpr ControlLayout kChangeAllTorpedoList = {"cboTube_0", "", {3075, 600, 1965, 285}};
// Entries in sight in an open list (the grid's lists too).
inline constexpr int kOpenListEntries = 16;

// Caption 0 of the grid captions: never shown.
inline constexpr ControlLayout kHiddenTubeCaption = {"lblTube_0", "Fore Tube 1:", {4275, 0, 1005, 195}};

// The counts by slot block (kForeTubes ... kAftExternal, in
// loadout_files.h), each with its right-aligned caption at its left. The
// tube counts are labels; the others are boxes that hidden mode makes
// editable.
inline constexpr std::array<ControlLayout, 7> kCountCaptions = {{
    {"Label1_0", "Fore Tubes:", {0, 975, 1005, 195}},
    {"Label1_2", "Fore Res:", {0, 1200, 1005, 195}},
    {"Label1_3", "Fore Extra:", {0, 1425, 1005, 195}},
    {"Label1_4", "Fore Extern:", {0, 1650, 1005, 195}},
    {"Label1_1", "Aft Tubes:", {3150, 975, 1005, 195}},
    {"Label1_5", "Aft Res:", {3150, 1200, 1005, 195}},
    {"Label1_7", "Aft Extern:", {3150, 1425, 1005, 195}},
}};
inline constexpr std::array<ControlLayout, 7> kCounts = {{
    {"lblForeTubes", "0", {1050, 975, 405, 195}},
    {"txtForeReserve", "", {1050, 1200, 615, 270}},
    {"txtForeExtra", "", {1050, 1425, 615, 270}},
    {"txtForeExternal", "", {1050, 1650, 615, 270}},
    {"lblAftTubes", "0", {4200, 975, 405, 195}},
    {"txtAftReserve", "", {4200, 1200, 615, 270}},
    {"txtAftExternal", "", {4200, 1425, 615, 270}},
}};

// The grid: row r (from 1) of a column has its caption (lblTube_r) at
// kGridTop + (r - 1) * kGridRowHeight, at kBowLeft or kSternLeft, and its
// torpedo list (cboTube_r) right of the caption, kGridListRaise higher.
inline constexpr int kGridTop = 2000;
inline constexpr int kGridRowHeight = 300;
inline constexpr int kBowLeft = 50;
inline constexpr int kSternLeft = 3150;  // left edge of the "Aft Tubes:" caption
inline constexpr int kGridCaptionWidth = 1005;
inline constexpr int kGridCaptionHeight = 195;
inline constexpr int kGridListRaise = 40;
inline constexpr int kGridListWidth = 1965;
inline constexpr int kGridListHeight = 285;  // as cboTube_0

}  // namespace sh3::tubeload::layout
