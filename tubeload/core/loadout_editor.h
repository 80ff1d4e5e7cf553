// The loadout editor's whole state and logic. The window only mirrors this
// state and forwards the user's choices; everything that reads or writes a
// file happens here.
//
// Choosing an entry, by the user or from code, shows what it selects at
// once: choosing a submarine loads its year list and chooses the first
// year, which builds that year's grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/profile/profile_functions.h"
#include "shared/core/window/toolkit.h"
#include "shared/core/window/window_title.h"
#include "tubeload/core/loadout_files.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/core/tubeload_view.h"

namespace sh3::tubeload {

struct TorpedoEntry {
    std::string name;
    int number;  // its key in "Torpedos": the number stored in slot keys
};

struct SubmarineEntry {
    std::string name;
    int section;            // n of its "SUBMARINE_AMMO" section
    std::int32_t typeCode;  // selects the picture (0 to 3)
};

// One row of the grid: a caption and a torpedo list for one slot.
struct GridRow {
    std::string caption;  // "Fore Tube 1:"
    Column column;
    int captionLeft;  // twips (layout.h)
    int captionTop;
    int listLeft;
    int listTop;
    int block;  // index into kSlotBlocks
    int slot;   // slot index within its block, from 0
    std::string slotKey;
    int selection = -1;  // position in the torpedo list, -1 for an empty slot
    // The stored value of a slot whose number names no torpedo: shown
    // blank and written back as it was unless a torpedo is chosen for it.
    std::optional<std::string> keptValue;
};

// True when the row lies within a client area `shownHeight` twips high.
// Rows below it cannot be seen: a window builds no widgets for them, so a
// corrupted count of thousands of slots costs no more than a screenful.
bool RowIsShown(const GridRow& row, int shownHeight);

// A grid caption, where it stands in its column as drawn.
struct GridCaptionPlace {
    std::string caption;
    TwipsBounds bounds;
};
// The longest captions the grid's two columns show, one of each kind of
// slot at slot 10 ("Fore Extern 10:"), in the language in use: what a
// window measures so that its layout makes room for every grid it may
// show, once, whichever submarine is chosen.
std::vector<GridCaptionPlace> LongestGridCaptions();

// The message that the catalogue is missing; `shownPath` where the
// program looked for it, as the player reads it (DisplayPath).
std::string MissingCatalogueMessage(std::string_view shownPath);
// What "Save to ALL years" asks first, and the box's title.
inline constexpr std::string_view kOverwriteAllYearsQuestion = "REALLY overwrite ALL years?";
inline constexpr std::string_view kOverwriteAllYearsTitle = "Overwrite Warning!";
// What leaving an unsaved loadout asks, in the player's language:
// `submarine` and `year` (UTF-8) name it, `next` what is shown instead
// ("1941"), or nothing when the window closes.
std::string SaveShownLoadoutQuestion(std::string_view submarine, std::string_view year,
                                     const std::optional<std::string>& next);

class LoadoutEditor {
public:
    explicit LoadoutEditor(sh3::Toolkit& toolkit);

    // The program started: catalogue check, game folder, torpedo and
    // submarine lists, first submarine and year, hidden mode. False when
    // the program was told to end (a test toolkit returns from EndProgram).
    bool Load();

    // What the user does: set the selection, then show what it selects.
    // With an unsaved loadout shown, first asks whether to save it, discard
    // it or stay, as closing does. False when the selection stays as it was:
    // the player stayed, the save did not succeed, or the position lies
    // outside the list; the shown loadout is then kept, unsaved.
    bool ChooseSubmarine(int position);
    bool ChooseYear(int position);
    // A torpedo for grid row `row` (from 0, as in Grid()); -1: empty.
    void ChooseSlotTorpedo(int row, int position);
    // The torpedo that "Change All" puts into every slot.
    void ChooseChangeAllTorpedo(int position);
    // A reserve count typed into its box (hidden mode only): kept, and the
    // loadout marked unsaved, when it is a count the game reads
    // (ReserveCount) or the empty text; refused otherwise, and the box is
    // to show CountTexts() again. True when kept.
    bool TypeCount(int block, std::string text);

    // "Save": the shown loadout into the chosen year. A file that could not
    // be written is named with the reason in a message, no beep sounds and
    // the loadout stays unsaved: false.
    bool SaveShownYear();
    // "Save to ALL years", after the player's OK: the shown loadout into
    // every year.
    void SaveToAllYears();
    // "Default All": the catalogue's loadout of the submarine is shown.
    void ShowDefaults();
    // "Change All": every slot gets the torpedo chosen for it (ChooseChangeAllTorpedo).
    void ChangeAll();

    // Closing the window: with an unsaved loadout, asks whether to save it,
    // discard it or stay. True when the window may close.
    bool QueryClose();

