#include "tubeload/tests/tubeload_window_scenarios.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/window/caption_name.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/utf8_path.h"
#include "shared/testing/window_table_rows.h"
#include "tubeload/core/tubeload_window_table.h"
#include "tubeload/tests/tubeload_expected_files.h"
#include "tubeload/tests/tubeload_start_cases.h"

namespace sh3::tubeload::testing {
namespace {

using Names = std::vector<std::string>;
using sh3::testing::AccessKey;
using sh3::testing::Shown;

// A grid caption in the language in use: `block` as "Fore Tube", slot
// `slot` from 1.
std::string GridCaption(std::string_view block, int slot)
{
    return Format(Tr(std::string(block) + " %s:"), {std::to_string(slot)});
}

// Grid rows count from 1 across both columns, bow rows first. Number 0 is not a grid row:
// cboTube_0 is the list that supplies the torpedo for Change All.
std::string Slot(int row)
{
    return "cboTube_" + std::to_string(row);
}

std::string Caption(int row)
{
    return "lblTube_" + std::to_string(row);
}

// The window's designed client height with `rows` grid rows on the longer
// side, in pixels at 96 dpi.
int HeightWithRows(int rows)
{
    // The sizes are in twips, 15 to a pixel at 96 dpi, and the division drops the remainder: five
    // rows give 3500 / 15 = 233 pixels.
    return (2000 + rows * 300) / 15;
}

void OpensOnTheFirstSubmarineAndYear(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    EXPECT_EQ(w.Title(), "Tubeload");
    EXPECT_EQ(w.Entries("cboSubList"), (Names{"Small boat", "Medium boat"}));
    EXPECT_EQ(w.Selection("cboSubList"), 0);
    EXPECT_EQ(w.Entries("cboYear"), (Names{"1939", "1940", "1941"}));
    EXPECT_EQ(w.Selection("cboYear"), 0);
    EXPECT_EQ(w.Entries("cboTube_0").size(), 5u);
    EXPECT_EQ(w.Selection("cboTube_0"), 0);
    EXPECT_EQ(w.Text("lblForeTubes"), "2");
    EXPECT_EQ(w.Text("lblAftTubes"), "1");
    EXPECT_EQ(w.Text("txtForeReserve"), "1");
    EXPECT_EQ(w.Text("txtAftExternal"), "1");
    EXPECT_FALSE(w.Enabled("cmdSave"));
    EXPECT_FALSE(w.Shown("lblTube_0"));
    EXPECT_TRUE(w.SamePicture("imbSub", "imgSubs_0"));

    // Five grid rows: three bow rows on the left, two stern rows on the right.
    struct Row {
        const char* block;
        int slot;
        int left, top;
        int selection;
    };
    const Row rows[] = {{"Fore Tube", 1, 3, 133, 0},
                        {"Fore Tube", 2, 3, 153, 1},
                        {"Fore Res", 1, 3, 173, 1},
                        {"Aft Tube", 1, 210, 133, 2},
                        {"Aft Extern", 1, 210, 153, -1}};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const Row& row = rows[r - 1];
        ASSERT_TRUE(w.Has(Caption(r)));
        EXPECT_EQ(w.Text(Caption(r)), GridCaption(row.block, row.slot));
        EXPECT_EQ(w.Place(Caption(r)), (sh3::testing::ControlPlace{row.left, row.top, 67, 13}));
        EXPECT_TRUE(w.Shown(Caption(r)));
        ASSERT_TRUE(w.Has(Slot(r)));
        EXPECT_EQ(w.Selection(Slot(r)), row.selection);
        EXPECT_EQ(w.Place(Slot(r)).left, row.left + 67);
        EXPECT_EQ(w.Entries(Slot(r)).size(), 5u);
    }
    EXPECT_FALSE(w.Has(Slot(6)));
    EXPECT_EQ(w.ClientArea(), (sh3::testing::ControlPlace{0, 0, 439, HeightWithRows(5)}));
}

void FixedControlsSitInPlaceWithTheirCaptions(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    struct Fixed {
        const char* name;
        const char* text;  // nullptr: not checked
        sh3::testing::ControlPlace place;
    };
    const Fixed controls[] = {
        {"cmdSave", "&Save", {285, 5, 51, 21}},
        {"Command1", "Save to &ALL years", {340, 5, 96, 21}},
        {"cmdChangeAll", "&Change All", {350, 40, 61, 21}},
        {"cmdResetAll", "&Default All", {350, 65, 61, 21}},
        {"cboSubList", nullptr, {5, 40, 89, 21}},
        {"cboYear", nullptr, {98, 40, 81, 21}},
        {"cboTube_0", nullptr, {205, 40, 131, 19}},
        {"Label1_0", "Fore Tubes:", {0, 65, 67, 13}},
        {"lblForeTubes", nullptr, {70, 65, 27, 13}},
        {"Label1_1", "Aft Tubes:", {210, 65, 67, 13}},
        {"Label1_2", "Fore Res:", {0, 80, 67, 13}},
        {"Label1_3", "Fore Extra:", {0, 95, 67, 13}},
        {"Label1_4", "Fore Extern:", {0, 110, 67, 13}},
        {"Label1_5", "Aft Res:", {210, 80, 67, 13}},
        {"Label1_7", "Aft Extern:", {210, 95, 67, 13}},
        {"txtForeReserve", nullptr, {70, 80, 41, 18}},
        {"txtAftExternal", nullptr, {280, 95, 41, 18}},
        {"imbSub", nullptr, {0, 0, 256, 32}},
    };
    for (const Fixed& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w.Has(c.name));
        EXPECT_EQ(w.Place(c.name), c.place);
        if (c.text != nullptr) {
            EXPECT_EQ(w.Text(c.name), Shown(c.text));
        }
    }
    EXPECT_FALSE(w.Editable("cboYear"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w.Shown("imgSubs_" + std::to_string(i))) << "a store of pictures";
}

void ShowsTheStopMessageAndEnds(TubeloadWindowDriver& w, const StartFailure& failure)
{
    w.Prepare(kCatalogue, kBasicCfgText);
    std::filesystem::remove(w.Game().dir.Host(failure.removed));
    EXPECT_FALSE(w.Load());
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, Tr(failure.title));
    EXPECT_EQ(toolkit.messages[0].text,
              failure.message(sh3::testing::Utf8Of(w.Game().dir.Host(failure.removed))));
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::Ok);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_FALSE(w.WindowVisible());
    EXPECT_TRUE(w.Entries("cboSubList").empty());
    EXPECT_EQ(w.Game().BasicCfg(), std::string(failure.removed) == "xref.ini" ? kBasicCfgText : "<missing>");
}

