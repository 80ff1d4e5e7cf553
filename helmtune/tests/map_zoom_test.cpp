/*
 * Takes the map zoom settings through maps.cfg and back: a test writes the file into a temporary
 * folder, loads it into the controls and checks what is selected or chosen there, or saves the
 * controls and compares the whole file. Index 0 of the zoom lists and initial zooms belongs to
 * [Map0], index 1 to [Map1]. A stored line that still agrees with its control keeps its text, a
 * changed one is rewritten in place, and a missing key goes to the end of its section.
 */
#include <gtest/gtest.h>

#include <optional>

#include "helmtune/core/map_zoom.h"
#include "shared/testing/temp_folder.h"

namespace sh3::helmtune {
namespace {

using sh3::testing::TempFolder;

// Pairs entries with their flags by index, so the list needs a flag for each entry. The result
// follows the order of the entries, not the order in the file.
std::vector<std::string> Selected(const MultiListState& list)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.selected[i])
            out.push_back(list.entries[i]);
    return out;
}

// Map1 is complete and already in the form a save writes, so it must come back unchanged, as must
// the comment and the Name line. A difference in the file can then only come from the Map0 lines
// passed in.
std::string MapsCfg(const std::string& map0Lines)
{
    return "; zoom\r\n[Map0]\r\nName=Nav\r\n" + map0Lines +
        "[Map1]\r\nZoomLevels=1,2\r\nInitialZoom=2\r\nSymbolZoom=1\r\nGroupsZoom=2\r\n";
}

struct ZoomLevelsCase {
    const char* name;
    std::optional<std::string> stored;  // nothing: the key is missing
    std::vector<std::string> selected;
    // Text expected after the equals sign once saved. It can differ from the joined selection, as
    // "1, 2, 5" does, because an agreeing line is not rewritten.
    const char* saved;
};

// GoogleTest finds this through the namespace of the case type and prints the name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ZoomLevelsCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredZoomLevels : public ::testing::TestWithParam<ZoomLevelsCase> { };

TEST_P(StoredZoomLevels, SelectsOfferedChoicesAndSavesThemInOrder)
{
    const ZoomLevelsCase& c = GetParam();
    const std::string others =
        "InitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\nCityZoom=1\r\nKriegZoom=1\r\n";
    TempFolder game;
    game.Write("data/Menu/cfg/maps.cfg",
               MapsCfg(c.stored ? "ZoomLevels=" + *c.stored + "\r\n" + others : others));
    MapZoomControls controls;
    LoadMapZoom(game.Logical(), controls);
    ASSERT_EQ(controls.zoomLevels[0].entries.size(), 15u);
    EXPECT_EQ(Selected(controls.zoomLevels[0]), c.selected);

    SaveMapZoom(game.Logical(), controls);
    const std::string levels = std::string("ZoomLevels=") + c.saved + "\r\n";
    // A stored key keeps its place in front of the others, while a missing one is added behind
    // KriegZoom, still ahead of [Map1].
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"), MapsCfg(c.stored ? levels + others : others + levels));
}

