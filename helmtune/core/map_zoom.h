// The "Map Zoom Settings" group: for the navigation map (section Map0) and
// the attack map (Map1) of the game's maps.cfg, the offered zoom levels, the
// initial zoom and the unit zooms (symbols, groups, and on the navigation
// map also cities and "Krieg"), all from one fixed set of fifteen values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "helmtune/core/row_captions.h"
#include "shared/core/window/choice_states.h"

namespace sh3::helmtune {

struct MapZoomControls {
    std::array<MultiListState, 2> zoomLevels;                                // lstMapZoom, by map
    std::array<ChoiceBoxState, 2> initialZoom;                               // cboMapZoom, by map
    std::array<ChoiceBoxState, kNavigationUnitZoomRows> navigationUnitZoom;  // cboUnitZoom0
    std::array<ChoiceBoxState, kAttackUnitZoomRows> attackUnitZoom;          // cboUnitZoom1

    bool operator==(const MapZoomControls&) const = default;
};

// The zoom choices as one text, and split into their fifteen entries.
inline constexpr std::string_view kAllZoomChoices =
    "1,2,5,10,20,50,100,200,500,1000,2000,4000,10000,20000,40000";
const std::array<std::string, 15>& ZoomChoices();

// "Map0" or "Map1".
std::string MapSection(int map);

// Whether the stored zoom levels offer `choice`: the text before the first
// ";", with "," appended, contains `choice` followed by ",".
bool ZoomLevelsOffer(std::string_view storedLevels, std::string_view choice);

// The zoom levels to store for a list: its selected entries joined by ",",
// or every zoom choice when none is selected.
std::string ZoomLevelsToStore(const MultiListState& list);

void LoadMapZoom(const std::string& gameFolder, MapZoomControls& controls);

// Ten writes: ZoomLevels and InitialZoom of Map0, then of Map1, then the
// unit zooms of Map0 and of Map1. A box without a chosen entry is skipped,
// so the stored value it could not show stays as it is; so is a line that
// already holds the value (WriteSetting).
void SaveMapZoom(const std::string& gameFolder, const MapZoomControls& controls);

}  // namespace sh3::helmtune
