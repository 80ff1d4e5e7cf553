// The editor's logic on real files in a temporary game folder, without Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#ifdef __linux__
#include <unistd.h>
#endif

#include "shared/core/language/message_catalogue.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/utf8_path.h"
#include "tubeload/core/loadout_editor.h"
#include "tubeload/tests/game_folder.h"
#include "tubeload/tests/tubeload_expected_files.h"
#include "tubeload/tests/tubeload_start_cases.h"

namespace sh3::tubeload {
namespace {

using sh3::testing::RecordingToolkit;
using testing::Edited;
using testing::GameFolder;
using testing::kBasicCfgText;
using testing::kCatalogue;
using testing::kSaved1939WithFalkeInBowTube1;
using testing::kSaved1940WithFalkeInBowTube1;
using testing::Lines;

// Loads a LoadoutEditor on files of its own: the two texts are written to a temporary game folder,
// the toolkit gets its command line, and Load() runs at the end of the constructor. Tests then act
// on `editor` and compare the file on disk and what the toolkit recorded. A test that must alter
// the folder before Load(), or needs another toolkit type, builds the three parts itself instead.
struct Editor {
    // The command line defaults to empty, which leaves hidden mode off; tests of typed counts pass
    // "Quiver".
    Editor(std::string_view catalogue, std::string_view basicCfg, std::string commandLine = "")
        : game(catalogue, basicCfg), editor(toolkit)
    {
        // Has to be set before Load(): the tests read HiddenMode() right after loading, and it
        // depends on this text.
        toolkit.commandLine = std::move(commandLine);
        loaded = editor.Load();
    }
    // Declared first, so that the files exist and AppFolder points at them before the editor is
    // built. Members die in reverse order, so the folder also outlives the editor.
    GameFolder game;
    RecordingToolkit toolkit;
    // Holds on to the toolkit it is built with, so `toolkit` must stay declared above it.
    LoadoutEditor editor;
    bool loaded = false;
};

// The slot keys in grid order: the bow blocks from the top, then the stern blocks. A key is the
// block's prefix, the year index and the slot index, so ForeTube01 is year 0, slot 1.
std::vector<std::string> SlotKeys(const LoadoutEditor& editor)
{
    std::vector<std::string> keys;
    for (const GridRow& row : editor.Grid())
        keys.push_back(row.slotKey);
    return keys;
}

// The chosen torpedo of each row as a position in Torpedoes(), not as the number stored in the
// file; -1 is a blank row. The two differ as soon as the catalogue's torpedo keys have a gap.
std::vector<int> Selections(const LoadoutEditor& editor)
{
    std::vector<int> selections;
    for (const GridRow& row : editor.Grid())
        selections.push_back(row.selection);
    return selections;
}

TEST(EditorStartUp, SelectsFirstSubmarineAndYearAndBuildsItsGrid)
{
    Editor e(kCatalogue, kBasicCfgText);
    ASSERT_TRUE(e.loaded);
    const LoadoutEditor& ed = e.editor;
    EXPECT_EQ(ed.BasicCfgPath(), e.game.dir.Logical() + "data\\Cfg\\basic.cfg");
    EXPECT_EQ(ed.CatalogPath(), e.game.dir.Logical() + "xref.ini");
    ASSERT_EQ(ed.Torpedoes().size(), 5u);
    EXPECT_EQ(ed.Torpedoes()[4].name, "Zaunkoenig");
    ASSERT_EQ(ed.Submarines().size(), 2u);
    EXPECT_EQ(ed.Submarines()[1].name, "Medium boat");
    // The catalogue names a boat under its Type followed by its Version: "10" is Type=1,
    // Version=0, which section 1 carries.
    EXPECT_EQ(ed.Submarines()[1].section, 1);
    EXPECT_EQ(ed.Submarines()[1].typeCode, 1);
    EXPECT_EQ(ed.SelectedSubmarine(), 0);
    EXPECT_EQ(ed.ShownPicture(), 0);
    EXPECT_EQ(ed.Years(), (std::vector<std::string>{"1939", "1940", "1941"}));
    EXPECT_EQ(ed.SelectedYear(), 0);
    // The counts come in block order, four for the bow and three for the stern: tubes, internal,
    // extra and external reserve, then stern tubes, internal and external reserve.
    EXPECT_EQ(ed.CountTexts(), (std::array<std::string, 7>{"2", "1", "0", "0", "1", "0", "1"}));
    EXPECT_EQ(SlotKeys(ed),
              (std::vector<std::string>{"ForeTube00", "ForeTube01", "ForeResIntern00", "AftTubes00",
                                        "AftResExtern00"}));
    // In row order the file holds 0, 1, 1, 2 and -1. The catalogue's keys run from 0 to 4 without
    // a gap, so here position and stored number are the same.
    EXPECT_EQ(Selections(ed), (std::vector<int>{0, 1, 1, 2, -1}));
    EXPECT_EQ(ed.TorpedoSelection(), 0);
    EXPECT_FALSE(ed.LoadoutChanged());
    EXPECT_FALSE(ed.HiddenMode());
    EXPECT_TRUE(e.toolkit.messages.empty());
    // Loading must not write: the file is still the same, byte for byte.
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);
}

TEST(EditorStartUp, ChoosingASubmarineShowsItsFirstYearAndPicture)
{
    Editor e(kCatalogue, kBasicCfgText);
    // Moves off the first year so that the 0 expected below proves a reset. With year 0 still
    // selected, a submarine change that kept the old index would go unnoticed.
    e.editor.ChooseYear(2);
    e.editor.ChooseSubmarine(1);
    EXPECT_EQ(e.editor.ShownPicture(), 1);
    EXPECT_EQ(e.editor.Years(), std::vector<std::string>{"1942"});
    EXPECT_EQ(e.editor.SelectedYear(), 0);
    // Missing count keys show "x" and give no rows.
    EXPECT_EQ(e.editor.CountTexts(), (std::array<std::string, 7>{"0", "x", "x", "x", "1", "x", "x"}));
    EXPECT_EQ(SlotKeys(e.editor), std::vector<std::string>{"AftTubes00"});
    EXPECT_EQ(Selections(e.editor), std::vector<int>{4});
}

// Pictures go by type code. With no picture for the new type the window keeps the one it has,
// rather than going blank or back to the first.
TEST(EditorStartUp, ATypeWithoutPictureKeepsTheShownPicture)
{
    // Section 2 has no "Type" (key "x0", type code -1), section 3 type 7.
    const std::string basic =
        kBasicCfgText + Lines({"[SUBMARINE_AMMO2]", "Version=0", "[SUBMARINE_AMMO3]", "Type=7", "Version=0"});
    // The replacement text holds line breaks of its own, so one line becomes three. The new
    // entries match sections 2 and 3 through the keys "x0" and "70".
    const std::string catalogue =
        Edited(kCatalogue, "10=Medium boat", "10=Medium boat\r\nx0=No type\r\n70=Type seven");
    Editor e(catalogue, basic);
    ASSERT_EQ(e.editor.Submarines().size(), 4u);
    EXPECT_EQ(e.editor.Submarines()[2].typeCode, -1);
    EXPECT_EQ(e.editor.Submarines()[3].typeCode, 7);
    // Shows picture 1 first. Starting from picture 0, a kept picture could not be told from a fall
    // back to 0.
    e.editor.ChooseSubmarine(1);
    e.editor.ChooseSubmarine(2);
    EXPECT_EQ(e.editor.ShownPicture(), 1);
    e.editor.ChooseSubmarine(3);
    EXPECT_EQ(e.editor.ShownPicture(), 1);
    // Section 3 has no count keys, which still leaves it choosable; its counts read "x".
    EXPECT_EQ(e.editor.CountTexts()[kForeTubes], "x");
}

// Each case names the file to remove and the message and title that must follow.
class EditorStartFailureTest : public ::testing::TestWithParam<testing::StartFailure> { };

// A missing catalogue ends the start before any game file is read; a
// missing basic.cfg ends it too.
TEST_P(EditorStartFailureTest, EndsWithTheStopMessage)
{
    const testing::StartFailure& c = GetParam();
    GameFolder game(kCatalogue, kBasicCfgText);
    // The file goes after GameFolder has written it and before Load() looks for it. The Editor
    // struct leaves no room for this step, as it loads in its constructor.
    std::filesystem::remove(game.dir.Host(c.removed));
    RecordingToolkit toolkit;
    LoadoutEditor editor(toolkit);
    EXPECT_FALSE(editor.Load());
    // One message is expected; the entry is indexed below, so any other number has to stop the
    // test here.
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text, c.message(sh3::testing::Utf8Of(game.dir.Host(c.removed))));
    EXPECT_EQ(toolkit.messages[0].title, c.title);
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::Ok);
    // The toolkit records the order to end, so the test can go on and check the exit status and
    // the empty list.
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_TRUE(editor.Submarines().empty());
}

