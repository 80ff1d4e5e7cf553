// What Tubeload's window shows of the editor's state outside the grid, in
// one piece: the lists with their entries and chosen entries, the counts,
// whether "Save" can be pressed and the counts typed into, the picture. The
// editor hands it to its window (LoadoutEditor::View) and the window's kit
// applies it through the window's table (tubeload_window_table.h).
#pragma once

#include <array>
#include <string>

#include "shared/core/window/choice_states.h"

namespace sh3::tubeload {

struct TubeloadView {
    ChoiceBoxState submarines;        // cboSubList
    ChoiceBoxState years;             // cboYear
    ChoiceBoxState changeAllTorpedo;  // cboTube_0
    // By block: lblForeTubes, txtForeReserve, txtForeExtra, txtForeExternal,
    // lblAftTubes, txtAftReserve, txtAftExternal.
    std::array<std::string, 7> counts;
    bool saveEnabled = false;     // cmdSave: an unsaved loadout is shown
    bool countsEditable = false;  // hidden mode: the reserve counts take typing
    int picture = -1;             // imbSub: the submarine picture, -1 for none yet

    bool operator==(const TubeloadView&) const = default;
};

}  // namespace sh3::tubeload
