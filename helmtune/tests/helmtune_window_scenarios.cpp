#include "helmtune/tests/helmtune_window_scenarios.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "helmtune/core/helmtune_window_table.h"
#include "helmtune/tests/helmtune_sample_game.h"
#include "shared/core/game_finding/game_locator.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/utf8_path.h"
#include "shared/testing/window_table_rows.h"

namespace sh3::helmtune::testing {
namespace {

using Names = std::vector<std::string>;
using sh3::testing::AccessKey;
using sh3::testing::Shown;

// What a screen reader calls a box of the map zoom group: its column and
// its row, in the language in use.
std::string ColumnNamed(std::string_view column, std::string_view row)
{
    return Format(Tr("%1$s %2$s"), {Tr(column), Tr(row)});
}

// Moves a choice box `steps` entries down (up when negative), as the arrow
// keys do.
void Step(HelmtuneWindowDriver& w, const std::string& box, int steps)
{
    // Nothing is clamped here, so the caller must know that the target entry exists. A blank box
    // reports -1, so one step down from it would ask for entry 0.
    w.Choose(box, w.Selection(box) + steps);
}

// Moves a choice box to its last entry, as the End key does.
void ToLast(HelmtuneWindowDriver& w, const std::string& box)
{
    // The index comes from the current entries: 15 zoom choices give index 14. An empty box would
    // give -1, no choice at all.
    w.Choose(box, static_cast<int>(w.Entries(box).size()) - 1);
}

// Takes a snapshot of the game's files, keyed by relative path, so that two moments can be
// compared with a single equality check on every byte.
std::map<std::string, std::string> GameFiles(HelmtuneWindowDriver& w)
{
    std::map<std::string, std::string> files;
    for (const char* f : kGameFiles)
        files[f] = w.Game().Read(f);
    return files;
}

// Reads a file that lies outside the game's temporary folder, such as the documents copy.
std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps carriage returns as they are; text mode on Windows would hide a wrong line
    // ending from the byte comparison.
    std::ifstream in(path, std::ios::binary);
    // A marker instead of an empty string lets a failed comparison tell a file that was never
    // written from one that was written empty.
    if (!in)
        return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The documents copy's folder, made for a save scenario; empty (and the
// scenario skipped) where the documents folder may not be written to.
std::filesystem::path DocumentsCopyFolder(HelmtuneWindowDriver& w)
{
    // Creating the folders is a side effect that decides what a save does: with them in place it
    // writes the documents copy too. A scenario that needs the folder absent must call
    // `DocumentsSh3` directly.
    const std::filesystem::path sh3 = w.DocumentsSh3();
    if (sh3.empty())
        return {};
    std::filesystem::create_directories(sh3 / "data" / "cfg");
    return sh3 / "data" / "cfg";
}

const char* const kNoDocuments = "the documents folder is not one that the test may write to";

// The levels selected in the sample game, 12 of the list's 15 entries. They stand in the list's
// own order because the comparisons with `SelectedEntries` are order-sensitive.
const Names kNavigationMapLevels = {"1",   "2",   "5",   "10",   "20",   "50",
                                    "100", "200", "500", "1000", "2000", "4000"};
// The attack map selects 9 of the same 15 entries, so "4000" and "40000" are there for the
// scenarios to switch on.
const Names kAttackMapLevels = {"1", "2", "5", "10", "20", "50", "100", "200", "500"};

}  // namespace

std::vector<Placement> Placements()
{
    std::vector<Placement> table = {
        {"Label1_0", "Speed Settings", {5, 5, 161, 231}},
        {"Label1_1", "Map Zoom Settings", {175, 5, 336, 226}},
        {"Label3", "Target Auto Identify", {5, 240, 161, 46}},
        {"Label2_0", "Navigation Map", {230, 25, 75, 13}},
        {"Label2_1", "Attack Map", {415, 25, 55, 13}},
        {"lblMap1_0", "Zoom Levels", {176, 45, 70, 16}},
        {"lblMap1_1", "Zoom Levels", {330, 45, 101, 16}},
        {"lblMap1_2", "Initial Zoom", {176, 120, 70, 16}},
        {"lblMap1_3", "Initial Zoom", {330, 120, 101, 16}},
        {"lstMapZoom_0", nullptr, {250, 45, 71, 77}},
        {"lstMapZoom_1", nullptr, {435, 45, 71, 77}},
        {"cboMapZoom_0", nullptr, {250, 120, 71, 21}},
        {"cboMapZoom_1", nullptr, {435, 120, 71, 21}},
        {"lblMapUnit0_0", "Symbol Zoom", {176, 150, 70, 16}},
        {"lblMapUnit0_1", "Groups Zoom", {176, 170, 70, 16}},
        {"lblMapUnit0_2", "City Zoom", {176, 190, 70, 16}},
        {"lblMapUnit0_3", "Krieg Zoom", {176, 210, 70, 16}},
        {"lblMapUnit1_0", "Symbol Zoom", {330, 150, 101, 16}},
        {"lblMapUnit1_1", "Groups Zoom", {330, 170, 101, 16}},
        {"cboUnitZoom0_0", nullptr, {250, 145, 71, 21}},
        {"cboUnitZoom0_1", nullptr, {250, 165, 71, 21}},
        {"cboUnitZoom0_2", nullptr, {250, 185, 71, 21}},
        {"cboUnitZoom0_3", nullptr, {250, 205, 71, 21}},
        {"cboUnitZoom1_0", nullptr, {435, 145, 71, 21}},
        {"cboUnitZoom1_1", nullptr, {435, 165, 71, 21}},
        {"cboAutoIdent", nullptr, {55, 260, 51, 21}},
        {"Command2", "&Reload", {345, 265, 81, 21}},
        {"Command1", "&Save", {430, 265, 81, 21}},
    };
    const char* tc[] = {"Land Proximity", "Critical Damage", "Crew Efficiency", "Air Enemy Detected",
                        "Enemy Detected", "Radio Report",    "Pray State",      "Hunter State",
                        "3D Render",      "Maximum"};
    for (int i = 0; i < 10; ++i) {
        table.push_back({"lblTC_" + std::to_string(i), tc[i], {10, 35 + 20 * i, 96, 16}});
        table.push_back({"cboTC_" + std::to_string(i), nullptr, {110, 30 + 20 * i, 51, 21}});
    }
    return table;
}

namespace {

void EveryControlAtItsPlace(HelmtuneWindowDriver& w)
{
    EXPECT_EQ(w.Title(), "Helmtune");
    EXPECT_EQ(w.ClientArea(), (sh3::testing::ControlPlace{0, 0, 516, 290}));
    for (const Placement& p : Placements()) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(w.Has(p.name));
        EXPECT_EQ(w.Place(p.name), p.place);
        if (p.caption) {
            EXPECT_EQ(w.Text(p.name), Shown(p.caption));
        } else {
            EXPECT_FALSE(w.Editable(p.name));
        }
    }
}

void LoadShowsTheGameSettings(HelmtuneWindowDriver& w)
{
    w.Open();
    // The expected entries follow the box numbers, from "Land Proximity" at 32 to "Maximum" at
    // 1024. They are compared as text, not as indexes, so a shifted list of choices would show up.
    const char* tc[] = {"32", "1", "256", "1", "1", "32", "8", "8", "32", "1024"};
    for (int i = 0; i < 10; ++i) {
        const std::string name = "cboTC_" + std::to_string(i);
        EXPECT_EQ(w.Entries(name).size(), 14u);
        EXPECT_EQ(w.ChosenEntry(name), tc[i]) << i;
    }
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_0"), kNavigationMapLevels);
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_1"), kAttackMapLevels);
    // Nine levels are selected but all 15 are offered: levels that the game does not use must stay
    // in the list so the user can switch them on.
    EXPECT_EQ(w.Entries("lstMapZoom_1").size(), 15u);
    EXPECT_EQ(w.ChosenEntry("cboMapZoom_0"), "200");
    EXPECT_EQ(w.ChosenEntry("cboMapZoom_1"), "20");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom0_0"), "100");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom0_1"), "2000");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom0_2"), "500");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom0_3"), "1000");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom1_0"), "50");
    EXPECT_EQ(w.ChosenEntry("cboUnitZoom1_1"), "200");
    EXPECT_EQ(w.ChosenEntry("cboAutoIdent"), "ON");
    EXPECT_TRUE(w.Toolkit().messages.empty());
}