void ChoosingASubmarineRebuildsTheGridAndShrinksTheWindow(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 2);
    w.Choose("cboSubList", 1);
    EXPECT_EQ(w.Entries("cboYear"), Names{"1942"});
    EXPECT_EQ(w.Selection("cboYear"), 0);
    EXPECT_EQ(w.Text("txtForeReserve"), "x");
    EXPECT_EQ(w.Text(Caption(1)), GridCaption("Aft Tube", 1));
    EXPECT_EQ(w.Selection(Slot(1)), 4);
    EXPECT_FALSE(w.Has(Slot(2)));
    EXPECT_FALSE(w.Has(Caption(2)));
    EXPECT_TRUE(w.SamePicture("imbSub", "imgSubs_1"));
    EXPECT_EQ(w.ClientArea().height, 2600 / 15);
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);

    w.Choose("cboSubList", 0);
    EXPECT_EQ(w.ClientArea().height, HeightWithRows(5));
    EXPECT_TRUE(w.Has(Slot(5)));
}

void ChoosingYearAndSlotThenSavingWritesThatYear(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 1);
    // Row 4, the aft tube, holds entry 2 in 1939 and entry 1 in 1940, so this shows that the grid
    // was refilled for the new year. Filling it must not count as a change, hence Save stays
    // disabled.
    EXPECT_EQ(w.Selection(Slot(4)), 1);
    EXPECT_FALSE(w.Enabled("cmdSave"));
    w.Choose(Slot(1), 3);
    EXPECT_TRUE(w.Enabled("cmdSave"));
    w.Click("cmdSave");
    // The whole file is compared, so a stray edit to another year or section fails too.
    EXPECT_EQ(w.Game().BasicCfg(), kSaved1940WithFalkeInBowTube1);
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_FALSE(w.Enabled("cmdSave"));
}

void SaveToAllYearsAsksBeforeWritingEveryYear(TubeloadWindowDriver& w, const SaveAllCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", c.year);
    w.Choose(Slot(c.row), c.position);
    w.AnswerNext(c.answer);
    w.Click("Command1");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text, Tr(kOverwriteAllYearsQuestion));
    EXPECT_EQ(toolkit.messages[0].title, Tr(kOverwriteAllYearsTitle));
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Question);
    EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::OkCancel);
    EXPECT_EQ(w.Game().BasicCfg(), c.after);
    const bool saved = c.answer == sh3::MsgAnswer::Ok;
    EXPECT_EQ(toolkit.beeps, saved ? 3 : 0);
    EXPECT_EQ(w.Enabled("cmdSave"), !saved);
}

void DefaultAllThenSaveChangesOnlyTheFirstYear(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    // Starting from 1940 shows that Default All moves the selection: the two default entries
    // replace the years and the first becomes current, which is why the later save lands in 1939.
    w.Choose("cboYear", 1);
    w.Click("cmdResetAll");
    EXPECT_EQ(w.Entries("cboYear"), (Names{"Default 39", "Default 40"}));
    EXPECT_EQ(w.Selection("cboYear"), 0);
    EXPECT_EQ(w.Text("txtAftExternal"), "0");
    EXPECT_EQ(w.ChosenEntry(Slot(1)), "Falke");
    // The defaults have no aft external slot, so the fifth row disappears with the count of 0.
    EXPECT_FALSE(w.Has(Slot(5)));
    EXPECT_TRUE(w.Enabled("cmdSave"));
    // Default All only fills the window; the file changes at Save.
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);

    w.Click("cmdSave");
    EXPECT_EQ(w.Game().BasicCfg(), kSavedDefaultsInto1939);
}

void ChangeAllSetsEverySlotWithoutWriting(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboTube_0", 2);
    // Picking the torpedo is only preparation. It touches no slot, so there is nothing to save
    // until Change All is clicked.
    EXPECT_FALSE(w.Enabled("cmdSave"));
    w.Click("cmdChangeAll");
    // Row 5 started without a selection, so the loop also covers a slot that was empty before.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(w.ChosenEntry(Slot(r)), "FAT") << r;
    EXPECT_TRUE(w.Enabled("cmdSave"));
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);
}

