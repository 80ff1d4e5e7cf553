// The captions of the window's row labels. A row's profile key is its
// caption with every space removed, so these captions decide which keys are
// read and written.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sh3::helmtune {

// The rows of the "Speed Settings" group, keys of section "TIME COMPRESSION".
inline constexpr std::array<std::string_view, 10> kTimeCompressionCaptions = {
    "Land Proximity", "Critical Damage", "Crew Efficiency", "Air Enemy Detected", "Enemy Detected",
    "Radio Report",   "Pray State",      "Hunter State",    "3D Render",          "Maximum"};

// The unit-zoom rows of the navigation map; the attack map has the first two.
inline constexpr std::array<std::string_view, 4> kUnitZoomCaptions = {"Symbol Zoom", "Groups Zoom",
                                                                      "City Zoom", "Krieg Zoom"};
inline constexpr std::size_t kNavigationUnitZoomRows = 4;
inline constexpr std::size_t kAttackUnitZoomRows = 2;

// The caption with every space removed.
std::string RowKey(std::string_view caption);

}  // namespace sh3::helmtune