// A level is selected when its text with a comma behind it occurs in the stored list, which is
// searched as if it ended in a comma too. "15" becomes "15,", which contains "5," but not "1,", so
// only 5 is selected and saved. A missing key counts as "1", but an empty one selects nothing, and
// an empty selection is saved as all fifteen choices.
const ZoomLevelsCase kZoomLevels[] = {
    {"Ascending", "1,2,5,10,20", {"1", "2", "5", "10", "20"}, "1,2,5,10,20"},
    {"Unordered", "10,20,5", {"5", "10", "20"}, "5,10,20"},
    // The same list as a save would write: the line stays as it is.
    {"SpacesAfterCommas", "1, 2, 5", {"1", "2", "5"}, "1, 2, 5"},
    {"TrailingComma", "100,1000,", {"100", "1000"}, "100,1000"},
    // A plain text search: "5," occurs inside "15,", "1," inside "21,".
    {"FifteenOffersFive", "15", {"5"}, "5"},
    {"TwentyOneOffersOne", "21", {"1"}, "1"},
    {"HundredTenOffersTen", "110", {"10"}, "10"},
    {"CommentIgnoredAndKept", "10,20;50,100", {"10", "20"}, "10,20;50,100"},
    {"CommentDroppedWithAChangedList", "20,10;50,100", {"10", "20"}, "10,20"},
    // Spaces inside the list stay in the text searched, but blanks in front
    // of a comment are no part of the last level.
    {"SpaceBeforeComment", "10,20 ;50,100", {"10", "20"}, "10,20 ;50,100"},
    {"SpaceInsideList", "10 ,20", {"20"}, "20"},
    {"Missing", std::nullopt, {"1"}, "1"},
    {"NothingOfferedSavesAllChoices",
     "3,7",
     {},
     "1,2,5,10,20,50,100,200,500,1000,2000,4000,10000,20000,40000"},
    {"Empty", "", {}, "1,2,5,10,20,50,100,200,500,1000,2000,4000,10000,20000,40000"},
    {"Largest", "40000", {"40000"}, "40000"},
};
// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Values, StoredZoomLevels, ::testing::ValuesIn(kZoomLevels),
                         [](const auto& info) { return std::string(info.param.name); });

struct SingleZoomCase {
    const char* name;
    std::optional<std::string> stored;  // nothing: the key is missing
    std::optional<std::string> chosen;  // nothing: no entry chosen
    // Needs a value in each row, even where nothing is chosen, since the test reads it without
    // checking.
    std::optional<std::string> saved;   // the value left in the file
};

