// Everything the settings window shows, and its three procedures: load (also
// run by "Reload"), and save.
#pragma once

#include <string>

#include "box_state.h"
#include "map_zoom.h"
#include "target_identification.h"
#include "time_compression.h"
#include "toolkit.h"

namespace sh3::helmtune {

struct HelmtuneControls {
    TimeCompressionBoxes timeCompression;  // cboTC
    MapZoomControls mapZoom;
    ChoiceBoxState autoIdent = NewAutoIdentBox();  // cboAutoIdent

    bool operator==(const HelmtuneControls&) const = default;
};

class HelmtuneSettings {
public:
    // Locates the game folder and reads every group in turn: time
    // compression, map zoom lists and initial zooms, unit zooms, target
    // identification. When the game folder or a required file is missing,
    // the locator's message ends the program; where the toolkit lets the
    // call return, the result is false and nothing has changed.
    bool Load(Toolkit& toolkit);

    // Writes all settings in one batch (each file replaced once) and beeps.
    // The documents copy goes into the user's documents folder, when known.
    // True when the settings are saved.
    bool Save(Toolkit& toolkit);

    // Save without the beep, with the documents folder given ("" skips the
    // documents copy).
    void WriteAll(const std::string& documentsFolder) const;

    // True while the controls differ from what was last loaded or saved.
    bool HasUnsavedChanges() const { return controls != saved_; }

    // Closing the window: with unsaved changes, asks whether to save them,
    // discard them or stay. True when the window may close.
    bool QueryClose(Toolkit& toolkit);

    const std::string& GameFolder() const { return gameFolder_; }

    HelmtuneControls controls;

private:
    std::string gameFolder_;
    HelmtuneControls saved_;  // as last loaded or saved
};

}  // namespace sh3::helmtune