void MissingGameFileAtStartLeavesTheWindowUnloaded(HelmtuneWindowDriver& w)
{
    std::filesystem::remove(w.Game().Host("data/Roster/German.cfg"));
    w.Load();
    EXPECT_FALSE(w.IsLoaded());
    const auto& toolkit = w.Toolkit();
    EXPECT_TRUE(toolkit.ended);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              MissingGameFileMessage(sh3::testing::Utf8Of(w.Game().Host("data/Roster/German.cfg"))));
}

// One click toggles one entry; the others keep their state.
void OneClickTogglesOneZoomLevel(HelmtuneWindowDriver& w)
{
    w.Open();
    w.ClickEntry("lstMapZoom_1", "40000");
    Names levels = kAttackMapLevels;
    // "40000" is the last entry of the list, so appending it keeps the expected levels in list
    // order.
    levels.push_back("40000");
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_1"), levels);
    w.ClickEntry("lstMapZoom_1", "40000");
    w.ClickEntry("lstMapZoom_1", "1");
    // The second click on "40000" undid the first, and the click on "1" removed the first level,
    // which leaves "2" to "500".
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_1"), Names(kAttackMapLevels.begin() + 1, kAttackMapLevels.end()));
}

// The user changes boxes and list entries and saves: every file ends byte
// for byte as expected, the documents copy included, and one beep sounds.
void SaveWritesTheUsersChoices(HelmtuneWindowDriver& w)
{
    // The folders must exist before the save, or no documents copy would be written for the
    // comparison below.
    const std::filesystem::path documents = DocumentsCopyFolder(w);
    if (documents.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    Step(w, "cboTC_2", 1);                  // 256 -> 512
    Step(w, "cboTC_9", -1);                 // 1024 -> 512
    Step(w, "cboMapZoom_1", 1);             // 20 -> 50
    ToLast(w, "cboUnitZoom0_3");            // 1000 -> 40000
    Step(w, "cboAutoIdent", -1);            // ON -> OFF
    w.ClickEntry("lstMapZoom_0", "1");      // deselect
    w.ClickEntry("lstMapZoom_0", "20000");  // select
    w.ClickEntry("lstMapZoom_1", "4000");   // select
    w.ClickEntry("lstMapZoom_1", "500");    // deselect
    w.Click("Command1");

    // Unchanged settings keep their lines, comments included.
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), SampleMainCfgWithUsersChoices());
    // Only the folder was made beforehand, so this file can exist only if the save created it.
    EXPECT_EQ(ReadFile(documents / "main.cfg"), kDocumentsCopyWithUsersChoices);
    EXPECT_EQ(w.Game().Read("data/Menu/cfg/maps.cfg"), SampleMapsCfgWithUsersChoices());
    // One box governs both rosters, so turning it off must show in the English and the German file
    // alike.
    for (const char* roster : {"data/Roster/English.cfg", "data/Roster/German.cfg"})
        EXPECT_EQ(w.Game().Read(roster), SampleRosterSavedOff(roster)) << roster;
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_TRUE(w.Toolkit().messages.empty());
    // Saving must not reset the window: the box still shows the value just written.
    EXPECT_EQ(w.ChosenEntry("cboTC_2"), "512");

    // "ON" again writes the class names, the German ones in Windows-1252.
    Step(w, "cboAutoIdent", 1);
    w.Click("Command1");
    // Off and then on again must bring back the sample's exact bytes, so the round trip loses no
    // class name and does not re-encode the German letters.
    EXPECT_EQ(w.Game().Read("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));
    EXPECT_EQ(w.Toolkit().beeps, 2);
}

// Saving again with nothing changed leaves every byte as the first save
// did; each save beeps once.
void SecondSaveChangesNothingMore(HelmtuneWindowDriver& w)
{
    const std::filesystem::path documents = DocumentsCopyFolder(w);
    if (documents.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    w.Click("Command1");
    // The baseline is taken after the first save and not from the sample, because the subject here
    // is that saving is repeatable.
    const auto first = GameFiles(w);
    const std::string copy = ReadFile(documents / "main.cfg");
    // Even the first save must leave the German roster untouched, since "ON" is what it already
    // says.
    EXPECT_EQ(first.at("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));
    w.Click("Command1");
    EXPECT_EQ(GameFiles(w), first);
    EXPECT_EQ(ReadFile(documents / "main.cfg"), copy);
    EXPECT_EQ(w.Toolkit().beeps, 2);
}

void SaveWithoutTheDocumentsGameFolderStillWritesTheGame(HelmtuneWindowDriver& w)
{
    // Asks for the path without creating it; `DocumentsCopyFolder` would make the folder whose
    // absence is being tested.
    const std::filesystem::path sh3 = w.DocumentsSh3();
    if (sh3.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    Step(w, "cboTC_0", 1);  // 32 -> 64
    w.Click("Command1");
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"),
              Replaced(SampleFile("data/Cfg/main.cfg"), "LandProximity=32", "LandProximity=64"));
    // The save must skip the copy, not create the folder for it.
    EXPECT_FALSE(std::filesystem::exists(sh3));
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_TRUE(w.Toolkit().messages.empty()) << "no documents copy is no failure";
}

// A value that is none of the zoom choices leaves its box blank; saving
// keeps the stored value instead of deleting the key.
void BlankZoomBoxKeepsItsStoredValue(HelmtuneWindowDriver& w)
{
    if (w.DocumentsSh3().empty())
        GTEST_SKIP() << kNoDocuments;
    // Written before `Open`, so that the window meets the unoffered value during its normal
    // start-up.
    w.Game().Write("data/Menu/cfg/maps.cfg", kMapsCfgWithUnofferedZoom);
    w.Open();
    // -1 means that nothing is chosen. The count of 15 on the next line shows that the stored
    // value was not slipped in as an extra choice.
    EXPECT_EQ(w.Selection("cboMapZoom_0"), -1);
    EXPECT_EQ(w.Entries("cboMapZoom_0").size(), 15u);
    EXPECT_EQ(w.Selection("cboUnitZoom0_2"), -1);
    w.Click("Command1");
    EXPECT_EQ(w.Game().Read("data/Menu/cfg/maps.cfg"), kMapsCfgWithUnofferedZoomSaved);
    EXPECT_EQ(w.Toolkit().beeps, 1);
}

// Another program changes main.cfg after the window read it: "Save" asks
// whether to overwrite it or reload the settings.
void SaveAsksFirstAboutAFileChangedOnDisk(HelmtuneWindowDriver& w, const ChangedOnDiskCase& c)
{
    if (w.DocumentsSh3().empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    Step(w, "cboTC_0", 1);  // 32 -> 64
    w.Game().Write("data/Cfg/main.cfg",
                   Replaced(SampleFile("data/Cfg/main.cfg"), "Maximum=1024", "Maximum=2048"));
    w.AnswerNext(c.answer);
    w.Click("Command1");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              Format(Tr("Another program changed this file since %s read it:\n"), {"Helmtune"}) + "\n" +
                  sh3::testing::Utf8Of(w.Game().Host("data/Cfg/main.cfg")) +
                  std::string(Tr("\n\nOverwrite it with what this window shows, or reload it?")));
    EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::OverwriteReloadCancel);
    std::string mainCfg = SampleFile("data/Cfg/main.cfg");
    mainCfg = Replaced(mainCfg, "LandProximity=32", std::string("LandProximity=") + c.landProximityOnDisk);
    mainCfg = Replaced(mainCfg, "Maximum=1024", std::string("Maximum=") + c.maximumOnDisk);
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), mainCfg);
    EXPECT_EQ(w.ChosenEntry("cboTC_0"), c.landProximityShown);
    EXPECT_EQ(toolkit.beeps, c.beeps);
}

// Closing the window: unchanged settings close at once; changed ones ask
// whether to save, discard or stay.
void ClosingAsksOnlyWithUnsavedChanges(HelmtuneWindowDriver& w, const CloseCase& c)
{
    const std::filesystem::path documents = DocumentsCopyFolder(w);
    if (c.saved && documents.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    if (c.change) {
        Step(w, "cboTC_1", 1);  // 1 -> 2
        w.ClickEntry("lstMapZoom_0", "1");
    } else {
        // Changed and changed back is unchanged.
        Step(w, "cboTC_1", 1);
        Step(w, "cboTC_1", -1);
        for (const char* entry : {"1", "2", "1", "2"})
            w.ClickEntry("lstMapZoom_0", entry);
    }
    if (c.answer)
        w.AnswerNext(*c.answer);
    EXPECT_EQ(w.Close(), c.closes);
    const auto& toolkit = w.Toolkit();
    if (c.answer) {
        ASSERT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(toolkit.messages[0].text, Tr(kSaveBeforeClosingQuestion));
        EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
        EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(toolkit.messages.empty());
    }
    if (c.saved) {
        EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), SampleMainCfgWithCriticalDamage2());
        EXPECT_EQ(toolkit.beeps, 1);
    } else {
        for (const char* f : kGameFiles)
            EXPECT_EQ(w.Game().Read(f), SampleFile(f)) << f;
        if (!documents.empty()) {
            EXPECT_FALSE(std::filesystem::exists(documents / "main.cfg"));
        }
        EXPECT_EQ(toolkit.beeps, 0);
    }
    if (!c.closes) {
        EXPECT_EQ(w.ChosenEntry("cboTC_1"), "2") << "the choices stay as they were";
    }
}

