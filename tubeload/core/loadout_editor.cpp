#include "tubeload/core/loadout_editor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_problems.h"
#include "shared/core/text/cp1252.h"
#include "shared/core/text/number_reading.h"
#include "shared/core/window/command_line.h"
#include "shared/core/window/gone_files.h"
#include "shared/core/window/no_original_copy_question.h"
#include "shared/core/window/save_messages.h"
#include "shared/core/window/save_wait.h"
#include "shared/core/window/unfinished_saves.h"
#include "tubeload/core/bench_hooks.h"
#include "tubeload/core/year_count.h"

namespace sh3::tubeload {

namespace {

constexpr int kMaxRows = 32767;  // list indices are 16-bit

// What ReadINI gives for a missing key: no stored value holds a line break.
constexpr const char* kMissingValue = "\n";

// False only while a benchmark measures one-key-at-a-time writes.
bool batchedWrites = true;

// Opens a write batch for one save event, unless a benchmark switched
// batches off.
class OptionalBatch {
public:
    // The choice is made once, at construction: flipping the switch later does not affect a save
    // that is already running.
    OptionalBatch()
    {
        if (batchedWrites)
            batch_.emplace();
    }

    // Without a batch there is nothing left to commit, as the writes were made one by one.
    void Commit()
    {
        if (batch_)
            batch_->Commit();
    }

private:
    std::optional<sh3::ProfileWriteBatch> batch_;
};

}  // namespace

namespace bench {
// The flag is shared by all editors in the process and is read when the next save starts.
void WriteOneKeyAtATime(bool on)
{
    batchedWrites = !on;
}
}  // namespace bench

// A row that is cut off at the bottom still counts, as only its top edge is compared: at a height
// of 5000, a list top of 4999 is shown and one of 5000 is not.
bool RowIsShown(const GridRow& row, int shownHeight)
{
    return row.listTop < shownHeight;
}

namespace {

std::string GridCaption(const SlotBlock& block, int slot)
{
    // "Fore Tube %s:" and its like are in the catalogue.
    const std::string caption = std::string(block.captionPrefix) + "%s:";
    return sh3::Format(sh3::Tr(caption), {std::to_string(slot + 1)});
}

}  // namespace

std::vector<GridCaptionPlace> LongestGridCaptions()
{
    std::vector<GridCaptionPlace> captions;
    for (const SlotBlock& block : kSlotBlocks) {
        const int left = block.column == Column::Bow ? layout::kBowLeft : layout::kSternLeft;
        captions.push_back({GridCaption(block, 9),
                            {left, layout::kGridTop, layout::kGridCaptionWidth, layout::kGridCaptionHeight}});
    }
    return captions;
}

std::string MissingCatalogueMessage(std::string_view shownPath)
{
    return sh3::Format(
        sh3::Tr("My XREF.INI is missing!  Put it in the same folder as this EXE, %s, where is it?"),
        {shownPath});
}

std::string SaveShownLoadoutQuestion(std::string_view submarine, std::string_view year,
                                     const std::optional<std::string>& next)
{
    return next
        ? sh3::Format(sh3::Tr("Save the changed loadout of %1$s, %2$s before showing %3$s?"),
                      {submarine, year, *next})
        : sh3::Format(sh3::Tr("Save the changed loadout of %1$s, %2$s before closing?"), {submarine, year});
}

LoadoutEditor::LoadoutEditor(sh3::Toolkit& toolkit) : toolkit_(toolkit)
{
}

// The designed height is a floor for the available height, so a very small screen counts as at
// least that high. The window's own height wins where it is smaller than the result.
int LoadoutEditor::ShownHeight(int availableHeight) const
{
    if (availableHeight <= 0)
        return windowHeight_;
    return std::min(windowHeight_, std::max(availableHeight, static_cast<int>(layout::kDesignedHeight)));
}

bool LoadoutEditor::Load()
{
    sh3::UndoUnfinishedSaves(toolkit_, "Tubeload");
    catalogPath_ = sh3::AppFolder() + "xref.ini";
    if (!sh3::PathExists(catalogPath_)) {
        toolkit_.ShowMessage(MissingCatalogueMessage(sh3::DisplayPath(catalogPath_)),
                             std::string(sh3::Tr("xref.ini file not found")), sh3::MsgIcon::Stop,
                             sh3::MsgButtons::Ok);
        toolkit_.EndProgram(1);
        return false;
    }

    gameFolder_ = sh3::LocateGameFolder(toolkit_, {"data\\Cfg\\basic.cfg"});
    if (gameFolder_.empty())
        return false;
    basicCfgPath_ = gameFolder_ + "data\\Cfg\\basic.cfg";
    sh3::TakeReadFailures();  // what earlier reads left is not this start's
    const std::uint64_t failedAtStart = sh3::ReadFailuresOf(basicCfgPath_);

    torpedoes_.clear();
    for (int i = 0; i <= 99; ++i) {
        std::string name = sh3::ReadINI(catalogPath_, "Torpedos", std::to_string(i), "");
        if (!name.empty())
            torpedoes_.push_back({std::move(name), i});
    }

    submarines_.clear();
    for (int i = 0; i <= 99; ++i) {
        const std::string section = SectionName(i);
        const std::string key = sh3::ReadINI(basicCfgPath_, section, "Type", "x") +
            sh3::ReadINI(basicCfgPath_, section, "Version", "x");
        std::string name = sh3::ReadINI(catalogPath_, "SubVersions", key, "");
        if (name.empty())
            continue;
        const auto type = sh3::ReadWhole32(sh3::ReadINI(basicCfgPath_, section, "Type", "-1"));
        submarines_.push_back({std::move(name), i, type.value_or(0)});
    }

    SelectSubmarine(0);

    // A game file that cannot be used, or a read that failed while loading,
    // is said now, in one message, rather than at the first save.
    const std::vector<sh3::FileProblem> problems = sh3::UnusableFiles({catalogPath_, basicCfgPath_});
    if (!problems.empty())
        toolkit_.ShowMessage(sh3::UnusableFilesMessage(problems), "Tubeload", sh3::MsgIcon::Stop,
                             sh3::MsgButtons::Ok);
    // A read that failed while loading (the lists, the shown loadout, the
    // look above) leaves the window short of what the file may hold.
    if (sh3::ReadFailuresOf(basicCfgPath_) != failedAtStart)
        notReadWhole_ = basicCfgPath_;

    // The word is the whole command line, or all of it besides
    // --game-folder and its folder.
    const sh3::CommandLineOptions options = sh3::ParseCommandLine(toolkit_.Arguments());
    hiddenMode_ = options.gameFolder ? options.others == std::vector<std::string>{"Quiver"}
                                     : IsHiddenModeCommandLine(toolkit_.CommandLine());
    return true;
}

bool LoadoutEditor::ChooseSubmarine(int position)
{
    if (position < 0 || position >= static_cast<int>(submarines_.size()))
        return false;
    // The names come from the game's files (Windows-1252); messages are UTF-8.
    if (!MayLeaveShownLoadout(sh3::Cp1252ToUtf8(submarines_[position].name)))
        return false;
    SelectSubmarine(position);
    return true;
}

bool LoadoutEditor::ChooseYear(int position)
{
    if (position < 0 || position >= static_cast<int>(years_.size()))
        return false;
    if (!MayLeaveShownLoadout(sh3::Cp1252ToUtf8(years_[position])))
        return false;
    SelectYear(position);
    return true;
}

void LoadoutEditor::SelectSubmarine(int position)
{
    if (position < 0 || position >= static_cast<int>(submarines_.size()))
        return;
    selectedSubmarine_ = position;
    ShowChosenSubmarine();
}

void LoadoutEditor::SelectYear(int position)
{
    if (position < 0 || position >= static_cast<int>(years_.size()))
        return;
    selectedYear_ = position;
    ShowChosenYear();
}

void LoadoutEditor::ChooseSlotTorpedo(int row, int position)
{
    if (position < -1 || position >= static_cast<int>(torpedoes_.size()) || row < 0 ||
        row >= static_cast<int>(grid_.size()))
        return;
    // Choosing "empty" leaves the kept value in place, so a slot with an unknown number is still
    // saved as it was. A real torpedo replaces it for good.
    if (position >= 0)
        grid_[row].keptValue.reset();
    SetSlotSelection(static_cast<std::size_t>(row), position);
    savedSign_.Clear();  // the title tells this change now, not the save before
}

void LoadoutEditor::ChooseChangeAllTorpedo(int position)
{
    if (position < -1 || position >= static_cast<int>(torpedoes_.size()))
        return;
    // Nothing in the grid changes until ChangeAll runs, so the loadout is not marked unsaved here.
    torpedoSelection_ = position;
}

TubeloadView LoadoutEditor::View() const
{
    TubeloadView view;
    for (const SubmarineEntry& submarine : submarines_)
        view.submarines.Add(submarine.name);
    view.submarines.chosen = selectedSubmarine_;
    view.years.entries = years_;
    view.years.chosen = selectedYear_;
    for (const TorpedoEntry& torpedo : torpedoes_)
        view.changeAllTorpedo.Add(torpedo.name);
    view.changeAllTorpedo.chosen = torpedoSelection_;
    view.counts = countTexts_;
    view.saveEnabled = loadoutChanged_;
    view.countsEditable = hiddenMode_;
    view.picture = shownPicture_;
    return view;
}

bool LoadoutEditor::TypeCount(int block, std::string text)
{
    if (!hiddenMode_ || block < 0 || block >= static_cast<int>(countTexts_.size()) || block == kForeTubes ||
        block == kAftTubes)
        return false;
    if (!text.empty() && !ReserveCount(text))
        return false;
    if (countTexts_[block] != text) {
        countTexts_[block] = std::move(text);
        loadoutChanged_ = true;
    }
    return true;
}

// Needs a valid selectedSubmarine_, which SelectSubmarine sets just before. A type outside 0 to 3
// keeps the picture shown so far.
void LoadoutEditor::ShowChosenSubmarine()
{
    const std::int32_t type = submarines_[selectedSubmarine_].typeCode;
    if (type >= 0 && type <= 3)
        shownPicture_ = type;
    loadData(basicCfgPath_);
}

void LoadoutEditor::loadData(const std::string& file)
{
    if (selectedSubmarine_ < 0)
        return;
    NoteReading(file);
    const std::uint64_t failedBefore = sh3::ReadFailuresOf(file);
    const std::string section = SectionName(submarines_[selectedSubmarine_].section);
    for (std::size_t b = 0; b < kSlotBlocks.size(); ++b)
        countTexts_[b] = sh3::ReadINI(file, section, kSlotBlocks[b].countKey, "x");
    if (file == basicCfgPath_)
        storedCountTexts_ = countTexts_;

    years_.clear();
    selectedYear_ = -1;
    ++yearsRevision_;
    const YearCount yearCount =
        YearsToUse(sh3::ReadWhole32(sh3::ReadINI(file, section, "NbYears", "x")), file, section);
    if (yearCount.message)
        toolkit_.ShowMessage(*yearCount.message, "Tubeload", sh3::MsgIcon::Stop, sh3::MsgButtons::Ok);
    for (int i = 0; i < yearCount.count; ++i)
        years_.push_back(sh3::ReadINI(file, section, "Year" + std::to_string(i), "x"));
    // What is shown now comes from this read alone.
    notReadWhole_ = sh3::ReadFailuresOf(file) == failedBefore ? std::string() : file;

    if (years_.empty()) {
        // Nothing to select: no grid, so nothing that a save could write.
        ClearGrid();
        loadoutChanged_ = false;
        return;
    }
    SelectYear(0);
}

void LoadoutEditor::ShowChosenYear()
{
    LoadYearData(basicCfgPath_);
}

void LoadoutEditor::ClearGrid()
{
    grid_.clear();
    ++gridRevision_;
    // The same height that LoadYearData computes for a bow column without rows.
    windowHeight_ = layout::kGridTop + 2 * layout::kGridRowHeight;
}

bool LoadoutEditor::HaveSubmarineAndYear() const
{
    return selectedSubmarine_ >= 0 && selectedSubmarine_ < static_cast<int>(submarines_.size()) &&
        selectedYear_ >= 0 && selectedYear_ < static_cast<int>(years_.size());
}

void LoadoutEditor::LoadYearData(const std::string& file)
{
    ClearGrid();
    if (!HaveSubmarineAndYear()) {
        loadoutChanged_ = false;
        return;
    }
    NoteReading(file);
    const std::uint64_t failedBefore = sh3::ReadFailuresOf(file);
    const std::string section = SectionName(submarines_[selectedSubmarine_].section);

    int rowsBefore = 0;  // rows of earlier blocks in the same column
    int bowRows = 0;
    for (int b = 0; b < static_cast<int>(kSlotBlocks.size()); ++b) {
        const SlotBlock& block = kSlotBlocks[b];
        if (b == kAftTubes)
            rowsBefore = 0;
        const int count = std::min(RowCount(countTexts_[b]), kMaxRows - static_cast<int>(grid_.size()));
        for (int s = 0; s < count; ++s)
            LayOutRow(file, section, b, s, block.column, rowsBefore + s + 1);
        rowsBefore += count;
        if (block.column == Column::Bow)
            bowRows += count;
        if (b == kForeExternal)
            windowHeight_ = layout::kGridTop + (bowRows + 2) * layout::kGridRowHeight;
    }

    torpedoSelection_ = torpedoes_.empty() ? -1 : 0;
    loadoutChanged_ = false;
    if (sh3::ReadFailuresOf(file) != failedBefore)
        notReadWhole_ = file;
}

void LoadoutEditor::LayOutRow(const std::string& file, const std::string& section, int block, int slot,
                              Column column, int verticalSlot)
{
    const SlotBlock& b = kSlotBlocks[block];
    GridRow row;
    row.caption = GridCaption(b, slot);
    row.column = column;
    row.captionLeft = column == Column::Bow ? layout::kBowLeft : layout::kSternLeft;
    row.captionTop = layout::kGridTop + (verticalSlot - 1) * layout::kGridRowHeight;
    row.listLeft = row.captionLeft + layout::kGridCaptionWidth;
    row.listTop = row.captionTop - layout::kGridListRaise;
    row.block = block;
    row.slot = slot;
    row.slotKey = SlotKey(b.keyPrefix, selectedYear_, slot);
    grid_.push_back(std::move(row));

    const std::string value = sh3::ReadINI(file, section, grid_.back().slotKey, "-1");
    const auto number = SlotNumber(value);
    if (number && *number == -1)
        return;
    const int position = number ? TorpedoPosition(*number) : -1;
    if (position < 0) {
        grid_.back().keptValue = value;
        return;
    }
    SetSlotSelection(grid_.size() - 1, position);
}

int LoadoutEditor::TorpedoPosition(int number) const
{
    for (std::size_t i = 0; i < torpedoes_.size(); ++i)
        if (torpedoes_[i].number == number)
            return static_cast<int>(i);
    return -1;
}

void LoadoutEditor::SetSlotSelection(std::size_t row, int position)
{
    grid_[row].selection = position;
    loadoutChanged_ = true;
}

void LoadoutEditor::NoteReading(const std::string& file)
{
    // Reading the catalogue, as ShowDefaults does, must not touch the version, which belongs to
    // the game's file.
    if (file == basicCfgPath_)
        basicCfgVersion_ = sh3::ProfileFileVersion(basicCfgPath_);
}

bool LoadoutEditor::MayOverwrite()
{
    const sh3::ProfileVersion now = sh3::ProfileFileVersion(basicCfgPath_);
    if (now == basicCfgVersion_)
        return true;
    if (sh3::FileIsGone(basicCfgVersion_, now)) {
        toolkit_.ShowMessage(sh3::GoneFilesMessage({basicCfgPath_}, "Tubeload"), "Tubeload",
                             sh3::MsgIcon::Stop, sh3::MsgButtons::Ok);
        return false;
    }
    switch (toolkit_.ShowMessage(sh3::ChangedOnDiskQuestion({basicCfgPath_}, "Tubeload"), "Tubeload",
                                 sh3::MsgIcon::Question, sh3::MsgButtons::OverwriteReloadCancel)) {
    case sh3::MsgAnswer::Overwrite:
        return true;
    case sh3::MsgAnswer::Reload: {
        // The shown submarine and year, as the file holds them now.
        const int year = selectedYear_;
        // loadData goes back to the first year, so the year shown before is selected again. If the
        // file now has fewer years, SelectYear ignores it and the first stays. The result is false
        // because the loadout that was to be saved has been replaced.
        loadData(basicCfgPath_);
        if (year != selectedYear_)
            SelectYear(year);
        return false;
    }
    default:
        return false;
    }
}

bool LoadoutEditor::SaveYear(int year)
{
    if (selectedSubmarine_ < 0 || selectedSubmarine_ >= static_cast<int>(submarines_.size()) || year < 0 ||
        year >= static_cast<int>(years_.size()))
        return false;
    if (!notReadWhole_.empty()) {
        // What the window shows may lack slots that the file holds: saving
        // it would remove them.
        toolkit_.ShowMessage(
            sh3::NotReadWholeMessage(notReadWhole_, "Tubeload",
                                     sh3::Tr("Choose the submarine again to read the file again.")),
            "Tubeload", sh3::MsgIcon::Stop, sh3::MsgButtons::Ok);
        return false;
    }
    const sh3::SaveWait wait(toolkit_, "Tubeload");
    sh3::TakeWriteFailures();  // what earlier writes left is not this save's
    const sh3::NoOriginalCopyQuestion ask(toolkit_, "Tubeload");
    const std::string section = SectionName(submarines_[selectedSubmarine_].section);
    const std::string& file = basicCfgPath_;
    OptionalBatch batch;

    // The years and the slots per year that the section holds: the larger
    // of what the file holds and what the window shows ("Default All" shows
    // the catalogue's). A key that is one of these slots of another year is
    // never touched.
    const SectionShape shape = ShapeToKeep(file, section);

    // Only a count the game reads is written, as a plain number; an empty
    // box removes the key, and a text that is no count (the "x" of a
    // missing key) leaves the key as it is.
    if (hiddenMode_)
        for (int b : kReserveSaveOrder) {
            if (countTexts_[b].empty())
                sh3::WriteINI(file, section, kSlotBlocks[b].countKey, "");
            else if (const auto count = ReserveCount(countTexts_[b]))
                sh3::WriteINI(file, section, kSlotBlocks[b].countKey, std::to_string(*count));
        }

    for (const GridRow& row : grid_) {
        if (row.slotKey.empty())
            continue;
        if (KeyIsAnotherYearsSlot(year, row.slot, shape.years, shape.slotsPerYear[row.block]))
            continue;
        const std::string key = SlotKey(kSlotBlocks[row.block].keyPrefix, year, row.slot);
        if (row.selection >= 0) {
            sh3::WriteINI(file, section, key, torpedoes_[row.selection].number);
        } else if (row.keptValue) {
            // A stored value that names no torpedo: where the key holds it
            // already (present, even empty), its line stays as it is.
            if (sh3::ReadINI(file, section, key, kMissingValue) != *row.keptValue)
                sh3::WriteINI(file, section, key, *row.keptValue);
        } else {
            sh3::WriteINI(file, section, key, "");
        }
    }

    for (int j = 0; j <= 99; ++j) {
        for (int b : kReserveSaveOrder) {
            if (sh3::ReadNumber(countTexts_[b]) > j)
                continue;
            if (KeyIsAnotherYearsSlot(year, j, shape.years, shape.slotsPerYear[b]))
                continue;
            sh3::WriteINI(file, section, SlotKey(kSlotBlocks[b].keyPrefix, year, j), "");
        }
    }

    // The beep tells that the year is on disk; a file that could not be
    // written is named instead, and the loadout stays unsaved.
    batch.Commit();
    const std::vector<sh3::WriteFailure> failures = sh3::TakeWriteFailures();
    basicCfgVersion_ = sh3::ProfileFileVersion(basicCfgPath_);  // this program's own writes
    if (!failures.empty()) {
        toolkit_.ShowMessage(sh3::WriteFailureMessage(failures), "Tubeload", sh3::MsgIcon::Stop,
                             sh3::MsgButtons::Ok);
        return false;
    }
    loadoutChanged_ = false;
    storedCountTexts_ = countTexts_;
    savedSign_.Saved();
    toolkit_.Beep();
    return true;
}

// Taking the larger figure protects more keys: if the file holds 5 years and the window shows 3,
// slots of all 5 count as taken.
LoadoutEditor::SectionShape LoadoutEditor::ShapeToKeep(const std::string& file,
                                                       const std::string& section) const
{
    SectionShape shape;
    shape.years =
        std::max(static_cast<int>(years_.size()), RowCount(sh3::ReadINI(file, section, "NbYears", "x")));
    for (std::size_t b = 0; b < kSlotBlocks.size(); ++b)
        shape.slotsPerYear[b] = std::max(RowCount(countTexts_[b]),
                                         RowCount(sh3::ReadINI(file, section, kSlotBlocks[b].countKey, "x")));
    return shape;
}

bool LoadoutEditor::SaveShownYear()
{
    // The order matters: MayOverwrite may reload and so change the selected year, but it then
    // returns false and nothing is saved.
    return HaveSubmarineAndYear() && MayOverwrite() && SaveYear(selectedYear_);
}

void LoadoutEditor::SaveToAllYears()
{
    if (toolkit_.ShowMessage(std::string(sh3::Tr(kOverwriteAllYearsQuestion)),
                             std::string(sh3::Tr(kOverwriteAllYearsTitle)), sh3::MsgIcon::Question,
                             sh3::MsgButtons::OkCancel) == sh3::MsgAnswer::Cancel)
        return;
    if (years_.empty() || !MayOverwrite())
        return;
    const sh3::SaveWait wait(toolkit_, "Tubeload");  // the years wait for locks on one clock
    // Each year is committed to disk by its own save, before its beep. A
    // year that could not be written ends the run: its message says why.
    for (int year = 0; year < static_cast<int>(years_.size()); ++year)
        if (!SaveYear(year))
            return;
}

bool LoadoutEditor::QueryClose()
{
    return MayLeaveShownLoadout(std::nullopt);
}

bool LoadoutEditor::MayLeaveShownLoadout(const std::optional<std::string>& next)
{
    if (!loadoutChanged_ || !HaveSubmarineAndYear())
        return true;
    // The names come from the game's files (Windows-1252); messages are UTF-8.
    switch (
        toolkit_.ShowMessage(SaveShownLoadoutQuestion(sh3::Cp1252ToUtf8(submarines_[selectedSubmarine_].name),
                                                      sh3::Cp1252ToUtf8(years_[selectedYear_]), next),
                             "Tubeload", sh3::MsgIcon::Question, sh3::MsgButtons::SaveDiscardCancel)) {
    case sh3::MsgAnswer::Save:
        return SaveShownYear();
    case sh3::MsgAnswer::Discard:
        countTexts_ = storedCountTexts_;  // typed counts go with the rest
        return true;
    default:
        return false;
    }
}

std::string LoadoutEditor::Title(sh3::UnsavedMark mark) const
{
    return sh3::WindowTitle("Tubeload", {loadoutChanged_, savedSign_.Shown()}, mark);
}

void LoadoutEditor::ShowDefaults()
{
    if (selectedSubmarine_ < 0)
        return;
    const std::string catalog = sh3::AppFolder() + "xref.ini";
    // Brings in the catalogue's counts and years, but its selection of the first year lays out the
    // grid from the game's file. The next call replaces that grid with the catalogue's slots.
    loadData(catalog);
    LoadYearData(catalog);
    // Set after both loads, as each of them clears it. The defaults are not in the game's file
    // until they are saved.
    loadoutChanged_ = true;
    savedSign_.Clear();
}

void LoadoutEditor::ChangeAll()
{
    // Without a chosen torpedo the selection is -1, and every row is emptied, though values kept
    // for unknown numbers remain.
    for (int row = 0; row < static_cast<int>(grid_.size()); ++row)
        ChooseSlotTorpedo(row, torpedoSelection_);
}

}  // namespace sh3::tubeload
