// Everything the settings window shows, and its three procedures: load (also
// run by "Reload"), and save.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helmtune/core/map_zoom.h"
#include "helmtune/core/target_identification.h"
#include "helmtune/core/time_compression.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/window/choice_states.h"
#include "shared/core/window/toolkit.h"
#include "shared/core/window/window_title.h"

namespace sh3::helmtune {

struct HelmtuneControls {
    TimeCompressionBoxes timeCompression;  // cboTC
    MapZoomControls mapZoom;
    ChoiceBoxState autoIdent = NewAutoIdentBox();  // cboAutoIdent

    bool operator==(const HelmtuneControls&) const = default;
};

// What closing the window asks while settings are unsaved.
inline constexpr std::string_view kSaveBeforeClosingQuestion = "Save the changed settings before closing?";

// How a press of "Save" ended.
enum class SaveOutcome {
    Saved,      // every file written; the beep sounded
    Failed,     // some file could not be written: the message named it
    Cancelled,  // the player chose not to overwrite another program's changes
    Reloaded,   // the player chose to reload the files instead: the controls hold them
};

class HelmtuneSettings {
public:
    // Locates the game folder and reads every group in turn: time
    // compression, map zoom lists and initial zooms, unit zooms, target
    // identification. When the game folder or a required file is missing,
    // the locator's message ends the program; where the toolkit lets the
    // call return, the result is false and nothing has changed.
    bool Load(Toolkit& toolkit);

    // "Save". When another program changed a game file since it was read,
    // first asks whether to overwrite or reload. Then writes all settings
    // in one batch (each file replaced once), the documents copy too when
    // the documents folder has its "SH3" folder. Any file that could not be
    // written is named, with the reason, in one message beside the files
    // that were, and there is no beep; otherwise the beep sounds.
    SaveOutcome Save(Toolkit& toolkit);

    // The writes of a save, without the beep, with the documents folder
    // given ("" skips the documents copy).
    void WriteAll(const std::string& documentsFolder) const;

    // True while the controls differ from what was last loaded or saved.
    bool HasUnsavedChanges() const { return controls != saved_; }

    // Closing the window: with unsaved changes, asks whether to save them,
    // discard them or stay. True when the window may close.
    bool QueryClose(Toolkit& toolkit);

    // The window's title: "Helmtune", marked while settings are unsaved,
    // and telling a save that just succeeded until SavedSignTimeUp().
    std::string Title(UnsavedMark mark) const;
    // The time to tell the last save is up.
    void SavedSignTimeUp() { savedSign_.Clear(); }
    // Counts the successful saves; a window restarts its timer for each.
    unsigned Saves() const { return savedSign_.Saves(); }

    const std::string& GameFolder() const { return gameFolder_; }

    HelmtuneControls controls;

private:
    // The game files as they are on disk now, to tell later whether another
    // program changed them.
    void NoteFileVersions();
    // The game files changed on disk since NoteFileVersions.
    std::vector<std::string> FilesChangedOnDisk() const;
    // The words after a save that could not write every file: each file not
    // written and why, each file written, and, when only one of the game's
    // main.cfg and its documents copy (`documentsCopy`, "" when the save
    // skipped it) was written, that the two now differ.
    std::string PartlySavedMessage(const std::vector<WriteFailure>& failures,
                                   const std::string& documentsCopy) const;

    std::string gameFolder_;
    HelmtuneControls saved_;  // as last loaded or saved
    SavedSign savedSign_;
    std::vector<std::pair<std::string, ProfileVersion>> fileVersions_;
    // A game file that a read of the load failed on ("" when all were read
    // whole): no save is made until the settings are loaded again.
    std::string notReadWhole_;
};

}  // namespace sh3::helmtune
