// Helmtune's window layout, in twips: every front end places the same
// controls in the same places, and converts to pixels itself. The captions
// of the rows that name profile keys are in row_captions.h.
#pragma once

#include <array>

#include "shared/core/window/control_layout.h"

namespace sh3::helmtune::layout {

// The client area.
inline constexpr int kClientWidth = 7740;
inline constexpr int kClientHeight = 4350;

// Captions and lists in MS Sans Serif 8; the group frames' captions bold, 9.75.
inline constexpr double kFontPoints = 8;
inline constexpr double kGroupFontPoints = 9.75;

inline constexpr int kChoiceBoxHeight = 315;
inline constexpr int kRowStep = 300;

// Framed, captioned groups; every other control lies on top of them.
inline constexpr std::array<ControlLayout, 3> kGroupFrames = {{
    {"Label1_0", "Speed Settings", {75, 75, 2415, 3465}},
    {"Label1_1", "Map Zoom Settings", {2625, 75, 5040, 3390}},
    {"Label3", "Target Auto Identify", {75, 3600, 2415, 690}},
}};

// "Speed Settings": caption lblTC_i (kTimeCompressionCaptions[i]) and
// choice box cboTC_i, one row per time-compression key.
inline constexpr ControlColumnLayout kTimeCompressionLabels = {"lblTC", {150, 525, 1440, 240}, kRowStep};
inline constexpr ControlColumnLayout kTimeCompressionBoxes = {
    "cboTC", {1650, 450, 765, kChoiceBoxHeight}, kRowStep};

// "Map Zoom Settings": the navigation map's column at the left, the attack
// map's at the right (index 0 and 1 below).
inline constexpr std::array<ControlLayout, 2> kColumnHeadings = {{
    {"Label2_0", "Navigation Map", {3450, 375, 1125, 195}},
    {"Label2_1", "Attack Map", {6225, 375, 825, 195}},
}};
// Where a heading runs wider than its place, it spreads over its column,
// between the group's frame and the other column.
inline constexpr std::array<TwipsBounds, 2> kColumnHeadingRooms = {{
    {2700, 375, 2175, 195},
    {4950, 375, 2640, 195},
}};
// The navigation map's row captions (right-aligned) begin inside the
// group's frame: a longer text opens the layout rather than crossing the
// frame's line into "Speed Settings".
inline constexpr std::array<ControlLayout, 4> kMapRowLabels = {{
    {"lblMap1_0", "Zoom Levels", {2640, 675, 1050, 240}},
    {"lblMap1_1", "Zoom Levels", {4950, 675, 1515, 240}},
    {"lblMap1_2", "Initial Zoom", {2640, 1800, 1050, 240}},
    {"lblMap1_3", "Initial Zoom", {4950, 1800, 1515, 240}},
}};
// Multi-selection lists of the zoom levels.
inline constexpr std::array<ControlLayout, 2> kZoomLevelLists = {{
    {"lstMapZoom_0", "", {3750, 675, 1065, 1155}},
    {"lstMapZoom_1", "", {6525, 675, 1065, 1155}},
}};
// Choice boxes of the initial zoom.
inline constexpr std::array<ControlLayout, 2> kInitialZoomBoxes = {{
    {"cboMapZoom_0", "", {3750, 1800, 1065, kChoiceBoxHeight}},
    {"cboMapZoom_1", "", {6525, 1800, 1065, kChoiceBoxHeight}},
}};
// Unit-zoom rows: caption lblMapUnit<m>_i (kUnitZoomCaptions[i]) and choice
// box cboUnitZoom<m>_i.
inline constexpr std::array<ControlColumnLayout, 2> kUnitZoomLabels = {{
    {"lblMapUnit0", {2640, 2250, 1050, 240}, kRowStep},
    {"lblMapUnit1", {4950, 2250, 1515, 240}, kRowStep},
}};
inline constexpr std::array<ControlColumnLayout, 2> kUnitZoomBoxes = {{
    {"cboUnitZoom0", {3750, 2175, 1065, kChoiceBoxHeight}, kRowStep},
    {"cboUnitZoom1", {6525, 2175, 1065, kChoiceBoxHeight}, kRowStep},
}};

// "Target Auto Identify".
inline constexpr ControlLayout kAutoIdentBox = {"cboAutoIdent", "", {825, 3900, 765, kChoiceBoxHeight}};

// The buttons; "&" marks the access key (Alt+R, Alt+S), not shown as such.
inline constexpr ControlLayout kReloadButton = {"Command2", "&Reload", {5175, 3975, 1215, 315}};
inline constexpr ControlLayout kSaveButton = {"Command1", "&Save", {6450, 3975, 1215, 315}};

}  // namespace sh3::helmtune::layout