    // The window's title: "Tubeload", marked while the loadout is unsaved,
    // and telling a save that just succeeded until SavedSignTimeUp().
    std::string Title(sh3::UnsavedMark mark) const;
    // The time to tell the last save is up.
    void SavedSignTimeUp() { savedSign_.Clear(); }
    // Counts the successful saves; a window restarts its timer for each.
    unsigned Saves() const { return savedSign_.Saves(); }

    // The procedures behind them.
    // The chosen submarine: its picture, counts and years.
    void ShowChosenSubmarine();
    // Counts and year list of the chosen submarine from `file`; selects the first year.
    void loadData(const std::string& file);
    // The chosen year: its grid.
    void ShowChosenYear();
    // Lays out the grid of the chosen year from `file`'s slot keys.
    void LoadYearData(const std::string& file);
    // Writes the shown loadout into year index `year`, then beeps. A file
    // that could not be written is named with the reason in a message, no
    // beep sounds and the loadout stays unsaved: false.
    bool SaveYear(int year);

    // What the window shows outside the grid, in one piece.
    TubeloadView View() const;

    // State.
    const std::string& CatalogPath() const { return catalogPath_; }
    const std::string& BasicCfgPath() const { return basicCfgPath_; }
    const std::string& GameFolder() const { return gameFolder_; }
    const std::vector<TorpedoEntry>& Torpedoes() const { return torpedoes_; }
    int TorpedoSelection() const { return torpedoSelection_; }
    const std::vector<SubmarineEntry>& Submarines() const { return submarines_; }
    int SelectedSubmarine() const { return selectedSubmarine_; }
    const std::vector<std::string>& Years() const { return years_; }
    int SelectedYear() const { return selectedYear_; }
    // Count texts by block: lblForeTubes, txtForeReserve, txtForeExtra,
    // txtForeExternal, lblAftTubes, txtAftReserve, txtAftExternal.
    const std::array<std::string, 7>& CountTexts() const { return countTexts_; }
    bool HiddenMode() const { return hiddenMode_; }
    int ShownPicture() const { return shownPicture_; }  // -1 before the first picture
    const std::vector<GridRow>& Grid() const { return grid_; }
    int WindowHeight() const { return windowHeight_; }  // client height in twips
    // The client height a window gives itself: WindowHeight(), but no
    // taller than `availableHeight` twips, what the screen can show (0 when
    // not known), and never below the designed height.
    int ShownHeight(int availableHeight) const;
    bool LoadoutChanged() const { return loadoutChanged_; }

    // Bumped whenever the list or its layout changes (not its selections),
    // so that a window can skip rebuilding what it already shows.
    unsigned GridRevision() const { return gridRevision_; }
    unsigned YearsRevision() const { return yearsRevision_; }

private:
    struct SectionShape {
        int years = 0;
        std::array<int, 7> slotsPerYear{};
    };
    SectionShape ShapeToKeep(const std::string& file, const std::string& section) const;
    // Remembers the game file's version when the window reads it.
    void NoteReading(const std::string& file);
    // Before a save: when another program changed the game file since the
    // window read it, asks whether to overwrite it or reload the shown
    // loadout from it. True when the save may go on.
    bool MayOverwrite();
    void ClearGrid();
    void LayOutRow(const std::string& file, const std::string& section, int block, int slot, Column column,
                   int verticalSlot);
    void SetSlotSelection(std::size_t row, int position);
    int TorpedoPosition(int number) const;
    bool HaveSubmarineAndYear() const;
    // Sets the selection and shows what it selects, without asking.
    void SelectSubmarine(int position);
    void SelectYear(int position);
    // With an unsaved loadout, asks whether to save it before showing
    // `next` ("1941", "Type VIIC"; nothing: before closing), discard it or
    // stay. True when the shown loadout may go: saved, discarded or
    // unchanged.
    bool MayLeaveShownLoadout(const std::optional<std::string>& next);

    sh3::Toolkit& toolkit_;
    std::string catalogPath_;
    std::string gameFolder_;
    std::string basicCfgPath_;
    std::vector<TorpedoEntry> torpedoes_;
    int torpedoSelection_ = -1;
    std::vector<SubmarineEntry> submarines_;
    int selectedSubmarine_ = -1;
    std::vector<std::string> years_;
    int selectedYear_ = -1;
    std::array<std::string, 7> countTexts_ = {"0", "", "", "", "0", "", ""};
    // The counts as last read or saved, which Discard shows again.
    std::array<std::string, 7> storedCountTexts_ = countTexts_;
    bool hiddenMode_ = false;
    int shownPicture_ = -1;
    std::vector<GridRow> grid_;
    int windowHeight_ = layout::kDesignedHeight;
    bool loadoutChanged_ = false;
    // The file that a read of what is shown failed on ("" when it was read
    // whole): no save is made until it has been read again.
    std::string notReadWhole_;
    sh3::SavedSign savedSign_;
    sh3::ProfileVersion basicCfgVersion_;
    unsigned gridRevision_ = 0;
    unsigned yearsRevision_ = 0;
};

}  // namespace sh3::tubeload