void SaveStaysEnabledWhenTheFileCannotBeWritten(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    // Without further options this call replaces the whole mode, which takes away write permission
    // but leaves the file readable for the comparison at the end.
    std::filesystem::permissions(w.Game().dir.Host(kBasicCfg),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    w.Choose(Slot(1), 3);
    w.Click("cmdSave");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    // A beep tells of a successful save, so a failed one must be silent and show only the stop
    // message. Save stays enabled so that the user can try again with the loadout intact.
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_TRUE(w.Enabled("cmdSave"));
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);
}

void ClosingAsksOnlyWithAnUnsavedLoadout(TubeloadWindowDriver& w, const CloseCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 1);
    if (c.change)
        w.Choose(Slot(1), 3);
    if (c.answer)
        w.AnswerNext(*c.answer);
    EXPECT_EQ(w.Close(), c.closes);
    const auto& toolkit = w.Toolkit();
    if (c.answer) {
        ASSERT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(toolkit.messages[0].text, SaveShownLoadoutQuestion("Small boat", "1940", std::nullopt));
        EXPECT_EQ(toolkit.messages[0].title, "Tubeload");
        EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Question);
        EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(toolkit.messages.empty());
    }
    EXPECT_EQ(w.Game().BasicCfg(), c.saved ? kSaved1940WithFalkeInBowTube1 : kBasicCfgText);
    EXPECT_EQ(toolkit.beeps, c.saved ? 1 : 0);
    EXPECT_EQ(w.Editor().LoadoutChanged(), c.change && !c.saved);
    if (!c.closes) {
        EXPECT_TRUE(w.Enabled("cmdSave")) << "still unsaved";
    }
}

// Another year or submarine chosen while the shown loadout (1940, Falke in
// bow tube 1) is unsaved.
struct SwitchCase {
    const char* name;
    const char* list;  // "cboYear" (from 1940) or "cboSubList" (from Small boat)
    // Index of the entry to choose in that list, counted from 0.
    int to;
    const char* shownNext;                 // the entry the question names
    bool change;                           // Falke chosen for bow tube 1 before the switch
    std::optional<sh3::MsgAnswer> answer;  // nothing: no question expected
    bool readOnly;                         // basic.cfg cannot be written
    // True when the list ends on the new entry; false when Cancel or a failed save keeps it where
    // it was.
    bool switches;
    bool saved;  // basic.cfg ends as kSaved1940WithFalkeInBowTube1, else unchanged
};

// An answer is given exactly where a change was made, as the question depends on it. In
// YearSaveFails the user picks 1941 and answers Save, the read-only file refuses the write, and
// the switch is called off, so both last flags are false.
const std::vector<SwitchCase> kSwitchCases = {
    {"UnchangedYear", "cboYear", 2, "1941", false, std::nullopt, false, true, false},
    {"YearSave", "cboYear", 2, "1941", true, sh3::MsgAnswer::Save, false, true, true},
    {"YearDiscard", "cboYear", 0, "1939", true, sh3::MsgAnswer::Discard, false, true, false},
    {"YearCancel", "cboYear", 2, "1941", true, sh3::MsgAnswer::Cancel, false, false, false},
    {"YearSaveFails", "cboYear", 2, "1941", true, sh3::MsgAnswer::Save, true, false, false},
    {"SubmarineSave", "cboSubList", 1, "Medium boat", true, sh3::MsgAnswer::Save, false, true, true},
    {"SubmarineDiscard", "cboSubList", 1, "Medium boat", true, sh3::MsgAnswer::Discard, false, true, false},
    {"SubmarineCancel", "cboSubList", 1, "Medium boat", true, sh3::MsgAnswer::Cancel, false, false, false},
    {"SubmarineSaveFails", "cboSubList", 1, "Medium boat", true, sh3::MsgAnswer::Save, true, false, false},
};

// Choosing another year or submarine asks, as closing does, before an
// unsaved loadout goes; staying (or a save that fails) keeps the list on
// its entry and the loadout as it was.
void ChoosingAnotherEntryAsksBeforeDroppingTheLoadout(TubeloadWindowDriver& w, const SwitchCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 1);
    if (c.change)
        w.Choose(Slot(1), 3);
    if (c.readOnly)
        std::filesystem::permissions(w.Game().dir.Host(kBasicCfg),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
    const int from = w.Selection(c.list);
    if (c.answer)
        w.AnswerNext(*c.answer);
    EXPECT_EQ(w.MoveTo(c.list, c.to), c.switches ? c.to : from);

    const auto& toolkit = w.Toolkit();
    if (c.answer) {
        ASSERT_EQ(toolkit.messages.size(), c.readOnly ? 2u : 1u);
        EXPECT_EQ(toolkit.messages[0].text,
                  SaveShownLoadoutQuestion("Small boat", "1940", std::string(c.shownNext)));
        EXPECT_EQ(toolkit.messages[0].title, "Tubeload");
        EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Question);
        EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
        if (c.readOnly) {
            EXPECT_EQ(toolkit.messages[1].icon, sh3::MsgIcon::Stop) << "the failed save is named";
        }
    } else {
        EXPECT_TRUE(toolkit.messages.empty());
    }
    EXPECT_EQ(w.Game().BasicCfg(), c.saved ? kSaved1940WithFalkeInBowTube1 : kBasicCfgText);
    EXPECT_EQ(toolkit.beeps, c.saved ? 1 : 0);
    if (c.switches) {
        EXPECT_FALSE(w.Enabled("cmdSave"));
        EXPECT_EQ(w.Title(), c.saved ? "Tubeload" + std::string(Tr(" - Saved")) : "Tubeload");
    } else {
        // Everything as before the choice: entry, year, loadout, unsaved.
        EXPECT_EQ(w.Selection("cboSubList"), 0);
        EXPECT_EQ(w.Selection("cboYear"), 1);
        EXPECT_EQ(w.ChosenEntry(Slot(1)), "Falke");
        EXPECT_TRUE(w.Enabled("cmdSave"));
        EXPECT_EQ(w.Title(), w.UnsavedTitle("Tubeload"));
    }
}