void PrintTo(const SingleZoomCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredSingleZoom : public ::testing::TestWithParam<SingleZoomCase> { };

// The same rule for the initial zoom and every unit zoom: a numeric match
// with one of the choices, "1" for a missing key, and no entry at all for
// anything else, which a save then leaves untouched.
TEST_P(StoredSingleZoom, ChoosesTheEqualValueInEveryBox)
{
    const SingleZoomCase& c = GetParam();
    // InitialZoom has to stay first: row 0 is checked in its own box, and rows 1 to 4 map to
    // navigation unit zooms 0 to 3, so KriegZoom is number 3.
    const char* keys[] = {"InitialZoom", "SymbolZoom", "GroupsZoom", "CityZoom", "KriegZoom"};
    for (std::size_t row = 0; row < std::size(keys); ++row) {
        const char* key = keys[row];
        SCOPED_TRACE(key);
        std::string map0 = "ZoomLevels=1\r\n";
        // Comparing pointers is enough here, because key was taken from this same array. The key
        // under test gets the stored text or is left out, and the other four hold "1".
        for (const char* k : keys)
            if (k != key)
                map0 += std::string(k) + "=1\r\n";
            else if (c.stored)
                map0 += std::string(k) + "=" + *c.stored + "\r\n";
        TempFolder game;
        game.Write("data/Menu/cfg/maps.cfg", "[Map0]\r\n" + map0);
        MapZoomControls controls;
        LoadMapZoom(game.Logical(), controls);
        const ChoiceBoxState& box = row == 0 ? controls.initialZoom[0] : controls.navigationUnitZoom[row - 1];
        ASSERT_EQ(box.entries.size(), 15u);
        EXPECT_EQ(box.ChosenText(), c.chosen);

        SaveMapZoom(game.Logical(), controls);
        std::string expected = "[Map0]\r\nZoomLevels=1\r\n";
        for (const char* k : keys)
            if (k != key)
                expected += std::string(k) + "=1\r\n";
            else if (c.stored)
                expected += std::string(k) + "=" + *c.saved + "\r\n";
        // A missing key does not return to its usual place: without InitialZoom, the saved line
        // follows KriegZoom.
        if (!c.stored)
            expected += std::string(key) + "=" + *c.saved + "\r\n";
        // Map1 did not exist: its keys are added in save order.
        expected += "[Map1]\r\nZoomLevels=1\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n";
        EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"), expected);
    }
}

// "10.0" equals the choice 10 and chooses it, yet the file keeps "10.0". "3" equals no choice, so
// the box stays without an entry and the save has nothing to put in its place.
const SingleZoomCase kSingleZooms[] = {
    {"Exact", "500", "500", "500"},
    // The same number as a save would write: the line stays as it is.
    {"DecimalPoint", "10.0", "10", "10.0"},
    {"LeadingBlank", "  2000", "2000", "  2000"},
    {"Comment", "500 ;far out", "500", "500 ;far out"},
    {"Largest", "40000", "40000", "40000"},
    {"Missing", std::nullopt, "1", "1"},
    {"NotAChoiceIsKept", "3", std::nullopt, "3"},
    {"NoNumberIsKept", "far", std::nullopt, "far"},
};
INSTANTIATE_TEST_SUITE_P(Values, StoredSingleZoom, ::testing::ValuesIn(kSingleZooms),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys read "1" when missing; a save adds them in its fixed order.
TEST(MapZoomSave, WritesTenKeysInOrder)
{
    TempFolder game;
    game.Write("data/Menu/cfg/maps.cfg", "");
    MapZoomControls controls;
    LoadMapZoom(game.Logical(), controls);
    // Loading the empty file has selected "1" as the default. Without clearing it first, the saved
    // list would be "1,10,40000".
    controls.zoomLevels[1].selected = std::vector<bool>(15, false);
    controls.zoomLevels[1].selected[3] = true;
    controls.zoomLevels[1].selected[14] = true;
    // Choices count from 0: number 4 is "20" and number 14 is "40000". Attack unit zoom 1 is saved
    // as GroupsZoom of Map1, navigation unit zoom 3 as KriegZoom of Map0.
    controls.attackUnitZoom[1].Choose(4);
    controls.navigationUnitZoom[3].Choose(14);
    SaveMapZoom(game.Logical(), controls);
    EXPECT_EQ(
        game.Read("data/Menu/cfg/maps.cfg"),
        "[Map0]\r\nZoomLevels=1\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\nCityZoom=1\r\n"
        "KriegZoom=40000\r\n[Map1]\r\nZoomLevels=10,40000\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=20\r\n");
}

TEST(MapZoomLoad, AttackMapReadsItsOwnSection)
{
    TempFolder game;
    // No key has the same value in both sections, so a control filled from the wrong one shows up.
    // KriegZoom, for example, is 50 in Map0 and 4000 in Map1.
    game.Write("data/Menu/cfg/maps.cfg",
               "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=2\r\nSymbolZoom=5\r\nGroupsZoom=10\r\nCityZoom=20\r\n"
               "KriegZoom=50\r\n[Map1]\r\nZoomLevels=100,200\r\nInitialZoom=200\r\nSymbolZoom=500\r\n"
               "GroupsZoom=1000\r\nCityZoom=2000\r\nKriegZoom=4000\r\n");
    MapZoomControls controls;
    LoadMapZoom(game.Logical(), controls);
    EXPECT_EQ(Selected(controls.zoomLevels[1]), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(controls.initialZoom[1].ChosenText(), "200");
    EXPECT_EQ(controls.attackUnitZoom[0].ChosenText(), "500");
    EXPECT_EQ(controls.attackUnitZoom[1].ChosenText(), "1000");
    EXPECT_EQ(controls.navigationUnitZoom[3].ChosenText(), "50");
}

TEST(ZoomChoices, FifteenValuesInOrder)
{
    // The order matters beyond display: controls refer to choices by index, and a saved level list
    // follows it.
    const auto& z = ZoomChoices();
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.end()),
              (std::vector<std::string>{"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000", "2000",
                                        "4000", "10000", "20000", "40000"}));
}

}  // namespace
}  // namespace sh3::helmtune
