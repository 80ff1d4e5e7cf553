// The window's control arrays, whatever a front end holds for a control
// (Box: a drop-down box, List: a list of several choices), and the one walk
// that pairs each control with the setting in HelmtuneControls it shows.
#pragma once

#include <array>
#include <cstddef>

#include "helmtune/core/helmtune_settings.h"

namespace sh3::helmtune {

template <typename Box, typename List> struct HelmtuneControlArrays {
    std::array<Box, std::tuple_size_v<TimeCompressionBoxes>> cboTC{};
    std::array<List, 2> lstMapZoom{};
    std::array<Box, 2> cboMapZoom{};
    std::array<Box, kNavigationUnitZoomRows> cboUnitZoom0{};
    std::array<Box, kAttackUnitZoomRows> cboUnitZoom1{};
};

// Calls onBox(box, state) for each drop-down box of the arrays and
// onList(list, state) for each zoom-level list, in the window's order: the
// time compression boxes, each map's list and initial zoom, the navigation
// map's unit zooms, the attack map's. `controls` is HelmtuneControls, const
// to show the settings or not to take the player's choices.
template <typename Arrays, typename Controls, typename OnBox, typename OnList>
void PairControlsWithSettings(Arrays& arrays, Controls& controls, OnBox onBox, OnList onList)
{
    for (std::size_t i = 0; i < arrays.cboTC.size(); ++i)
        onBox(arrays.cboTC[i], controls.timeCompression[i]);
    for (std::size_t m = 0; m < arrays.lstMapZoom.size(); ++m) {
        onList(arrays.lstMapZoom[m], controls.mapZoom.zoomLevels[m]);
        onBox(arrays.cboMapZoom[m], controls.mapZoom.initialZoom[m]);
    }
    for (std::size_t i = 0; i < arrays.cboUnitZoom0.size(); ++i)
        onBox(arrays.cboUnitZoom0[i], controls.mapZoom.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < arrays.cboUnitZoom1.size(); ++i)
        onBox(arrays.cboUnitZoom1[i], controls.mapZoom.attackUnitZoom[i]);
}

}  // namespace sh3::helmtune