// Enter presses "Save", the window's default button, from a list; with
// nothing to save it does nothing.
void EnterSavesTheLoadout(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 1);
    w.PressEnter("cboYear");  // nothing changed: nothing to save
    EXPECT_EQ(w.Toolkit().beeps, 0);
    w.Choose(Slot(1), 3);
    w.PressEnter(Slot(1));
    EXPECT_EQ(w.Game().BasicCfg(), kSaved1940WithFalkeInBowTube1);
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_FALSE(w.Enabled("cmdSave"));
}

// After a question, whatever its answer, the keyboard focus is back on the
// list the player was on, and the arrow keys work there again.
void TheFocusComesBackAfterAQuestion(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    for (const sh3::MsgAnswer answer :
         {sh3::MsgAnswer::Cancel, sh3::MsgAnswer::Discard, sh3::MsgAnswer::Save}) {
        const int slot = w.Selection(Slot(1));
        w.Choose(Slot(1), slot == 3 ? 2 : 3);
        w.FocusOn("cboYear");
        const std::size_t asked = w.Toolkit().messages.size();
        w.AnswerNext(answer);
        const int year = w.Selection("cboYear");
        w.MoveTo("cboYear", year == 1 ? 2 : 1);
        EXPECT_EQ(w.Toolkit().messages.size(), asked + 1) << static_cast<int>(answer);
        EXPECT_EQ(w.Focused(), "cboYear") << static_cast<int>(answer);
    }
    // Closing, then staying.
    w.Choose(Slot(1), w.Selection(Slot(1)) == 3 ? 2 : 3);
    w.FocusOn(Slot(1));
    w.AnswerNext(sh3::MsgAnswer::Cancel);
    EXPECT_FALSE(w.Close());
    EXPECT_EQ(w.Focused(), Slot(1));
}

// The title marks an unsaved loadout the platform's way, tells a save for
// a while, and is the window's own caption otherwise.
void TheTitleMarksTheUnsavedLoadoutAndTellsASave(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    EXPECT_EQ(w.Title(), "Tubeload");
    w.Click("cmdResetAll");
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Tubeload"));
    w.Click("cmdSave");
    ASSERT_EQ(w.Toolkit().beeps, 1);
    EXPECT_EQ(w.Title(), "Tubeload" + std::string(Tr(" - Saved")));
    w.LetTimersRunOut();
    EXPECT_EQ(w.Title(), "Tubeload");

    // A change after a save is what the title tells then.
    w.Click("Command1");  // "Save to ALL years", answered with OK
    EXPECT_EQ(w.Title(), "Tubeload" + std::string(Tr(" - Saved")));
    w.Choose(Slot(1), 2);
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Tubeload"));
    w.Choose(Slot(1), 0);
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Tubeload")) << "Save stays enabled, as does the mark";
}

// Editing, frame, Tab stop and background must switch together, so a box never looks editable when
// it is not. The command line "Quiver x", for instance, still opens the window but leaves the five
// boxes plain.
void OnlyTheExactWordMakesTheCountsEditable(TubeloadWindowDriver& w, const CommandLineCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, c.commandLine));
    for (const char* name :
         {"txtForeReserve", "txtForeExtra", "txtForeExternal", "txtAftReserve", "txtAftExternal"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.Has(name));
        EXPECT_EQ(w.Editable(name), c.hidden);
        EXPECT_EQ(w.Framed(name), c.hidden);
        EXPECT_EQ(w.InTabOrder(name), c.hidden);
        EXPECT_EQ(w.Background(name), c.hidden ? 0x000000u : 0x8D9A9Cu);  // black, or the window's grey
    }
}

// A typed count is a change like any other: Save is offered, and another
// year asks first; saved, it shapes the next build.
void ACountTypedInHiddenModeShapesTheGridAndIsSaved(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, "Quiver"));
    w.Type("txtAftExternal", "3");
    EXPECT_EQ(w.Text("txtAftExternal"), "3");
    EXPECT_FALSE(w.Has(Slot(6))) << "the count takes effect at the next build";
    EXPECT_TRUE(w.Enabled("cmdSave"));
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Tubeload"));
    w.AnswerNext(sh3::MsgAnswer::Save);
    w.Choose("cboYear", 1);
    ASSERT_EQ(w.Toolkit().messages.size(), 1u);
    EXPECT_EQ(w.Toolkit().messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
    ASSERT_TRUE(w.Has(Slot(7)));
    EXPECT_EQ(w.Text(Caption(7)), GridCaption("Aft Extern", 3));
    EXPECT_FALSE(w.Has(Slot(8)));
    w.Choose(Slot(1), 0);
    w.Click("cmdSave");
    EXPECT_EQ(w.Game().BasicCfg(),
              EditedLines(kBasicCfgText,
                          {{"AftResExtern=1", "AftResExtern=3"},
                           {"AftResExtern00=-1", ""},  // year 1939, saved first: its empty slot
                           {"ForeTube10=1", "ForeTube10=0"},
                           {"ForeResIntern11=2", ""}}));
}