// Enter presses "Save" from a box or a list, as the window's default
// button; on another button Enter presses that button.
void EnterSavesUnlessOnAnotherButton(HelmtuneWindowDriver& w)
{
    w.Open();
    Step(w, "cboTC_0", 1);  // 32 -> 64
    w.PressEnter("cboTC_0");
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"),
              Replaced(SampleFile("data/Cfg/main.cfg"), "LandProximity=32", "LandProximity=64"));
    EXPECT_EQ(w.Title().find('*'), std::string::npos) << w.Title();

    w.ClickEntry("lstMapZoom_0", "1");
    w.PressEnter("lstMapZoom_0");
    EXPECT_EQ(w.Toolkit().beeps, 2);
    EXPECT_NE(w.Game().Read("data/Menu/cfg/maps.cfg"), SampleFile("data/Menu/cfg/maps.cfg"));

    // On "Reload", Enter reloads: the unsaved choice goes, nothing is written.
    const std::string saved = w.Game().Read("data/Cfg/main.cfg");
    Step(w, "cboTC_0", 1);  // 64 -> 128
    w.PressEnter("Command2");
    EXPECT_EQ(w.ChosenEntry("cboTC_0"), "64");
    EXPECT_EQ(w.Toolkit().beeps, 2);
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), saved);
    EXPECT_TRUE(w.Toolkit().messages.empty());
}