// The lambda makes each case's name part of the test's name, so the names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, EditorStartFailureTest, ::testing::ValuesIn(testing::kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The layout example: counts 4, 2, 0, 1 (bow) and 1, 1, 0 (stern).
TEST(EditorGrid, PlacesBowAndSternRowsFromTheCounts)
{
    // Seven bow rows against two stern rows: the columns differ in length, which shows that the
    // taller one sets the window's height. ForeResExtra=0 also checks that an empty block leaves
    // no gap between its neighbours.
    const std::string basic = Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=4", "AftTubes=1",
                                     "ForeResIntern=2", "ForeResExtra=0", "ForeResExtern=1", "AftResIntern=1",
                                     "AftResExtern=0", "NbYears=1", "Year0=1939"});
    Editor e(kCatalogue, basic);
    // A copy of the row's visible fields, so that one comparison covers caption, places and key
    // together.
    struct Row {
        std::string caption;
        int left, top, listLeft, listTop;
        std::string key;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    for (const GridRow& r : e.editor.Grid())
        rows.push_back({r.caption, r.captionLeft, r.captionTop, r.listLeft, r.listTop, r.slotKey});
    // Rows are 300 apart from 2000 down, and each list sits 40 above its caption and 1005 to its
    // right. Both columns start at the same top. The caption's number starts again at 1 in each
    // block, while the slot index in the key starts at 0.
    const std::vector<Row> expected = {
        {"Fore Tube 1:", 50, 2000, 1055, 1960, "ForeTube00"},
        {"Fore Tube 2:", 50, 2300, 1055, 2260, "ForeTube01"},
        {"Fore Tube 3:", 50, 2600, 1055, 2560, "ForeTube02"},
        {"Fore Tube 4:", 50, 2900, 1055, 2860, "ForeTube03"},
        {"Fore Res 1:", 50, 3200, 1055, 3160, "ForeResIntern00"},
        {"Fore Res 2:", 50, 3500, 1055, 3460, "ForeResIntern01"},
        {"Fore Extern 1:", 50, 3800, 1055, 3760, "ForeResExtern00"},
        {"Aft Tube 1:", 3150, 2000, 4155, 1960, "AftTubes00"},
        {"Aft Res 1:", 3150, 2300, 4155, 2260, "AftResIntern00"},
    };
    // EXPECT rather than ASSERT: with a wrong number of rows the loop still reports which rows
    // differ, and its double bound keeps both indexes in range.
    EXPECT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size() && i < expected.size(); ++i)
        EXPECT_TRUE(rows[i] == expected[i])
            << "row " << i + 1 << ": " << rows[i].caption << " " << rows[i].top << " " << rows[i].key;
    // The height is 2000 plus 300 for each row of the taller column and for two more: 2000 + (7 +
    // 2) * 300 = 4700.
    EXPECT_EQ(e.editor.WindowHeight(), 4700);
}

// Follows stored texts to list positions. The names A, B and D take positions 0, 1 and 2, so the
// stored 3 selects position 2. "x", an empty value and 0.5 read as number 0 and select A. 2 and
// 70000 name no torpedo and stay blank, as do -1 and the eighth tube, which has no key.
TEST(EditorGrid, SlotValuesSelectTorpedoesByTheirKeyNumbers)
{
    // Torpedo key 2 is missing: the name under key 3 is the third entry.
    const std::string catalogue = Lines({"[Torpedos]", "0=A", "1=B", "3=D", "[SubVersions]", "00=Boat"});
    const std::string basic = Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=8", "NbYears=1",
                                     "Year0=1939", "ForeTube00=3", "ForeTube01=2", "ForeTube02=-1",
                                     "ForeTube03=x", "ForeTube04=", "ForeTube05=0.5", "ForeTube06=70000"});
    Editor e(catalogue, basic);
    EXPECT_EQ(Selections(e.editor), (std::vector<int>{2, -1, -1, 0, 0, 0, -1, -1}));
    // Blank rows are of two kinds. A number without a name keeps its text, so that a save can put
    // it back; -1 and an absent key keep nothing.
    std::vector<std::optional<std::string>> kept;
    for (const GridRow& row : e.editor.Grid())
        kept.push_back(row.keptValue);
    EXPECT_EQ(kept,
              (std::vector<std::optional<std::string>>{std::nullopt, "2", std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt, "70000", std::nullopt}));
    // Eight bow rows and the two extra row heights: 5000.
    EXPECT_EQ(e.editor.WindowHeight(), 2000 + 10 * 300);
}

TEST(EditorGrid, NoRowsForMissingOrZeroCounts)
{
    // The section has a year but none of the seven count keys, so it is the counts, not the years,
    // that leave the grid empty.
    Editor e(kCatalogue, Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "NbYears=1", "Year0=1939"}));
    EXPECT_TRUE(e.editor.Grid().empty());
    // With no rows the two extra row heights remain: 2000 + 2 * 300.
    EXPECT_EQ(e.editor.WindowHeight(), 2600);
    EXPECT_EQ(e.editor.CountTexts()[kForeTubes], "x");
}