// A count box takes whole numbers from 0 to 100 only, the slots a block's
// keys can name; an access key with its button greyed types nothing into
// it; and no text that is no count reaches the file.
void HiddenModeCountsTakeWholeNumbersOnly(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, "Quiver"));
    const std::pair<const char*, const char*> typed[] = {{"7x", "7"},    {"2.5", "25"}, {"101", "10"},
                                                         {"100", "100"}, {"x", "100"},  {"s", "100"}};
    for (const auto& [text, shown] : typed) {
        w.Type("txtForeExternal", text);
        EXPECT_EQ(w.Text("txtForeExternal"), shown) << text;
    }
    EXPECT_TRUE(w.Enabled("cmdSave"));
    w.Click("cmdSave");
    EXPECT_NE(w.Game().BasicCfg().find("\nForeResExtern=100\r\n"), std::string::npos) << w.Game().BasicCfg();
    EXPECT_EQ(w.Toolkit().beeps, 1);

    // Alt+S while Save is greyed, in the count box: nothing typed, nothing saved.
    const std::string saved = w.Game().BasicCfg();
    w.Type("txtForeExternal", "");
    ASSERT_FALSE(w.Enabled("cmdSave"));
    w.PressAccessKey('s');
    EXPECT_EQ(w.Text("txtForeExternal"), "100");
    EXPECT_FALSE(w.Enabled("cmdSave"));
    EXPECT_EQ(w.Title(), "Tubeload" + std::string(Tr(" - Saved")));
    EXPECT_EQ(w.Game().BasicCfg(), saved);

    // A submarine without counts shows "x" for them; a save writes a slot and
    // leaves the missing counts missing.
    w.Choose("cboSubList", 1);
    EXPECT_EQ(w.Text("txtForeReserve"), "x");
    w.Choose(Slot(1), 2);
    w.Click("cmdSave");
    EXPECT_EQ(w.Toolkit().beeps, 2);
    EXPECT_EQ(w.Game().BasicCfg().find("=x"), std::string::npos) << w.Game().BasicCfg();
}

// Discarding a typed count shows the stored one again.
void DiscardingATypedCountShowsTheStoredOne(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, "Quiver"));
    w.Type("txtAftExternal", "3");
    w.AnswerNext(sh3::MsgAnswer::Discard);
    w.Choose("cboYear", 1);
    EXPECT_EQ(w.Toolkit().messages.size(), 1u);
    EXPECT_EQ(w.Text("txtAftExternal"), "1");
    EXPECT_FALSE(w.Has(Slot(6)));
    EXPECT_FALSE(w.Enabled("cmdSave"));
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);
}

void TypingIntoACountBoxOutsideHiddenModeChangesNothing(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Type("txtForeReserve", "7");
    EXPECT_EQ(w.Text("txtForeReserve"), "1");
    // A new year rebuilds the grid, which is when a count of 7 would have shown; the absent sixth
    // row proves that the typed text never reached the editor.
    w.Choose("cboYear", 1);
    EXPECT_FALSE(w.Has(Slot(6)));
}

// A screen reader says what each control is for, and tells every control
// the Tab key reaches from every other.
void EveryControlIsNamedForWhatItIsFor(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, "Quiver"));  // the counts take the focus too
    struct Named {
        std::string control;
        std::string name;
    };
    // The fixed controls first, in the order and with the names of the
    // window's table (the disabled "Save" is not visited), then the grid.
    Names fixed;
    for (const NamedControl& stop : TabOrder(Rows(TubeloadWindowTable()))) {
        EXPECT_EQ(w.AccessibleName(stop.control), stop.name) << stop.control;
        if (w.Enabled(stop.control))
            fixed.push_back(stop.control);
    }
    const Named named[] = {
        {"txtForeReserve", CaptionName(Tr("Fore Res:"))},
        {"txtAftExternal", CaptionName(Tr("Aft Extern:"))},
        {Slot(1), CaptionName(GridCaption("Fore Tube", 1))},
        {Slot(3), CaptionName(GridCaption("Fore Res", 1))},
        {Slot(4), CaptionName(GridCaption("Aft Tube", 1))},
    };
    for (const Named& n : named)
        EXPECT_EQ(w.AccessibleName(n.control), n.name) << n.control;
    const Names order = w.TabOrder();
    EXPECT_GE(order.size(), 16u);
    ASSERT_GE(order.size(), fixed.size());
    EXPECT_EQ(Names(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(fixed.size())), fixed);
    std::set<std::string> names;
    for (const std::string& control : order) {
        const std::string name = w.AccessibleName(control);
        EXPECT_FALSE(name.empty()) << control;
        EXPECT_TRUE(names.insert(name).second) << control << " is called " << name << " like another";
    }
}

