// Helmtune's window as one table: every control in the order it is made,
// with its place, caption, screen-reader name, Tab position, entries and
// the setting of HelmtuneControls it shows and takes. Both front ends build
// the window from it through their kit; a new setting is its rule in the
// core and one row here.
#pragma once

#include <vector>

#include "helmtune/core/helmtune_settings.h"
#include "shared/core/window/named_control.h"
#include "shared/core/window/window_table.h"

namespace sh3::helmtune {

const WindowTable<HelmtuneControls>& HelmtuneWindowTable();

namespace layout {

// The controls in the order of the Tab key, each with what a screen reader
// calls it: the speed settings, then the navigation map's column top to
// bottom, then the attack map's, then target identification and the
// buttons.
std::vector<NamedControl> FocusOrder();

}  // namespace layout
}  // namespace sh3::helmtune