// Walks the unsaved mark through each action that sets or clears it, on one editor; each step
// starts from the state the one before it left.
TEST(EditorGrid, LoadoutChangedFollowsGridChoicesOnly)
{
    Editor e(kCatalogue, kBasicCfgText);
    LoadoutEditor& ed = e.editor;
    ed.ChooseChangeAllTorpedo(3);
    EXPECT_FALSE(ed.LoadoutChanged()) << "the template list is no slot";
    ed.ChooseSlotTorpedo(1, 4);
    EXPECT_TRUE(ed.LoadoutChanged());
    ed.ChooseYear(1);
    EXPECT_FALSE(ed.LoadoutChanged()) << "a new grid is unchanged";
    // The Change All choice made above was 3; building another year's grid puts it back to the
    // first torpedo.
    EXPECT_EQ(ed.TorpedoSelection(), 0);
    ed.ShowDefaults();
    // Defaults count as unsaved at once, since they come from the catalogue and the game file does
    // not hold them yet.
    EXPECT_TRUE(ed.LoadoutChanged());
    ed.SaveShownYear();
    EXPECT_FALSE(ed.LoadoutChanged());
    ed.ChooseChangeAllTorpedo(2);
    ed.ChangeAll();
    EXPECT_TRUE(ed.LoadoutChanged());
}

// The Change All torpedo is no slot's: choosing it changes no loadout; a
// slot's torpedo leaves the Change All choice as it was.
TEST(EditorGrid, ChangeAllTorpedoAndSlotTorpedoAreApart)
{
    Editor e(kCatalogue, kBasicCfgText);
    LoadoutEditor& ed = e.editor;
    // Row 1 is indexed below, so the test must stop here if the grid is too short.
    ASSERT_GE(ed.Grid().size(), 2u);
    // 3 here and 4 for the slot: with two different values a mix-up in either direction shows.
    ed.ChooseChangeAllTorpedo(3);
    EXPECT_EQ(ed.TorpedoSelection(), 3);
    EXPECT_FALSE(ed.LoadoutChanged());
    ed.ChooseSlotTorpedo(1, 4);
    EXPECT_EQ(ed.Grid()[1].selection, 4);
    EXPECT_EQ(ed.TorpedoSelection(), 3);
    EXPECT_TRUE(ed.LoadoutChanged());
}