// Alt with the underlined letter presses a button as a click does; the
// captions read as before.
void AccessKeysPressTheButtons(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    const std::pair<const char*, const char*> captions[] = {{"cmdSave", "&Save"},
                                                            {"Command1", "Save to &ALL years"},
                                                            {"cmdChangeAll", "&Change All"},
                                                            {"cmdResetAll", "&Default All"}};
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(w.Text(button), Shown(caption));

    w.Choose("cboTube_0", 2);
    w.PressAccessKey(AccessKey("&Change All"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(w.ChosenEntry(Slot(r)), "FAT") << r;
    w.AnswerNext(sh3::MsgAnswer::Cancel);
    w.PressAccessKey(AccessKey("Save to &ALL years"));  // asks first
    EXPECT_EQ(w.Toolkit().messages.size(), 1u);
    w.PressAccessKey(AccessKey("&Default All"));
    EXPECT_EQ(w.Entries("cboYear"), (Names{"Default 39", "Default 40"}));
    EXPECT_EQ(w.Game().BasicCfg(), kBasicCfgText);
    w.PressAccessKey(AccessKey("&Save"));
    EXPECT_EQ(w.Game().BasicCfg(), kSavedDefaultsInto1939);
    EXPECT_EQ(w.Toolkit().beeps, 1);
}

// Every caption shows whole, the longest grid captions included.
void EveryCaptionFits(TubeloadWindowDriver& w)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    for (const char* caption :
         {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label1_4", "Label1_5", "Label1_7"})
        EXPECT_TRUE(w.TextFits(caption)) << w.Text(caption);
    // Grid captions are numbered without gaps, so the first missing one ends the loop, here after
    // row 5.
    for (int row = 1; w.Has(Caption(row)); ++row)
        EXPECT_TRUE(w.TextFits(Caption(row))) << w.Text(Caption(row));
}

// A corrupted count of thousands of reserve slots: the window opens no
// taller than the screen's work area, never below its designed height,
// with controls only for the rows it shows (the stern column's tube among
// them, where there is one), and saves as usual.
struct CorruptedCountCase {
    std::string name;
    std::string basicCfg;
    std::size_t gridRows;  // the editor's grid: no more rows than it holds
    int rowWithoutControls;
    int aftTubeRow;  // 0: none shown
    std::vector<std::pair<std::string_view, std::string_view>> savedEdits;
};

const std::vector<CorruptedCountCase> kCorruptedCountCases = {
    {"ThirtyThousandReserveSlots",
     Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2", "ForeResIntern=30000", "AftTubes=1",
            "NbYears=1", "Year0=1939", "ForeTube00=1", "ForeResIntern00=2", "AftTubes00=4"}),
     30003,
     30002,
     30003,
     {{"ForeTube00=1", "ForeTube00=3"}, {"AftTubes00=4", "AftTubes00=0"}}},
    {"MoreSlotsThanTheGridHolds",
     Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2", "ForeResIntern=32767", "AftTubes=1",
            "NbYears=1", "Year0=1939", "ForeTube00=1", "ForeResIntern00=2"}),
     32767,
     32767,
     0,
     {{"ForeTube00=1", "ForeTube00=3"}}},
};

void ACorruptedCountOpensWithTheRowsTheScreenShows(TubeloadWindowDriver& w, const CorruptedCountCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, c.basicCfg));
    ASSERT_EQ(w.Editor().Grid().size(), c.gridRows);
    EXPECT_TRUE(w.FitsTheScreen());
    EXPECT_GE(w.ClientArea().height, HeightWithRows(5)) << "never below the designed height";
    int foreRows = 0;
    while (foreRows < 1000 && w.Has(Slot(foreRows + 1)))
        ++foreRows;
    EXPECT_GT(foreRows, 3);
    EXPECT_LT(foreRows, 200);
    EXPECT_LT(w.Place(Slot(foreRows)).top, w.ClientArea().height) << "the lowest list lies inside the window";
    EXPECT_EQ(w.Selection(Slot(3)), 2);
    EXPECT_FALSE(w.Has(Slot(c.rowWithoutControls)));
    if (c.aftTubeRow > 0) {
        ASSERT_TRUE(w.Has(Slot(c.aftTubeRow))) << "the aft tube, at the top of the stern column";
        EXPECT_EQ(w.Selection(Slot(c.aftTubeRow)), 4);
    }

    w.Choose(Slot(1), 3);
    if (c.aftTubeRow > 0)
        w.Choose(Slot(c.aftTubeRow), 0);
    w.Click("cmdSave");
    std::string saved = c.basicCfg;
    for (const auto& [from, to] : c.savedEdits)
        saved = Edited(std::move(saved), from, to);
    EXPECT_EQ(w.Game().BasicCfg(), saved);
}

// The same choice as the window's, made in an editor of its own: the
// entry of the list the row shows, or the count typed.
void ChooseInEditor(LoadoutEditor& editor, const BoundControl<TubeloadView>& row, const TubeloadView& view)
{
    TubeloadView shown = editor.View();
    if (const ChoiceBoxState* box = BoundBox(row, shown)) {
        const int position = BoundBox(row, view)->chosen;
        if (box == &shown.submarines)
            EXPECT_TRUE(editor.ChooseSubmarine(position));
        else if (box == &shown.years)
            EXPECT_TRUE(editor.ChooseYear(position));
        else
            editor.ChooseChangeAllTorpedo(position);
    } else if (row.control.kind == ControlKind::TextBox) {
        editor.TypeCount(static_cast<int>(row.setting.index), *BoundText(row, view));
    }
}