// After a question, whatever its answer, the keyboard focus is back on the
// control the player was on.
void TheFocusComesBackAfterAQuestion(HelmtuneWindowDriver& w)
{
    w.Open();
    Step(w, "cboTC_1", 1);
    w.FocusOn("cboTC_1");
    w.AnswerNext(MsgAnswer::Cancel);
    EXPECT_FALSE(w.Close());
    ASSERT_EQ(w.Toolkit().messages.size(), 1u);
    EXPECT_EQ(w.Focused(), "cboTC_1");

    // A file changed on disk before a save is asked about too.
    if (w.DocumentsSh3().empty())
        return;
    w.Game().Write("data/Cfg/main.cfg",
                   Replaced(SampleFile("data/Cfg/main.cfg"), "Maximum=1024", "Maximum=2048"));
    w.FocusOn("Command1");
    w.AnswerNext(MsgAnswer::Cancel);
    w.PressEnter("Command1");
    ASSERT_EQ(w.Toolkit().messages.size(), 2u);
    EXPECT_EQ(w.Focused(), "Command1");
}

// The title marks unsaved changes the platform's way, tells a save for a
// while, and is the window's own caption otherwise.
void TheTitleMarksUnsavedChangesAndTellsASave(HelmtuneWindowDriver& w)
{
    if (w.DocumentsSh3().empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    const std::string unsaved = w.UnsavedTitle("Helmtune");
    EXPECT_EQ(w.Title(), "Helmtune");
    Step(w, "cboTC_1", 1);
    EXPECT_EQ(w.Title(), unsaved);
    Step(w, "cboTC_1", -1);
    EXPECT_EQ(w.Title(), "Helmtune") << "changed back is unchanged";
    w.ClickEntry("lstMapZoom_1", "1");
    EXPECT_EQ(w.Title(), unsaved);

    w.Click("Command1");
    ASSERT_EQ(w.Toolkit().beeps, 1);
    EXPECT_EQ(w.Title(), "Helmtune" + std::string(Tr(" - Saved")));
    EXPECT_TRUE(w.Enabled("Command1"));
    w.LetTimersRunOut();
    EXPECT_EQ(w.Title(), "Helmtune");

    // A change after a save is what the title tells; Reload drops it.
    w.Click("Command1");
    EXPECT_EQ(w.Title(), "Helmtune" + std::string(Tr(" - Saved")));
    w.Choose("cboAutoIdent", 0);
    EXPECT_EQ(w.Title(), unsaved);
    w.Click("Command2");
    EXPECT_EQ(w.Title(), "Helmtune");
}

// A save that could not write a file leaves the changes marked unsaved and
// tells no save.
void AFailedSaveKeepsTheUnsavedMark(HelmtuneWindowDriver& w)
{
    if (w.DocumentsSh3().empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    Step(w, "cboTC_0", 1);
    // Taking away the write permission makes the save fail while the file stays readable for the
    // comparison at the end.
    std::filesystem::permissions(w.Game().Host("data/Cfg/main.cfg"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    w.Click("Command1");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    // The beep is the sign of a finished save, so a failure gives a message and no beep.
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Helmtune"));
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), SampleFile("data/Cfg/main.cfg"));
}

// A read-only main.cfg in the game folder while its documents copy can be
// written: the message names the file not written, each file written, and
// that the two copies of main.cfg now differ.
void APartlySavedSettingNamesEachFile(HelmtuneWindowDriver& w)
{
    const std::filesystem::path documents = DocumentsCopyFolder(w);
    if (documents.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    Step(w, "cboTC_0", 1);  // 32 -> 64
    std::filesystem::permissions(w.Game().Host("data/Cfg/main.cfg"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    w.Click("Command1");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    const auto path = [&](const char* file) { return sh3::testing::Utf8Of(w.Game().Host(file)); };
    const std::string copy = sh3::testing::Utf8Of(documents / "main.cfg");
    EXPECT_EQ(
        toolkit.messages[0].text,
        std::string(Tr("This file could not be saved:\n")) + "\n" + path("data/Cfg/main.cfg") + ": " +
            std::string(Tr("read-only")) + std::string(Tr("\n\nThese files were saved:\n")) + "\n" + copy +
            "\n" + path("data/Menu/cfg/maps.cfg") + "\n" + path("data/Roster/English.cfg") + "\n" +
            path("data/Roster/German.cfg") +
            Format(Tr("\n\nThe two copies of main.cfg now differ: %1$s holds the time-compression values "
                      "shown, %2$s the ones it held before."),
                   {copy, path("data/Cfg/main.cfg")}));
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(w.Game().Read("data/Cfg/main.cfg"), SampleFile("data/Cfg/main.cfg"));
    EXPECT_NE(ReadFile(documents / "main.cfg").find("LandProximity=64"), std::string::npos);
    EXPECT_EQ(w.Title(), w.UnsavedTitle("Helmtune"));
}

// A screen reader says what each control is for, each name its own, and
// the Tab key goes through one map's column, then the other's.
void EveryControlIsNamedAndTabGoesThroughOneMapThenTheOther(HelmtuneWindowDriver& w)
{
    w.Open();
    // The order and the names of the window's table (the look test holds
    // them to the order a player expects).
    Names order;
    for (const NamedControl& stop : layout::FocusOrder()) {
        order.push_back(stop.control);
        EXPECT_EQ(w.AccessibleName(stop.control), stop.name) << stop.control;
    }
    EXPECT_EQ(w.TabOrder(), order);
    const std::pair<const char*, std::string> named[] = {
        {"cboTC_2", Shown("Crew Efficiency")},
        {"lstMapZoom_0", ColumnNamed("Navigation Map", "Zoom Levels")},
        {"cboMapZoom_0", ColumnNamed("Navigation Map", "Initial Zoom")},
        {"cboMapZoom_1", ColumnNamed("Attack Map", "Initial Zoom")},
        {"cboUnitZoom0_1", ColumnNamed("Navigation Map", "Groups Zoom")},
        {"cboUnitZoom1_1", ColumnNamed("Attack Map", "Groups Zoom")},
        {"cboAutoIdent", Shown("Target Auto Identify")},
        {"Command2", Shown("&Reload")},
    };
    for (const auto& [control, name] : named)
        EXPECT_EQ(w.AccessibleName(control), name) << control;
    std::set<std::string> names;
    for (const std::string& control : order)
        EXPECT_TRUE(names.insert(w.AccessibleName(control)).second) << control;
}

// Alt+R reloads and Alt+S saves, as the buttons do; their captions read
// as before.
void AccessKeysPressTheButtons(HelmtuneWindowDriver& w)
{
    const std::filesystem::path documents = DocumentsCopyFolder(w);
    if (documents.empty())
        GTEST_SKIP() << kNoDocuments;
    w.Open();
    EXPECT_EQ(w.Text("Command2"), Shown("&Reload"));
    EXPECT_EQ(w.Text("Command1"), Shown("&Save"));
    const auto before = GameFiles(w);
    w.Choose("cboTC_5", 0);
    w.PressAccessKey(AccessKey("&Reload"));
    EXPECT_EQ(w.ChosenEntry("cboTC_5"), "32");
    Step(w, "cboTC_2", 1);  // 256 -> 512
    w.PressAccessKey(AccessKey("&Save"));
    EXPECT_EQ(w.Toolkit().beeps, 1);
    EXPECT_NE(GameFiles(w), before);
}

// Every caption of the window's table reads as the table says and shows
// whole.
void EveryCaptionFits(HelmtuneWindowDriver& w)
{
    for (const BoundControl<HelmtuneControls>& row : HelmtuneWindowTable()) {
        if (row.control.kind == ControlKind::Caption || row.control.kind == ControlKind::GroupFrame) {
            EXPECT_EQ(w.Text(row.control.name), Shown(row.control.caption));
            EXPECT_TRUE(w.TextFits(row.control.name)) << row.control.name;
        }
    }
}

void ReloadDropsUnsavedChanges(HelmtuneWindowDriver& w)
{
    w.Open();
    w.Choose("cboTC_5", 0);
    Step(w, "cboAutoIdent", -1);
    w.ClickEntry("lstMapZoom_1", "40000");
    w.ClickEntry("lstMapZoom_0", "2");
    // Proves that the change took hold; otherwise the check for 32 after the reload could pass
    // without anything having been undone.
    ASSERT_EQ(w.ChosenEntry("cboTC_5"), "0");
    w.Click("Command2");
    EXPECT_EQ(w.ChosenEntry("cboTC_5"), "32");
    // Reloading must not add the choices a second time: a box filled without being emptied would
    // hold 28 entries here. The counts of 2 and 15 below guard the other controls in the same way.
    EXPECT_EQ(w.Entries("cboTC_5").size(), 14u);
    EXPECT_EQ(w.ChosenEntry("cboAutoIdent"), "ON");
    EXPECT_EQ(w.Entries("cboAutoIdent").size(), 2u);
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_1"), kAttackMapLevels);
    EXPECT_EQ(w.Entries("lstMapZoom_0").size(), 15u);
    EXPECT_EQ(w.SelectedEntries("lstMapZoom_0"), kNavigationMapLevels);
    for (const char* f : kGameFiles)
        EXPECT_EQ(w.Game().Read(f), SampleFile(f)) << f;
    EXPECT_EQ(w.Toolkit().beeps, 0);
}

// Reload reads the files afresh: what changed on disk shows.
void ReloadShowsFilesChangedMeanwhile(HelmtuneWindowDriver& w)
{
    w.Open();
    // Only the English roster is changed, and the box must then show "OFF" although the German one
    // still has its names.
    w.Game().Write("data/Roster/English.cfg", "[ClassNames]\r\nType0=-\r\n");
    w.Game().Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\nMaximum=4096\r\n");
    w.Click("Command2");
    EXPECT_EQ(w.ChosenEntry("cboAutoIdent"), "OFF");
    EXPECT_EQ(w.ChosenEntry("cboTC_9"), "4096");
    // The rewritten file has no LandProximity line, so the box shows the fallback of 1 and not the
    // 32 it read at start-up.
    EXPECT_EQ(w.ChosenEntry("cboTC_0"), "1");
    EXPECT_EQ(w.Toolkit().beeps, 0);
}

void ReloadWithoutMapsCfgEndsWithTheMissingFileMessage(HelmtuneWindowDriver& w)
{
    w.Open();
    std::filesystem::remove(w.Game().Host("data/Menu/cfg/maps.cfg"));
    w.Click("Command2");
    const auto& toolkit = w.Toolkit();
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, Tr("SH3 CFG file not found"));
    EXPECT_EQ(toolkit.messages[0].text,
              MissingGameFileMessage(sh3::testing::Utf8Of(w.Game().Host("data/Menu/cfg/maps.cfg"))));
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_NE(toolkit.exitStatus, 0);
    EXPECT_EQ(toolkit.beeps, 0);
}

// Every row of the window's table that is bound to a setting, walked as a
// user: the window shows the setting as read from the files; a change made
// in the control and saved leaves the files byte for byte as the core's own
// save of that change does; after "Reload" the window shows it, and every
// other row what the files hold.
void BoundRowIsShownTakenAndShownAgain(HelmtuneWindowDriver& w, const BoundControl<HelmtuneControls>& row)
{
    w.Open();
    HelmtuneSettings expected;
    sh3::testing::RecordingToolkit quiet;
    ASSERT_TRUE(expected.Load(quiet));
    const WindowTable<HelmtuneControls>& table = HelmtuneWindowTable();
    for (const BoundControl<HelmtuneControls>& shown : table)
        sh3::testing::ExpectWindowShows(w, shown, expected.controls);

    sh3::testing::ChangeThroughWindow(w, row, expected.controls);
    w.Click("Command1");
    EXPECT_TRUE(w.Toolkit().messages.empty());
    EXPECT_EQ(w.Toolkit().beeps, 1);
    const std::map<std::string, std::string> saved = GameFiles(w);

    // The core's own save of the same change, from the files as shipped.
    for (const char* f : kGameFiles)
        w.Game().Write(f, SampleFile(f));
    expected.WriteAll("");
    const std::map<std::string, std::string> wanted = GameFiles(w);
    std::map<std::string, std::string> shipped;
    for (const char* f : kGameFiles)
        shipped[f] = SampleFile(f);
    EXPECT_NE(wanted, shipped) << "the change leaves every file as it was";
    for (const char* f : kGameFiles)
        EXPECT_EQ(saved.at(f), wanted.at(f)) << f;

    w.Click("Command2");
    for (const BoundControl<HelmtuneControls>& shown : table)
        sh3::testing::ExpectWindowShows(w, shown, expected.controls);
}

}  // namespace

std::string CaptionsCut(HelmtuneWindowDriver& w)
{
    std::string cut;
    for (const Placement& p : Placements())
        if (p.caption && !w.TextFits(p.name))
            cut += p.name + " \"" + w.Text(p.name) + "\"\n";
        else if (p.caption && !w.TextReadable(p.name))
            cut += p.name + " \"" + w.Text(p.name) + "\" shrunk below the readable size\n";
    return cut;
}

// A save that can keep no copy of a file as it was first asks; declined,
// the keyboard focus is back on "Save".
void TheFocusComesBackAfterTheNoOriginalCopyQuestion(HelmtuneWindowDriver& w)
{
    w.Open();
    Step(w, "cboTC_1", 1);
    // No backup folder can be made where a file stands.
    w.Game().Write("a file", "");
    const std::string previousBackups =
        sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(w.Game().Host("a file")) + "/backups");
    w.FocusOn("Command1");
    w.AnswerNext(MsgAnswer::Cancel);
    w.Click("Command1");
    sh3::testing::SetBackupFolder(previousBackups);
    // (a save refused may be told after it)
    ASSERT_GE(w.Toolkit().messages.size(), 1u);
    EXPECT_EQ(w.Toolkit().messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(w.Focused(), "Command1");
}

std::vector<sh3::testing::WindowScenario<HelmtuneWindowDriver>> HelmtuneWindowScenarios()
{
    std::vector<sh3::testing::WindowScenario<HelmtuneWindowDriver>> scenarios = {
        // Start-up and what the window shows.
        {"EveryControlAtItsPlace", EveryControlAtItsPlace},
        {"EveryCaptionFits", EveryCaptionFits},
        {"EveryControlIsNamedAndTabGoesThroughOneMapThenTheOther",
         EveryControlIsNamedAndTabGoesThroughOneMapThenTheOther},
        {"AccessKeysPressTheButtons", AccessKeysPressTheButtons},
        {"LoadShowsTheGameSettings", LoadShowsTheGameSettings},
        {"MissingGameFileAtStartLeavesTheWindowUnloaded", MissingGameFileAtStartLeavesTheWindowUnloaded},
        {"OneClickTogglesOneZoomLevel", OneClickTogglesOneZoomLevel},
        // Saving.
        {"SaveWritesTheUsersChoices", SaveWritesTheUsersChoices},
        {"SecondSaveChangesNothingMore", SecondSaveChangesNothingMore},
        {"SaveWithoutTheDocumentsGameFolderStillWritesTheGame",
         SaveWithoutTheDocumentsGameFolderStillWritesTheGame},
        {"BlankZoomBoxKeepsItsStoredValue", BlankZoomBoxKeepsItsStoredValue},
        {"TheTitleMarksUnsavedChangesAndTellsASave", TheTitleMarksUnsavedChangesAndTellsASave},
        {"EnterSavesUnlessOnAnotherButton", EnterSavesUnlessOnAnotherButton},
        {"TheFocusComesBackAfterAQuestion", TheFocusComesBackAfterAQuestion},
        {"AFailedSaveKeepsTheUnsavedMark", AFailedSaveKeepsTheUnsavedMark},
        {"APartlySavedSettingNamesEachFile", APartlySavedSettingNamesEachFile},
        // Reloading.
        {"ReloadDropsUnsavedChanges", ReloadDropsUnsavedChanges},
        {"ReloadShowsFilesChangedMeanwhile", ReloadShowsFilesChangedMeanwhile},
        {"ReloadWithoutMapsCfgEndsWithTheMissingFileMessage",
         ReloadWithoutMapsCfgEndsWithTheMissingFileMessage},
    };
    sh3::testing::AddScenarioPerCase(scenarios, "SaveAsksFirstAboutAFileChangedOnDisk", kChangedOnDiskCases,
                                     SaveAsksFirstAboutAFileChangedOnDisk);
    sh3::testing::AddScenarioPerCase(scenarios, "ClosingAsksOnlyWithUnsavedChanges", kCloseCases,
                                     ClosingAsksOnlyWithUnsavedChanges);
    scenarios.push_back(
        {"TheFocusComesBackAfterTheNoOriginalCopyQuestion", TheFocusComesBackAfterTheNoOriginalCopyQuestion});
    // One scenario per row of the window's table that shows a setting.
    for (const BoundControl<HelmtuneControls>& row : sh3::testing::BoundRows(HelmtuneWindowTable()))
        scenarios.push_back({"BoundRowIsShownTakenAndShownAgain_" + row.control.name,
                             [row](HelmtuneWindowDriver& w) { BoundRowIsShownTakenAndShownAgain(w, row); }});
    return scenarios;
}

}  // namespace sh3::helmtune::testing
