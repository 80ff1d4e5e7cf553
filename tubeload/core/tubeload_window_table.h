// Tubeload's window as one table: every fixed control in the order it is
// made (which is the order of the Tab key), with its place, caption,
// screen-reader name, Tab position and the row of the editor's view
// (TubeloadView) it shows. Both front ends build the window from it through
// their kit; the loadout grid below it is laid out by the editor
// (GridRow).
#pragma once

#include "shared/core/window/window_table.h"
#include "tubeload/core/tubeload_view.h"

namespace sh3::tubeload {

const WindowTable<TubeloadView>& TubeloadWindowTable();

}  // namespace sh3::tubeload