// Every row of the window's table that shows a part of the editor's view,
// walked as a user in hidden mode: the window shows what an editor of its
// own reads from the same files; a change made in the control (another
// entry, another count), then a torpedo chosen for the first slot and
// "Save" leave basic.cfg byte for byte as that editor's save of the same
// choices does (after "Change All" for the torpedo list of Change All);
// opened again, the window shows what the files hold.
void BoundRowIsShownAndSavedAsTheEditorSavesIt(TubeloadWindowDriver& w, const BoundControl<TubeloadView>& row)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, "Quiver"));
    const std::string folder = w.Game().dir.Logical();
    GameFolder own(kCatalogue, kBasicCfgText);
    sh3::testing::RecordingToolkit quiet;
    quiet.commandLine = w.Toolkit().commandLine;
    LoadoutEditor expected(quiet);
    ASSERT_TRUE(expected.Load());
    const WindowTable<TubeloadView>& table = TubeloadWindowTable();
    for (const BoundControl<TubeloadView>& shown : table)
        sh3::testing::ExpectWindowShows(w, shown, expected.View());

    const std::string& name = row.control.name;
    TubeloadView chosen = expected.View();
    if (ChoiceBoxState* box = BoundBox(row, chosen)) {
        sh3::testing::ChangeThroughWindow(w, row, chosen);
        ChooseInEditor(expected, row, chosen);
        if (box == &chosen.changeAllTorpedo) {
            w.Click("cmdChangeAll");
            expected.ChangeAll();
        }
    } else if (row.control.kind == ControlKind::TextBox) {
        chosen.counts[row.setting.index] = w.Text(name) == "2" ? "3" : "2";
        w.Type(name, chosen.counts[row.setting.index]);
        ChooseInEditor(expected, row, chosen);
    }
    for (const BoundControl<TubeloadView>& shown : table)
        sh3::testing::ExpectWindowShows(w, shown, expected.View());

    const int torpedo = expected.Grid()[0].selection == 0 ? 1 : 0;
    w.Choose(Slot(1), torpedo);
    expected.ChooseSlotTorpedo(0, torpedo);
    EXPECT_TRUE(w.Enabled("cmdSave"));
    w.Click("cmdSave");
    ASSERT_TRUE(expected.SaveShownYear());
    EXPECT_TRUE(w.Toolkit().messages.empty());
    EXPECT_NE(own.BasicCfg(), kBasicCfgText) << "the save changed nothing";
    EXPECT_EQ(w.Game().BasicCfg(), own.BasicCfg());

    // Opened again on its files, as an editor reads them.
    sh3::testing::OverrideAppFolder(folder);
    ASSERT_TRUE(w.Load());
    sh3::testing::OverrideAppFolder(own.dir.Logical());
    LoadoutEditor reread(quiet);
    ASSERT_TRUE(reread.Load());
    for (const BoundControl<TubeloadView>& shown : table)
        sh3::testing::ExpectWindowShows(w, shown, reread.View());
}

}  // namespace

std::string CaptionsCut(TubeloadWindowDriver& w)
{
    if (!w.Open(kCatalogue, kBasicCfgText, "Quiver"))
        return "the window did not open";
    for (const char* count :
         {"txtForeReserve", "txtForeExtra", "txtForeExternal", "txtAftReserve", "txtAftExternal"})
        w.Type(count, "10");
    w.Choose("cboYear", 1);
    std::string cut;
    std::vector<std::string> captions = {"Label1_0", "Label1_1", "Label1_2", "Label1_3",
                                         "Label1_4", "Label1_5", "Label1_7"};
    for (int row = 1; w.Has(Caption(row)); ++row)
        captions.push_back(Caption(row));
    for (const char* button : {"cmdSave", "Command1", "cmdChangeAll", "cmdResetAll"})
        captions.push_back(button);
    for (const std::string& caption : captions)
        if (!w.TextFits(caption))
            cut += caption + " \"" + w.Text(caption) + "\"\n";
        else if (!w.TextReadable(caption))
            cut += caption + " \"" + w.Text(caption) + "\" shrunk below the readable size\n";
    return cut;
}

// A question asked while the player works one control, and its answer.
struct FocusCase {
    const char* name;
    const char* control;  // the control the player is on, and works
    sh3::MsgAnswer answer;
};

const std::vector<FocusCase> kFocusCases = {
    {"SubmarineSave", "cboSubList", sh3::MsgAnswer::Save},
    {"SubmarineCancel", "cboSubList", sh3::MsgAnswer::Cancel},
    {"SaveToAllYearsOk", "Command1", sh3::MsgAnswer::Ok},
    {"SaveToAllYearsCancel", "Command1", sh3::MsgAnswer::Cancel},
    {"NoOriginalCopyCancel", "cmdSave", sh3::MsgAnswer::Cancel},
};