// One save: the file before, the choices made and the whole file expected after it. Comparing the
// whole file also catches changes outside the saved year.
struct SaveCase {
    const char* name;
    std::string before;
    int year;      // year chosen before the save
    int row;       // grid row to change, from 1 (cboTube_<row>); 0 for none
    int position;  // torpedo chosen for it
    std::string after;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct. It must stay in the type's namespace.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveYearTest : public ::testing::TestWithParam<SaveCase> { };

TEST_P(SaveYearTest, WritesTheShownYearAndCleansUpReserveSlots)
{
    const SaveCase& c = GetParam();
    Editor e(kCatalogue, c.before);
    // The year comes first: choosing one builds a new grid, and a torpedo chosen earlier would
    // belong to the old year.
    e.editor.ChooseYear(c.year);
    // The case counts rows from 1 and the editor from 0; row 0 means that the shown loadout is
    // saved as it was read.
    if (c.row > 0)
        e.editor.ChooseSlotTorpedo(c.row - 1, c.position);
    e.editor.SaveShownYear();
    EXPECT_EQ(e.game.BasicCfg(), c.after);
    // One beep for each year written, so a single save gives one.
    EXPECT_EQ(e.toolkit.beeps, 1);
    EXPECT_FALSE(e.editor.LoadoutChanged());
}

// Positions and stored numbers agree in these cases because kCatalogue numbers its torpedoes 0 to
// 4 without a gap. The test with the catalogue gap covers the conversion.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveYearTest,
    ::testing::Values(
        // Year 1: the changed tube is written, the reserve slot beyond the
        // count (ForeResIntern11) is deleted, nothing else changes.
        SaveCase{"ChangedSlot", kBasicCfgText, 1, 1, 3, kSaved1940WithFalkeInBowTube1},
        // Year 0 unchanged: the empty stern reserve slot loses its key; a
        // number that names no torpedo is kept as it was.
        SaveCase{"EmptyAndUnknownSlots", Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=7"), 0, 0, 0,
                 Edited(Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=7"), "AftResExtern00=-1", "")},
        // A number beyond the 16-bit range names no torpedo either: the slot
        // shows blank and keeps its stored text.
        SaveCase{"HugeNumber", Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=" + std::string(400, '9')),
                 0, 0, 0,
                 Edited(Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=" + std::string(400, '9')),
                        "AftResExtern00=-1", "")},
        // Choosing a torpedo for the unknown slot replaces its number.
        SaveCase{"UnknownSlotChosen", Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=7"), 0, 2, 4,
                 Edited(Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=4"), "AftResExtern00=-1", "")}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed counts are written along with the loadout, but slots change for the shown year alone:
// ForeResIntern00 goes, while ForeResIntern10 and ForeResIntern11 of year 1 stay although the
// count key is gone.
TEST(EditorSave, HiddenModeWritesTheTypedCounts)
{
    Editor e(kCatalogue, kBasicCfgText, "Quiver");
    ASSERT_TRUE(e.editor.HiddenMode());
    // One count is emptied and one raised, which covers both the deleted key and the rewritten
    // one.
    e.editor.TypeCount(kForeReserve, "");
    e.editor.TypeCount(kAftExternal, "5");
    e.editor.SaveShownYear();
    // The emptied count deletes its key and, read as 0, every slot of
    // that block in the year.
    std::string expected = Edited(kBasicCfgText, "ForeResIntern=1", "");
    // Edited matches whole lines, so "AftResExtern=1" cannot hit a slot key such as
    // AftResExtern00.
    expected = Edited(expected, "AftResExtern=1", "AftResExtern=5");
    expected = Edited(expected, "ForeResIntern00=1", "");
    // The raised count gives this slot no torpedo: it is still blank, so its key goes as in a
    // normal save.
    expected = Edited(expected, "AftResExtern00=-1", "");
    EXPECT_EQ(e.game.BasicCfg(), expected);

    // The typed count shapes the next build.
    e.editor.ChooseYear(1);
    // Two bow tubes, no bow reserve, one stern tube and the five external slots just typed: eight
    // rows.
    EXPECT_EQ(e.editor.Grid().size(), 2u + 0u + 1u + 5u);
}

// Saves made while the window speaks another language: what they write is
// the game's own text, the same bytes as English.
std::string BasicCfgSavedIn(const std::string& language)
{
    // Stands before the editor so that the language is already in force while it loads, and ends
    // with the function, which leaves the next run free to set its own.
    const sh3::testing::LanguageScope scope(language);
    Editor e(kCatalogue, kBasicCfgText, "Quiver");
    // Hidden mode, from "Quiver" above, is what lets this count be typed and written.
    e.editor.TypeCount(kAftExternal, "2");
    e.editor.ChooseSlotTorpedo(0, 2);
    e.editor.SaveShownYear();
    // The loadout was saved just before, so this change of year asks nothing and adds no message
    // to the count below.
    e.editor.ChooseYear(1);
    e.editor.ChooseSlotTorpedo(1, 3);
    // Answers are queued before the call that asks, because the question is put and answered
    // inside it.
    e.toolkit.answers.push_back(sh3::MsgAnswer::Ok);
    e.editor.SaveToAllYears();
    e.editor.ShowDefaults();
    e.editor.SaveShownYear();
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(e.toolkit.messages.size(), 1u) << "only the question of Save to ALL years";
    return e.game.BasicCfg();
}

class EditorSaveInEveryLanguage : public ::testing::TestWithParam<std::string> { };

// Whatever the messages say in the chosen language, section names, keys and numbers in the file
// must come out the same.
TEST_P(EditorSaveInEveryLanguage, LeavesTheBytesOfEnglish)
{
    const std::string english = BasicCfgSavedIn("");
    // Makes sure that the series changed the file at all; otherwise two untouched files would
    // compare equal and prove nothing.
    ASSERT_NE(english, kBasicCfgText);
    EXPECT_EQ(BasicCfgSavedIn(GetParam()), english);
}

// Takes the languages from the catalogue, so a language added there is tested without a change
// here. The parameter itself serves as the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, EditorSaveInEveryLanguage,
                         ::testing::ValuesIn(sh3::CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

// The lower-case "quiver" is not the word: the comparison minds case. The typed 9 is then ignored,
// so the count still shows 1 and its key keeps its value.
TEST(EditorSave, CountsAreNotTypedOrWrittenInNormalMode)
{
    Editor e(kCatalogue, kBasicCfgText, "quiver");
    EXPECT_FALSE(e.editor.HiddenMode());
    e.editor.TypeCount(kForeReserve, "9");
    EXPECT_EQ(e.editor.CountTexts()[kForeReserve], "1");
    e.editor.SaveShownYear();
    // Even an unchanged loadout loses the key of its blank external reserve slot when saved; that
    // is the one difference.
    EXPECT_EQ(e.game.BasicCfg(), Edited(kBasicCfgText, "AftResExtern00=-1", ""));
}

// Each case gives the shown year, the slot changed in it, the answer to the question and the file
// that must result.
class SaveToAllYearsTest : public ::testing::TestWithParam<testing::SaveAllCase> { };

TEST_P(SaveToAllYearsTest, WritesEveryYearAfterConfirmation)
{
    const testing::SaveAllCase& c = GetParam();
    Editor e(kCatalogue, kBasicCfgText);
    e.editor.ChooseYear(c.year);
    e.editor.ChooseSlotTorpedo(c.row - 1, c.position);
    // Queued ahead of the save, which asks once before it writes; a refusal has to leave the file
    // as it was.
    e.toolkit.answers.push_back(c.answer);
    e.editor.SaveToAllYears();
    ASSERT_EQ(e.toolkit.messages.size(), 1u);
    EXPECT_EQ(e.toolkit.messages[0].text, kOverwriteAllYearsQuestion);
    EXPECT_EQ(e.toolkit.messages[0].title, kOverwriteAllYearsTitle);
    EXPECT_EQ(e.toolkit.messages[0].icon, sh3::MsgIcon::Question);
    EXPECT_EQ(e.toolkit.messages[0].buttons, sh3::MsgButtons::OkCancel);
    EXPECT_EQ(e.game.BasicCfg(), c.after);
    const bool saved = c.answer == sh3::MsgAnswer::Ok;
    // The game file lists three years and each written year beeps once; a refused save makes no
    // sound.
    EXPECT_EQ(e.toolkit.beeps, saved ? 3 : 0);
    // A refused save keeps the loadout marked as unsaved, so the user's choice is not lost without
    // notice.
    EXPECT_EQ(e.editor.LoadoutChanged(), !saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveToAllYearsTest, ::testing::ValuesIn(testing::kSaveAllCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSave, DefaultAllThenSaveChangesOnlyTheFirstYear)
{
    Editor e(kCatalogue, kBasicCfgText);
    // Starts from the last year, so that the 0 expected below shows that the defaults select their
    // own first year.
    e.editor.ChooseYear(2);
    e.editor.ShowDefaults();
    EXPECT_EQ(e.editor.Years(), (std::vector<std::string>{"Default 39", "Default 40"}));
    EXPECT_EQ(e.editor.SelectedYear(), 0);
    // Four rows where the file's grid had five: the catalogue's section has AftResExtern=0. Its
    // first year stores 3 in each of the four slots.
    EXPECT_EQ(Selections(e.editor), (std::vector<int>{3, 3, 3, 3}));
    EXPECT_TRUE(e.editor.LoadoutChanged());
    // Showing the defaults changes the window, not the file; that takes the save below.
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);

    e.editor.SaveShownYear();
    EXPECT_EQ(e.game.BasicCfg(), testing::kSavedDefaultsInto1939);
}

TEST(EditorSave, ChangeAllSetsEveryGridListAndWritesNothing)
{
    // Tube 2 starts with a number that names no torpedo, so one row has a kept text that Change
    // All must clear.
    Editor e(kCatalogue, Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=7"));
    e.editor.ChooseChangeAllTorpedo(2);
    e.editor.ChangeAll();
    EXPECT_EQ(Selections(e.editor), (std::vector<int>{2, 2, 2, 2, 2}));
    // A kept text left behind would stand against the new choice: the row would show torpedo 2
    // while still holding the old 7 for the save.
    for (const GridRow& row : e.editor.Grid())
        EXPECT_FALSE(row.keptValue) << row.slotKey;
    EXPECT_TRUE(e.editor.LoadoutChanged());
    EXPECT_EQ(e.game.BasicCfg(), Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=7"));
}

// Section 2 is named, section 1 is not: the second entry is section 2.
TEST(EditorSave, AnEntryKeepsItsOwnSectionAcrossACatalogueGap)
{
    // Two gaps at once: no name for section 1's boat and no torpedo number 2. List positions then
    // match neither the section numbers nor the torpedo keys.
    const std::string catalogue =
        Lines({"[Torpedos]", "0=A", "1=B", "3=D", "[SubVersions]", "00=First", "20=Third"});
    const std::string basic =
        Lines({"[SUBMARINE_AMMO0]", "Type=0",       "Version=0",         "ForeTubes=1",  "NbYears=1",
               "Year0=1939",        "ForeTube00=0", "[SUBMARINE_AMMO1]", "Type=1",       "Version=0",
               "ForeTubes=2",       "NbYears=1",    "Year0=1940",        "ForeTube00=1", "ForeTube01=1",
               "[SUBMARINE_AMMO2]", "Type=2",       "Version=0",         "ForeTubes=2",  "NbYears=1",
               "Year0=1941",        "ForeTube00=3", "ForeTube01=2"});
    Editor e(catalogue, basic);
    ASSERT_EQ(e.editor.Submarines().size(), 2u);
    e.editor.ChooseSubmarine(1);
    EXPECT_EQ(e.editor.Years(), std::vector<std::string>{"1941"});
    // The stored 3 is the third name, position 2; the stored 2 has no name and leaves the second
    // tube blank.
    EXPECT_EQ(Selections(e.editor), (std::vector<int>{2, -1}));
    e.editor.ChooseSlotTorpedo(0, 1);
    e.editor.SaveShownYear();
    // ForeTube00 occurs in all three sections. Only section 2's line may change, and the unnamed 2
    // in ForeTube01 must survive the save.
    EXPECT_EQ(e.game.BasicCfg(), Edited(basic, "ForeTube00=3", "ForeTube00=1"));
    e.editor.ChooseSlotTorpedo(0, 2);
    e.editor.SaveShownYear();
    EXPECT_EQ(e.game.BasicCfg(), basic) << "the third name is torpedo number 3";
}

// The section has a count but no year list. Slot keys need a year index, so ForeTubes=3 gives no
// rows, and the saves have no year to write to.
TEST(EditorSave, ASectionWithoutYearsLeavesNothingToSave)
{
    const std::string basic =
        kBasicCfgText + Lines({"[SUBMARINE_AMMO2]", "Type=2", "Version=0", "ForeTubes=3"});
    const std::string catalogue = Edited(kCatalogue, "10=Medium boat", "10=Medium boat\r\n20=Big boat");
    Editor e(catalogue, basic);
    ASSERT_EQ(e.editor.Submarines().size(), 3u);
    e.editor.ChooseSubmarine(2);
    EXPECT_TRUE(e.editor.Years().empty());
    EXPECT_EQ(e.editor.SelectedYear(), -1);
    EXPECT_TRUE(e.editor.Grid().empty());
    // These calls must end quietly without a selected year; the unchanged file and the silence
    // below cover them together.
    e.editor.SaveShownYear();
    e.editor.ChangeAll();
    e.editor.SaveToAllYears();
    e.editor.ShowDefaults();  // the catalogue has no section 2 either
    e.editor.SaveShownYear();
    EXPECT_EQ(e.game.BasicCfg(), basic);
    EXPECT_EQ(e.toolkit.beeps, 0);
    // The window stays usable.
    e.editor.ChooseSubmarine(0);
    EXPECT_EQ(e.editor.Grid().size(), 5u);
}

TEST(EditorSave, NoSubmarineLeavesNothingToSave)
{
    // This catalogue has no boat names, so the list is empty although the game file holds two
    // sections.
    Editor e(Lines({"[Torpedos]", "0=A"}), kBasicCfgText);
    EXPECT_TRUE(e.editor.Submarines().empty());
    EXPECT_EQ(e.editor.SelectedSubmarine(), -1);
    // "0", not "x": the "x" stands for a key absent from a chosen section, and here no section is
    // chosen.
    EXPECT_EQ(e.editor.CountTexts()[kForeTubes], "0");
    e.editor.SaveShownYear();
    e.editor.SaveToAllYears();
    e.editor.ShowDefaults();
    e.editor.ChangeAll();
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);
    EXPECT_EQ(e.toolkit.beeps, 0);
}

// Twelve years: "AftResIntern110" is year 11 slot 0 and also year 1
// slot 10, "AftResIntern112" year 11 slot 2 and year 1 slot 12.
TEST(EditorSave, SavingAYearNeverTouchesAnotherYearsSlots)
{
    // Year and slot are joined without a separator, so a key with three digits can be read in two
    // ways. Two slots and twelve years make both readings possible, and the counts decide which
    // one is a real slot.
    std::vector<std::string> lines = {"[SUBMARINE_AMMO0]", "Type=0",          "Version=0",
                                      "ForeTubes=0",       "AftTubes=0",      "ForeResIntern=0",
                                      "ForeResExtra=0",    "ForeResExtern=0", "AftResIntern=2",
                                      "AftResExtern=0",    "NbYears=12"};
    for (int y = 0; y < 12; ++y)
        lines.push_back("Year" + std::to_string(y) + "=" + std::to_string(1940 + y));
    // 10 and 11 are year 1's slots, 110 and 111 year 11's. 112 and 119 would be slots 2 and 9 of
    // year 11 or 12 and 19 of year 1, all beyond the count of 2.
    for (const char* slot : {"AftResIntern10=1", "AftResIntern11=1", "AftResIntern110=3", "AftResIntern111=3",
                             "AftResIntern112=9", "AftResIntern119=9"})
        lines.push_back(slot);
    std::string basic;
    for (const auto& l : lines)
        basic += l + "\r\n";

    Editor e(kCatalogue, basic);
    e.editor.ChooseYear(1);
    e.editor.ChooseChangeAllTorpedo(2);
    e.editor.ChangeAll();
    // The clean-up after year 1 looks at keys beyond its count, and 110 and 111 look like its
    // slots 10 and 11. They have to be recognised as year 11's.
    e.editor.SaveShownYear();
    // Year 11's two slots stay; keys that are nobody's slot go.
    std::string expected = Edited(basic, "AftResIntern10=1", "AftResIntern10=2");
    expected = Edited(expected, "AftResIntern11=1", "AftResIntern11=2");
    expected = Edited(expected, "AftResIntern112=9", "");
    expected = Edited(expected, "AftResIntern119=9", "");
    EXPECT_EQ(e.game.BasicCfg(), expected);

    // Saving year 11 writes its own slots only; year 1 has no slot 10.
    e.editor.ChooseYear(11);
    e.editor.ChooseChangeAllTorpedo(4);
    e.editor.ChangeAll();
    e.editor.SaveShownYear();
    expected = Edited(expected, "AftResIntern110=3", "AftResIntern110=4");
    expected = Edited(expected, "AftResIntern111=3", "AftResIntern111=4");
    EXPECT_EQ(e.game.BasicCfg(), expected);
}

// Here both readings of a key are real slots: with 13 tubes in 12 years, ForeTube112 is within the
// count for year 1 and for year 11. Saving year 1 must then leave the key alone.
TEST(EditorSave, AGridKeySharedWithAnotherYearsTubeIsLeftAlone)
{
    std::string basic = Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=13", "NbYears=12"});
    for (int y = 0; y < 12; ++y)
        basic += "Year" + std::to_string(y) + "=" + std::to_string(1940 + y) + "\r\n";
    basic += "ForeTube112=1\r\n";  // year 11 tube 3, and year 1 tube 13
    Editor e(kCatalogue, basic);
    e.editor.ChooseYear(1);
    // Row 13 of year 1 shows the shared key's value, although a save of year 1 does not write it.
    EXPECT_EQ(e.editor.Grid()[12].selection, 1);
    e.editor.ChooseChangeAllTorpedo(4);
    e.editor.ChangeAll();
    e.editor.SaveShownYear();
    const std::string file = e.game.BasicCfg();
    // Year 11's value stays 1 although the row showed 4 when it was saved.
    EXPECT_NE(file.find("ForeTube112=1\r\n"), std::string::npos);
    // The first and last slots with one digit, 0 and 9, have keys of their own and take the new
    // torpedo.
    EXPECT_NE(file.find("ForeTube10=4\r\n"), std::string::npos);
    EXPECT_NE(file.find("ForeTube19=4\r\n"), std::string::npos);
    // Tubes 11 and 12 of year 1 share their keys with year 11's tubes 1 and 2.
    EXPECT_EQ(file.find("ForeTube110="), std::string::npos);
}

// A slot stored with an empty value reads as torpedo number 0; where the
// catalogue names none, the slot shows blank and a save keeps the key as
// it is, present and empty.
TEST(EditorSave, APresentEmptySlotStaysPresent)
{
    // Without a torpedo number 0 an empty value has no name to select. With "0=..." in the
    // catalogue the same value would select that entry.
    const std::string catalogue = Lines({"[Torpedos]", "1=B", "2=C", "[SubVersions]", "00=Boat"});
    const std::string basic = Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2", "NbYears=1",
                                     "Year0=1939", "ForeTube00=", "ForeTube01=1"});
    Editor e(catalogue, basic);
    EXPECT_EQ(Selections(e.editor), (std::vector<int>{-1, 0}));
    e.editor.ChooseSlotTorpedo(1, 1);
    e.editor.SaveShownYear();
    // The changed neighbour is written as 2, the key of the second name, while "ForeTube00=" keeps
    // its line.
    EXPECT_EQ(e.game.BasicCfg(), Edited(basic, "ForeTube01=1", "ForeTube01=2"));
    EXPECT_EQ(e.toolkit.beeps, 1);
}

// A section of `years` years in which every slot of every year is stored.
std::string SectionWithEveryYear(int years, int foreReserve, std::vector<std::string>* slotLines = nullptr,
                                 int keepFromYear = 0, int skipYear = -1)
{
    std::string text = Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2", "AftTubes=1"});
    text += "ForeResIntern=" + std::to_string(foreReserve) + "\r\n";
    text += Lines({"ForeResExtra=0", "ForeResExtern=0", "AftResIntern=2", "AftResExtern=0"});
    text += "NbYears=" + std::to_string(years) + "\r\n";
    for (int y = 0; y < years; ++y)
        text += "Year" + std::to_string(y) + "=" + std::to_string(1939 + y) + "\r\n";
    // These counts must match the count keys written above; a slot beyond its count could be taken
    // for a leftover and deleted by a save.
    const std::pair<const char*, int> blocks[] = {
        {"ForeTube", 2}, {"AftTubes", 1}, {"ForeResIntern", foreReserve}, {"AftResIntern", 2}};
    for (int y = 0; y < years; ++y)
        for (const auto& [prefix, count] : blocks)
            for (int s = 0; s < count; ++s) {
                // The remainder keeps the number within 0 to 4, which the test's catalogue names.
                // The callers use at most six slots in a block, so slot indexes have one digit and
                // no key is written twice.
                const std::string line = SlotKey(prefix, y, s) + "=" + std::to_string((y + s) % 5);
                text += line + "\r\n";
                if (slotLines && y >= keepFromYear && y != skipYear)
                    slotLines->push_back(line);
            }
    return text;
}

// The shape of the catalogue's section, the kind of save, and which of the file's years must come
// through it untouched.
struct CatalogueShapeCase {
    const char* name;
    int catalogueYears;
    int catalogueForeReserve;
    bool saveAllYears;  // else: choose year 1, change bow tube 1, "Save"
    int firstKeptYear;  // the years from here on keep every slot
    int savedYear;      // a year before that which is saved, or -1
};

void PrintTo(const CatalogueShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultAllWithAnotherShape : public ::testing::TestWithParam<CatalogueShapeCase> { };

// "Default All" shows the catalogue's year list and counts; where they are
// smaller than the game file's, a save must still leave every slot of the
// file's other years (year 11's slot 2 shares its key with year 1's slot 12).
TEST_P(DefaultAllWithAnotherShape, SavingKeepsEveryOtherYearOfTheFile)
{
    const CatalogueShapeCase& c = GetParam();
    std::vector<std::string> kept;
    // Thirteen years of eleven slots each: two bow tubes, a stern tube, six bow and two stern
    // reserve slots. `kept` gets the lines of the years that the save must not touch.
    const std::string basic = SectionWithEveryYear(13, 6, &kept, c.firstKeptYear, c.savedYear);
    const std::string catalogue =
        Lines({"[Torpedos]", "0=A", "1=B", "2=C", "3=D", "4=E", "[SubVersions]", "00=Boat"}) +
        SectionWithEveryYear(c.catalogueYears, c.catalogueForeReserve);
    Editor e(catalogue, basic);
    e.editor.ShowDefaults();
    // Confirms that the window shows the catalogue's year list before the save, since the case
    // rests on that difference.
    ASSERT_EQ(static_cast<int>(e.editor.Years().size()), c.catalogueYears);
    if (c.saveAllYears) {
        e.editor.SaveToAllYears();
    } else {
        // The defaults shown are dropped for the file's year 1.
        e.toolkit.answers.push_back(MsgAnswer::Discard);
        e.editor.ChooseYear(1);
        e.editor.ChooseSlotTorpedo(0, 4);
        e.editor.SaveShownYear();
    }
    const std::string file = e.game.BasicCfg();
    // The line breaks on both sides make this a match of the whole line, so no longer key or value
    // can stand in for it.
    for (const std::string& line : kept)
        EXPECT_NE(file.find("\r\n" + line + "\r\n"), std::string::npos) << line;
}

// FewerYears saves five years and checks years 5 to 12, 8 * 11 = 88 lines. SmallerReserve saves
// year 1 and checks the other twelve, 132 lines, with a catalogue reserve of 2 against the file's
// 6.
INSTANTIATE_TEST_SUITE_P(Catalogues, DefaultAllWithAnotherShape,
                         ::testing::Values(CatalogueShapeCase{"FewerYears", 5, 6, true, 5, -1},
                                           CatalogueShapeCase{"SmallerReserve", 13, 2, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Save to ALL years": each year is on disk when its beep sounds.
TEST(EditorSave, EachYearIsOnDiskBeforeItsBeep)
{
    // Takes a copy of the file at the moment of each beep. Looking only after the save could not
    // tell the order of writing and beeping.
    struct DiskAtBeep : RecordingToolkit {
        void Beep() override
        {
            // Keeps the recording toolkit's own handling of the beep in force.
            RecordingToolkit::Beep();
            files.push_back(game->BasicCfg());
        }
        // Not owned, and read in Beep(), so it must be set before anything can beep.
        const GameFolder* game = nullptr;
        std::vector<std::string> files;
    };
    GameFolder game(kCatalogue, kBasicCfgText);
    DiskAtBeep toolkit;
    toolkit.game = &game;
    LoadoutEditor editor(toolkit);
    ASSERT_TRUE(editor.Load());
    editor.ChooseSlotTorpedo(0, 4);
    editor.SaveToAllYears();
    // The copies are indexed by year below, so there must be exactly one for each of the three
    // years.
    ASSERT_EQ(toolkit.files.size(), 3u);
    for (int year = 0; year < 3; ++year) {
        SCOPED_TRACE(year);
        for (int y = 0; y < 3; ++y) {
            // Copy 0 has the new torpedo in year 0 alone, copy 1 in years 0 and 1, copy 2 in all
            // three. No first bow tube holds 4 at the start, so a match can only come from this
            // save.
            const bool saved = y <= year;
            const std::string line = "\r\nForeTube" + std::to_string(y) + "0=4\r\n";
            EXPECT_EQ(toolkit.files[year].find(line) != std::string::npos, saved) << line;
        }
    }
}

class EditorCloseTest : public ::testing::TestWithParam<testing::CloseCase> { };

TEST_P(EditorCloseTest, AsksOnlyWithAnUnsavedLoadout)
{
    const testing::CloseCase& c = GetParam();
    Editor e(kCatalogue, kBasicCfgText);
    e.editor.ChooseYear(1);
    if (c.change)
        e.editor.ChooseSlotTorpedo(0, 3);
    // An answer is queued only where a question is due; a case without one must close without any
    // message.
    if (c.answer)
        e.toolkit.answers.push_back(*c.answer);
    EXPECT_EQ(e.editor.QueryClose(), c.closes);
    if (c.answer) {
        ASSERT_EQ(e.toolkit.messages.size(), 1u);
        // No target year is given because the program is closing; a change of year passes the name
        // of the year to be shown.
        EXPECT_EQ(e.toolkit.messages[0].text, SaveShownLoadoutQuestion("Small boat", "1940", std::nullopt));
        EXPECT_EQ(e.toolkit.messages[0].title, "Tubeload");
        EXPECT_EQ(e.toolkit.messages[0].icon, sh3::MsgIcon::Question);
        EXPECT_EQ(e.toolkit.messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(e.toolkit.messages.empty());
    }
    EXPECT_EQ(e.game.BasicCfg(), c.saved ? kSaved1940WithFalkeInBowTube1 : kBasicCfgText);
    EXPECT_EQ(e.toolkit.beeps, c.saved ? 1 : 0);
    // Only a save clears the mark. Discarding lets the window close with the loadout still
    // unsaved.
    EXPECT_EQ(e.editor.LoadoutChanged(), c.change && !c.saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, EditorCloseTest, ::testing::ValuesIn(testing::kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class HiddenModeTest : public ::testing::TestWithParam<testing::CommandLineCase> { };

// Hidden mode: the single word "Quiver" as the whole command line, or as
// all of it besides --game-folder and its folder.
TEST_P(HiddenModeTest, OnlyForTheSingleWordQuiver)
{
    // The folder is made before the command line because that line may have to name it; the Editor
    // struct takes its command line before its folder exists.
    GameFolder game(kCatalogue, kBasicCfgText);
    RecordingToolkit toolkit;
    toolkit.commandLine = testing::CommandLineIn(game, GetParam().commandLine);
    LoadoutEditor editor(toolkit);
    ASSERT_TRUE(editor.Load());
    EXPECT_EQ(editor.HiddenMode(), GetParam().hidden) << toolkit.commandLine;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, HiddenModeTest, ::testing::ValuesIn(testing::kHiddenModeCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer to the overwrite question and what must follow in the file, in the grid and in the
// unsaved mark.
struct ChangedOnDiskCase {
    const char* name;
    sh3::MsgAnswer answer;
    bool written;  // the window's loadout
    std::vector<int> shownAfter;
    bool changedAfter;
};

void PrintTo(const ChangedOnDiskCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChangedOnDiskTest : public ::testing::TestWithParam<ChangedOnDiskCase> { };

// Another program changes basic.cfg after the window read it: "Save" asks
// whether to overwrite the file or reload the loadout from it.
TEST_P(ChangedOnDiskTest, SaveAsksFirst)
{
    const ChangedOnDiskCase& c = GetParam();
    Editor e(kCatalogue, kBasicCfgText);
    e.editor.ChooseSlotTorpedo(0, 3);
    // The other program changes tube 2 and the window tube 1, so both the file and the grid show
    // whose version won.
    const std::string theirs = Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=4");
    e.game.dir.Write(testing::kBasicCfg, theirs);
    e.toolkit.answers.push_back(c.answer);
    e.editor.SaveShownYear();
    ASSERT_EQ(e.toolkit.messages.size(), 1u);
    EXPECT_EQ(e.toolkit.messages[0].text,
              "Another program changed this file since Tubeload read it:\n\n" +
                  sh3::testing::Utf8Of(e.game.dir.Host(testing::kBasicCfg)) +
                  "\n\nOverwrite it with what this window shows, or reload it?");
    EXPECT_EQ(e.toolkit.messages[0].title, "Tubeload");
    EXPECT_EQ(e.toolkit.messages[0].buttons, sh3::MsgButtons::OverwriteReloadCancel);
    EXPECT_EQ(e.game.BasicCfg(), c.written ? kSaved1939WithFalkeInBowTube1 : theirs);
    EXPECT_EQ(e.toolkit.beeps, c.written ? 1 : 0);
    // Overwrite and Cancel keep the window's 3 in tube 1 and its 1 in tube 2; Reload shows the
    // file's 0 and 4 instead.
    EXPECT_EQ(Selections(e.editor), c.shownAfter);
    EXPECT_EQ(e.editor.LoadoutChanged(), c.changedAfter);

    // What the window has written or read since is no change of another
    // program; a file left as the other program made it still is.
    if (c.answer == sh3::MsgAnswer::Cancel)
        return;
    // Cleared so that the check below counts the messages of the second save alone.
    e.toolkit.messages.clear();
    e.editor.ChooseSlotTorpedo(1, 2);
    e.editor.SaveShownYear();
    EXPECT_TRUE(e.toolkit.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedOnDiskTest,
    ::testing::Values(
        ChangedOnDiskCase{"Overwrite", sh3::MsgAnswer::Overwrite, true, {3, 1, 1, 2, -1}, false},
        ChangedOnDiskCase{"Reload", sh3::MsgAnswer::Reload, false, {0, 4, 1, 2, -1}, false},
        ChangedOnDiskCase{"Cancel", sh3::MsgAnswer::Cancel, false, {3, 1, 1, 2, -1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct SwitchAfterChangeOnDiskCase {
    const char* name;
    sh3::MsgAnswer overwrite;  // the answer to the question about the changed file
    bool switches;
    bool written;  // the window's loadout, else the other program's file stays
    // Checked only if the year stayed; after a switch the grid belongs to another year, so the
    // list is left empty.
    std::vector<int> shownAfter;
};

void PrintTo(const SwitchAfterChangeOnDiskCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitchAfterChangeOnDiskTest : public ::testing::TestWithParam<SwitchAfterChangeOnDiskCase> { };

// "Save" before another year is shown is the same save as the button's: a
// file changed by another program meanwhile is asked about first, and the
// year changes only when the loadout reached the disk.
TEST_P(SwitchAfterChangeOnDiskTest, TheYearChangesOnlyOnceTheLoadoutIsWritten)
{
    const SwitchAfterChangeOnDiskCase& c = GetParam();
    Editor e(kCatalogue, kBasicCfgText);
    e.editor.ChooseSlotTorpedo(0, 3);
    const std::string theirs = Edited(kBasicCfgText, "ForeTube01=1", "ForeTube01=4");
    e.game.dir.Write(testing::kBasicCfg, theirs);
    // Answers are used in the order of the questions: first whether to save the shown loadout,
    // then what to do about the changed file.
    e.toolkit.answers = {sh3::MsgAnswer::Save, c.overwrite};
    // The return value tells whether the year changed. Choosing Save is not enough for that: a
    // reload or a cancel at the second question keeps year 0.
    EXPECT_EQ(e.editor.ChooseYear(1), c.switches);
    ASSERT_EQ(e.toolkit.messages.size(), 2u);
    EXPECT_EQ(e.toolkit.messages[0].text, SaveShownLoadoutQuestion("Small boat", "1939", "1940"));
    EXPECT_EQ(e.toolkit.messages[1].buttons, sh3::MsgButtons::OverwriteReloadCancel);
    EXPECT_EQ(e.game.BasicCfg(), c.written ? kSaved1939WithFalkeInBowTube1 : theirs);
    EXPECT_EQ(e.editor.SelectedYear(), c.switches ? 1 : 0);
    if (!c.switches) {
        EXPECT_EQ(Selections(e.editor), c.shownAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SwitchAfterChangeOnDiskTest,
    ::testing::Values(
        SwitchAfterChangeOnDiskCase{"Overwrite", sh3::MsgAnswer::Overwrite, true, true, {}},
        // The file's loadout is shown instead: the player chooses again.
        SwitchAfterChangeOnDiskCase{"Reload", sh3::MsgAnswer::Reload, false, false, {0, 4, 1, 2, -1}},
        SwitchAfterChangeOnDiskCase{"Cancel", sh3::MsgAnswer::Cancel, false, false, {3, 1, 1, 2, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the player's own choice of a year or submarine asks: what the
// editor selects itself ("Default All" showing its first year, a reload
// from the file) shows without a question.
TEST(EditorSwitch, TheEditorsOwnSelectionsDoNotAsk)
{
    Editor e(kCatalogue, kBasicCfgText);
    e.editor.ChooseSlotTorpedo(0, 3);
    // Replaces an unsaved slot choice without a question; the message count at the end covers this
    // call too.
    e.editor.ShowDefaults();
    EXPECT_EQ(e.editor.Years(), (std::vector<std::string>{"Default 39", "Default 40"}));
    e.editor.ChooseSlotTorpedo(0, 2);
    // The change lies outside the submarine sections, and it still counts as a change of the file.
    e.game.dir.Write(testing::kBasicCfg, Edited(kBasicCfgText, "Other=1", "Other=2"));
    e.toolkit.answers = {sh3::MsgAnswer::Reload};
    e.editor.SaveShownYear();
    ASSERT_EQ(e.toolkit.messages.size(), 1u) << "only the question about the changed file";
    // The reload selects a year by itself while a slot choice was unsaved, and that must add no
    // second question.
    EXPECT_EQ(e.editor.SelectedYear(), 0);
    EXPECT_FALSE(e.editor.LoadoutChanged());
}

TEST(EditorSave, SaveToAllYearsAsksOnceAboutAChangedFile)
{
    Editor e(kCatalogue, kBasicCfgText);
    e.game.dir.Write(testing::kBasicCfg, Edited(kBasicCfgText, "Other=1", "Other=2"));
    // One Overwrite covers the whole run: the three years are written one after another, and the
    // editor's own write of one year must not raise the question for the next.
    e.toolkit.answers = {sh3::MsgAnswer::Ok, sh3::MsgAnswer::Overwrite};
    e.editor.SaveToAllYears();
    ASSERT_EQ(e.toolkit.messages.size(), 2u);
    EXPECT_EQ(e.toolkit.messages[1].buttons, sh3::MsgButtons::OverwriteReloadCancel);
    EXPECT_EQ(e.toolkit.beeps, 3);
}

#ifndef _WIN32
// A read-only basic.cfg (its mode bits; the tests may run as root): the
// save names it, does not beep and leaves the loadout unsaved.
TEST(EditorSave, AFileThatCannotBeWrittenIsNamed)
{
    Editor e(kCatalogue, kBasicCfgText);
    // Replaces the file's mode, which takes away the write permission while the editor can still
    // read it.
    std::filesystem::permissions(e.game.dir.Host(testing::kBasicCfg),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    e.editor.ChooseSlotTorpedo(0, 3);
    e.editor.SaveShownYear();
    const std::string message = "This file could not be saved:\n\n" +
        sh3::testing::Utf8Of(e.game.dir.Host(testing::kBasicCfg)) + ": read-only";
    ASSERT_EQ(e.toolkit.messages.size(), 1u);
    EXPECT_EQ(e.toolkit.messages[0].text, message);
    EXPECT_EQ(e.toolkit.messages[0].title, "Tubeload");
    EXPECT_EQ(e.toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(e.toolkit.beeps, 0);
    // The choice is still unsaved, so the user can try again or will be asked before it is
    // dropped.
    EXPECT_TRUE(e.editor.LoadoutChanged());
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);

    // "Save to ALL years" stops at the first year with one message.
    e.toolkit.messages.clear();
    e.editor.SaveToAllYears();
    // The first message is the question about overwriting the years, the second the failure. Three
    // failures, one for each year, would make four.
    ASSERT_EQ(e.toolkit.messages.size(), 2u);
    EXPECT_EQ(e.toolkit.messages[1].text, message);
    EXPECT_EQ(e.toolkit.beeps, 0);
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);
    EXPECT_TRUE(e.editor.LoadoutChanged());
}
#endif

#ifdef __linux__
// Memory of this process that is held in RAM. The second number in statm is the resident size in
// pages, hence the factor.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(EditorMemory, StaysFlatOverManyYearAndSubmarineChanges)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer holds freed memory back";
#endif
    Editor e(kCatalogue, kBasicCfgText);
    // Each fourth step changes the submarine, in turn 0 and 1; the others pick a year of the one
    // shown. With three years, steps 1, 2 and 3 choose 1, 2 and 0; with one year it is always 0.
    // Both sections have years, so the divisor is not zero.
    auto change = [&](int i) {
        if (i % 4 == 0)
            e.editor.ChooseSubmarine((i / 4) % 2);
        else
            e.editor.ChooseYear(i % static_cast<int>(e.editor.Years().size()));
    };
    // A short warm-up that visits both submarines, so that memory taken once on first use is
    // already in the first reading.
    for (int i = 0; i < 10; ++i)
        change(i);
    const long after10 = ResidentBytes();
    for (int i = 10; i < 10000; ++i)
        change(i);
    const long after10000 = ResidentBytes();
    // Puts the growth into the test report, where it can be followed even while the test passes.
    RecordProperty("rss_growth_bytes", std::to_string(after10000 - after10));
    // One MiB over 9990 changes allows about 105 bytes for each; steady growth above that fails,
    // while small shifts of the allocator pass.
    EXPECT_LE(after10000 - after10, 1024 * 1024);
}
#endif  // __linux__

}  // namespace
}  // namespace sh3::tubeload
