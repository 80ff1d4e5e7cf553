/*
 * Checks how the time compression rows travel between the game's main.cfg and the choice boxes.
 * Most tests write a file into a temporary folder, load or fill the boxes, save, and compare the
 * complete text, so a moved line, a lost comment or a changed line end fails too. The
 * parameterised test follows one row through load and save; the later ones cover the list of
 * choices, the key behind each row, and the second copy under the documents folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "helmtune/core/time_compression.h"
#include "shared/testing/temp_folder.h"

namespace sh3::helmtune {
namespace {

using sh3::testing::TempFolder;

// The values here are themselves choices of the box, so a save must leave these nine lines as they
// are and only LandProximity can differ.
constexpr const char* kOtherRows =
    "CriticalDamage=1\r\nCrewEfficiency=2\r\nAirEnemyDetected=4\r\nEnemyDetected=8\r\nRadioReport=16\r\n"
    "PrayState=32\r\nHunterState=64\r\n3DRender=128\r\nMaximum=4096\r\n";

// The section stands between two others, so a save that spills past either end of it shows up in
// the comparison.
std::string MainCfg(const std::optional<std::string>& landProximity)
{
    std::string text = "[GRAPHICS]\r\nGamma=1.0\r\n[TIME COMPRESSION]\r\n";
    if (landProximity)
        text += "LandProximity=" + *landProximity + "\r\n";
    return text + kOtherRows + "[SOUND]\r\nVolume=5\r\n";
}

struct StoredValueCase {
    const char* name;
    std::optional<std::string> stored;  // nothing: the key is missing
    const char* shown;
    // Needed where the stored text already holds the shown number in another form, as "016.0" for
    // 16, and so must survive the save.
    const char* saved = nullptr;  // the value a save leaves, when not `shown`
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredValueCase.
void PrintTo(const StoredValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredTimeCompression : public ::testing::TestWithParam<StoredValueCase> { };

// What the box shows for a stored value, and what a save then leaves in the
// game's file: the shown entry in place of the old value (added behind the
// section's last key when it was missing).
TEST_P(StoredTimeCompression, ShowsNearestChoiceAndSavesIt)
{
    const StoredValueCase& c = GetParam();
    TempFolder game;
    game.Write("data/Cfg/main.cfg", MainCfg(c.stored));
    TimeCompressionBoxes boxes;
    LoadTimeCompression(game.Logical(), boxes);
    // An assertion that ends the test, since the chosen text means little when the list is not
    // filled as expected.
    ASSERT_EQ(boxes[0].entries.size(), 14u);
    EXPECT_EQ(boxes[0].ChosenText(), std::string(c.shown));

    // The empty documents folder keeps this save to the game's own file.
    SaveTimeCompression(game.Logical(), "", boxes);
    std::string expected = "[GRAPHICS]\r\nGamma=1.0\r\n[TIME COMPRESSION]\r\n";
    if (c.stored)
        expected += std::string("LandProximity=") + (c.saved ? c.saved : c.shown) + "\r\n" + kOtherRows;
    else
        expected += std::string(kOtherRows) + "LandProximity=" + c.shown + "\r\n";
    expected += "[SOUND]\r\nVolume=5\r\n";
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), expected);
}

// The expected numbers fit rounding the base-2 logarithm, not the plain distance: 3 has 1.58,
// which rounds to 2 and gives 4, while 5 has 2.32 and also gives 4. 5000 has 12.29 and stays at
// 4096, but 6000 has 12.55, which rounds to 13, past the last entry, and falls to 0. An empty
// value shows 0, whereas a missing key shows 1.
const StoredValueCase kStoredValues[] = {
    {"One", "1", "1"},
    {"Two", "2", "2"},
    {"SixtyFour", "64", "64"},
    {"Top", "4096", "4096"},
    {"ThreeRoundsUp", "3", "4"},
    {"FiveRoundsDown", "5", "4"},
    {"SixRoundsUp", "6", "8"},
    {"BelowTheCut", "5000", "4096"},
    {"AboveTheCut", "6000", "0"},
    {"PastTheLastEntry", "8192", "0"},
    {"Zero", "0", "0"},
    {"Negative", "-16", "0"},
    {"Half", "0.5", "0"},
    {"ThreeQuarters", "0.75", "1"},
    {"NoNumber", "x", "0"},
    {"Empty", "", "0"},
    // A line that holds the shown number stays as it is.
    {"TrailingComment", "8 ;slow near land", "8", "8 ;slow near land"},
    {"SameNumberWrittenOtherwise", "016.0", "16", "016.0"},
    {"ChangedNumberLosesTheComment", "6 ;near land", "8"},
    {"Fraction", "31.9", "32"},
    {"Missing", std::nullopt, "1"},
};
// GoogleTest takes these names as parts of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Values, StoredTimeCompression, ::testing::ValuesIn(kStoredValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeCompressionChoices, ZeroThenPowersOfTwo)
{
    const auto& c = TimeCompressionChoices();
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.end()),
              (std::vector<std::string>{"0", "1", "2", "4", "8", "16", "32", "64", "128", "256", "512",
                                        "1024", "2048", "4096"}));
}

// Each row reads its own key: the caption without spaces, "3DRender" too.
TEST(TimeCompressionRows, EachRowReadsTheKeyOfItsCaption)
{
    TempFolder game;
    // The keys stand in the reverse of the row order with a different value each, so reading them
    // by position would fail: row 0 must find its 2 on the last line.
    game.Write("data/Cfg/main.cfg",
               "[TIME COMPRESSION]\r\nMaximum=1024\r\n3DRender=512\r\nHunterState=256\r\nPrayState=128\r\n"
               "RadioReport=64\r\nEnemyDetected=32\r\nAirEnemyDetected=16\r\nCrewEfficiency=8\r\n"
               "CriticalDamage=4\r\nLandProximity=2\r\n");
    TimeCompressionBoxes boxes;
    LoadTimeCompression(game.Logical(), boxes);
    const char* shown[] = {"2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].ChosenText(), std::string(shown[i])) << "row " << i;
}

class TimeCompressionCopy : public ::testing::Test {
protected:
    // Rows 0..9 set to 1, 2, 4, ... 512.
    void SetUp() override
    {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (const auto& choice : TimeCompressionChoices())
                boxes[i].Add(choice);
            // Entry 0 is "0", so entry i + 1 holds 2 to the power i: row 9 chooses entry 10, which
            // is "512".
            boxes[i].Choose(static_cast<int>(i) + 1);
        }
        // With no keys in the section, a save has to add all ten, in row order, which gives
        // kAllRows.
        game.Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\n");
    }

    static constexpr const char* kAllRows =
        "[TIME COMPRESSION]\r\nLandProximity=1\r\nCriticalDamage=2\r\nCrewEfficiency=4\r\nAirEnemyDetected=8\r\n"
        "EnemyDetected=16\r\nRadioReport=32\r\nPrayState=64\r\nHunterState=128\r\n3DRender=256\r\nMaximum=512\r\n";

    TempFolder game;
    TempFolder documents;
    TimeCompressionBoxes boxes;
};

// Where the copy's folder exists but the file does not, the copy is created
// holding the section alone.
TEST_F(TimeCompressionCopy, CreatedWhenItsFolderExists)
{
    documents.MakeFolder("SH3/data/cfg");
    SaveTimeCompression(game.Logical(), documents.Logical(), boxes);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), kAllRows);
    EXPECT_EQ(documents.Read("SH3/data/cfg/main.cfg"), kAllRows);
}

TEST_F(TimeCompressionCopy, ExistingCopyKeepsItsOtherContents)
{
    // Maximum is already there and keeps its place with a new value; the nine missing keys follow
    // it in row order.
    documents.Write("SH3/data/cfg/main.cfg", "[SOUND]\r\nVolume=3\r\n[TIME COMPRESSION]\r\nMaximum=8\r\n");
    SaveTimeCompression(game.Logical(), documents.Logical(), boxes);
    EXPECT_EQ(
        documents.Read("SH3/data/cfg/main.cfg"),
        "[SOUND]\r\nVolume=3\r\n[TIME COMPRESSION]\r\nMaximum=512\r\nLandProximity=1\r\nCriticalDamage=2\r\n"
        "CrewEfficiency=4\r\nAirEnemyDetected=8\r\nEnemyDetected=16\r\nRadioReport=32\r\nPrayState=64\r\n"
        "HunterState=128\r\n3DRender=256\r\n");
}

TEST_F(TimeCompressionCopy, MissingFolderUnderDocumentsOnlySkipsTheCopy)
{
    SaveTimeCompression(game.Logical(), documents.Logical(), boxes);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), kAllRows);
    EXPECT_FALSE(documents.Exists("SH3"));
}

// An unknown documents folder must not turn the copy's path into a path
// relative to the working folder.
TEST_F(TimeCompressionCopy, UnknownDocumentsFolderWritesNoCopy)
{
    TempFolder work;
    // The folder must exist here: without it a wrongly relative path would find nowhere to write,
    // and the test would pass for the wrong reason.
    work.MakeFolder("SH3/data/cfg");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Host(""));
    SaveTimeCompression(game.Logical(), "", boxes);
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before other tests run.
    std::filesystem::current_path(previous);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), kAllRows);
    EXPECT_FALSE(work.Exists("SH3/data/cfg/main.cfg"));
}

}  // namespace
}  // namespace sh3::helmtune