// After a question (another submarine over an unsaved loadout, saving to
// all years, a save that can keep no original copy), the keyboard focus is
// back on the control the player was on.
void TheFocusComesBackAfterAQuestionOn(TubeloadWindowDriver& w, const FocusCase& c)
{
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    w.Choose("cboYear", 1);
    w.Choose(Slot(1), 3);
    const std::string control = c.control;
    // No backup folder can be made where a file stands.
    std::string previousBackups;
    const bool noBackups = control == "cmdSave";
    if (noBackups) {
        w.Game().dir.Write("a file", "");
        previousBackups =
            sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(w.Game().dir.Host("a file")) + "/backups");
    }
    w.FocusOn(control);
    w.AnswerNext(c.answer);
    if (control == "cboSubList")
        w.MoveTo(control, 1);
    else
        w.Click(control);
    if (noBackups)
        sh3::testing::SetBackupFolder(previousBackups);
    // (a save refused may be told after it)
    ASSERT_GE(w.Toolkit().messages.size(), 1u);
    EXPECT_EQ(w.Toolkit().messages[0].icon, sh3::MsgIcon::Question);
    EXPECT_EQ(w.Focused(), control);
}

std::vector<sh3::testing::WindowScenario<TubeloadWindowDriver>> TubeloadWindowScenarios()
{
    std::vector<sh3::testing::WindowScenario<TubeloadWindowDriver>> scenarios = {
        // Start-up and what the window shows.
        {"OpensOnTheFirstSubmarineAndYear", OpensOnTheFirstSubmarineAndYear},
        {"FixedControlsSitInPlaceWithTheirCaptions", FixedControlsSitInPlaceWithTheirCaptions},
        {"EveryCaptionFits", EveryCaptionFits},
        {"EveryControlIsNamedForWhatItIsFor", EveryControlIsNamedForWhatItIsFor},
        {"AccessKeysPressTheButtons", AccessKeysPressTheButtons},
        {"HiddenModeCountsTakeWholeNumbersOnly", HiddenModeCountsTakeWholeNumbersOnly},
        {"DiscardingATypedCountShowsTheStoredOne", DiscardingATypedCountShowsTheStoredOne},
        {"ChoosingASubmarineRebuildsTheGridAndShrinksTheWindow",
         ChoosingASubmarineRebuildsTheGridAndShrinksTheWindow},
        // Saving.
        {"ChoosingYearAndSlotThenSavingWritesThatYear", ChoosingYearAndSlotThenSavingWritesThatYear},
        {"DefaultAllThenSaveChangesOnlyTheFirstYear", DefaultAllThenSaveChangesOnlyTheFirstYear},
        {"ChangeAllSetsEverySlotWithoutWriting", ChangeAllSetsEverySlotWithoutWriting},
        {"SaveStaysEnabledWhenTheFileCannotBeWritten", SaveStaysEnabledWhenTheFileCannotBeWritten},
        {"TheTitleMarksTheUnsavedLoadoutAndTellsASave", TheTitleMarksTheUnsavedLoadoutAndTellsASave},
        {"EnterSavesTheLoadout", EnterSavesTheLoadout},
        {"TheFocusComesBackAfterAQuestion", TheFocusComesBackAfterAQuestion},
        // Hidden mode.
        {"ACountTypedInHiddenModeShapesTheGridAndIsSaved", ACountTypedInHiddenModeShapesTheGridAndIsSaved},
        {"TypingIntoACountBoxOutsideHiddenModeChangesNothing",
         TypingIntoACountBoxOutsideHiddenModeChangesNothing},
    };
    sh3::testing::AddScenarioPerCase(scenarios, "StartWithoutAFileShowsTheStopMessageAndEnds", kStartFailures,
                                     ShowsTheStopMessageAndEnds);
    sh3::testing::AddScenarioPerCase(scenarios, "SaveToAllYearsAsksBeforeWritingEveryYear", kSaveAllCases,
                                     SaveToAllYearsAsksBeforeWritingEveryYear);
    sh3::testing::AddScenarioPerCase(scenarios, "ACorruptedCountOpensWithTheRowsTheScreenShows",
                                     kCorruptedCountCases, ACorruptedCountOpensWithTheRowsTheScreenShows);
    sh3::testing::AddScenarioPerCase(scenarios, "ClosingAsksOnlyWithAnUnsavedLoadout", kCloseCases,
                                     ClosingAsksOnlyWithAnUnsavedLoadout);
    sh3::testing::AddScenarioPerCase(scenarios, "ChoosingAnotherEntryAsksBeforeDroppingTheLoadout",
                                     kSwitchCases, ChoosingAnotherEntryAsksBeforeDroppingTheLoadout);
    sh3::testing::AddScenarioPerCase(scenarios, "TheFocusComesBackAfterAQuestionOn", kFocusCases,
                                     TheFocusComesBackAfterAQuestionOn);
    sh3::testing::AddScenarioPerCase(scenarios, "OnlyTheExactWordMakesTheCountsEditable",
                                     kHiddenModeCommandLines, OnlyTheExactWordMakesTheCountsEditable);
    // One scenario per row of the window's table that shows a part of the
    // editor's view.
    for (const BoundControl<TubeloadView>& row : sh3::testing::BoundRows(TubeloadWindowTable()))
        scenarios.push_back(
            {"BoundRowIsShownAndSavedAsTheEditorSavesIt_" + row.control.name,
             [row](TubeloadWindowDriver& w) { BoundRowIsShownAndSavedAsTheEditorSavesIt(w, row); }});
    return scenarios;
}

}  // namespace sh3::tubeload::testing
