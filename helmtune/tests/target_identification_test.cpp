/*
 * Covers the switch that turns target identification on or off through the class names in the
 * English and German rosters. Loading derives the switch from one English entry, while saving
 * writes all twenty names, or a dash for each, into both files. The tests put rosters into a
 * temporary folder, load or save a choice box against them, and compare the box or the file
 * contents. A save needs no load before it, as the box alone decides what is written.
 */
#include <gtest/gtest.h>

#include <optional>

#include "helmtune/core/target_identification.h"
#include "helmtune/tests/helmtune_sample_game.h"
#include "shared/testing/temp_folder.h"

namespace sh3::helmtune {
namespace {

using sh3::testing::TempFolder;
using testing::ClassNames;

struct Type0Case {
    const char* name;
    std::optional<std::string> type0;  // nothing: the key is missing
    const char* shown;
};

void PrintTo(const Type0Case& c, std::ostream* os)
{
    *os << c.name;
}

class EnglishType0 : public ::testing::TestWithParam<Type0Case> { };

// Only the English Type0 decides; the German roster here says "-" throughout.
TEST_P(EnglishType0, DecidesTheSwitch)
{
    const Type0Case& c = GetParam();
    TempFolder game;
    game.Write("data/Roster/English.cfg",
               "[ClassNames]\r\n" + (c.type0 ? "Type0=" + *c.type0 + "\r\n" : std::string{}) +
                   "Type1=Corvette\r\n");
    // Dashes here would mean OFF if this roster counted, so the RealName case can only show ON
    // when the English file alone is read.
    game.Write("data/Roster/German.cfg", "[ClassNames]\r\nType0=-\r\nType1=-\r\n");
    ChoiceBoxState box = NewAutoIdentBox();
    LoadTargetIdentification(game.Logical(), box);
    EXPECT_EQ(box.ChosenText(), std::string(c.shown));
}

// Only the exact name turns the switch on. Different case, one more letter or another name all
// give OFF, just as a dash or a missing key does.
const Type0Case kType0[] = {
    {"RealName", "Patrol Craft", "ON"},      {"Dash", "-", "OFF"},
    {"SmallLetters", "patrol craft", "OFF"}, {"Missing", std::nullopt, "OFF"},
    {"MoreAfter", "Patrol Crafts", "OFF"},   {"OtherName", "Patrol Boat", "OFF"},
};
INSTANTIATE_TEST_SUITE_P(Values, EnglishType0, ::testing::ValuesIn(kType0),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TargetIdentificationSave, OnWritesEveryClassNameInTableOrder)
{
    TempFolder game;
    // With both files empty, each key has to be added, so the order in the file is the order of
    // the table. The numbers jump from 13 to 100.
    game.Write("data/Roster/English.cfg", "");
    game.Write("data/Roster/German.cfg", "");
    ChoiceBoxState box = NewAutoIdentBox();
    box.Choose(kAutoIdentOn);
    SaveTargetIdentification(game.Logical(), box);
    EXPECT_EQ(
        game.Read("data/Roster/English.cfg"),
        "[ClassNames]\r\nType0=Patrol Craft\r\nType1=Corvette\r\nType2=Frigate\r\nType3=Destroyer Escort\r\n"
        "Type4=Destroyer\r\nType5=Minesweeper\r\nType6=Light Cruiser\r\nType7=Heavy Cruiser\r\n"
        "Type8=Escort Carrier\r\nType9=Fleet Carrier\r\nType10=Battlecruiser\r\nType11=Battleship\r\n"
        "Type12=Minelayer\r\nType13=Auxiliary Cruiser\r\nType100=Replenishment\r\nType101=Tanker\r\n"
        "Type102=Cargo\r\nType103=Troop Transport\r\nType104=Coastal Vessel\r\nType105=Environmental\r\n");
    // The umlauts are single Windows-1252 bytes.
    EXPECT_EQ(
        game.Read("data/Roster/German.cfg"),
        "[ClassNames]\r\nType0=Patrouillenboot\r\nType1=Korvette\r\nType2=Fregatte\r\n"
        "Type3=Begleitzerst\xF6rer\r\nType4=Zerst\xF6rer\r\nType5=Minenr\xE4umer\r\nType6=Leichter Kreuzer\r\n"
        "Type7=Schwerer Kreuzer\r\nType8=Begleitflugzeugtr\xE4ger\r\nType9=Flottenflugzeugtr\xE4ger\r\n"
        "Type10=Schlachtkreuzer\r\nType11=Schlachtschiff\r\nType12=Minenleger\r\nType13=Hilfskreuzer\r\n"
        "Type100=Nachschubschiff\r\nType101=Tanker\r\nType102=Frachtschiff\r\nType103=Truppentransporter\r\n"
        "Type104=K\xFCstenmotorschiff\r\nType105=Umgebung\r\n");
}

// Whatever the rosters held (user's own names, gaps, other sections), a
// save leaves the twenty keys of the table and nothing else changed; and
// loading afterwards shows the switch that was saved.
TEST(TargetIdentificationSave, OverwritesAlteredRostersAndLoadsBackTheSameSwitch)
{
    // Each state gets its own folder, so each save meets the same altered rosters and not the
    // result of the previous round.
    for (const int state : {kAutoIdentOff, kAutoIdentOn, kAutoIdentOff}) {
        SCOPED_TRACE(state);
        TempFolder game;
        std::string altered = "[General]\r\nLanguage=x\r\n[ClassNames]\r\nType0=My Boat\r\nType5=-\r\n";
        // Numbers 14 and 15 fall in the gap of the table between 13 and 100, so a save must not
        // touch them, whichever way the switch is set.
        for (int i = 14; i < 16; ++i)
            altered += "Type" + std::to_string(i) + "=Keep " + std::to_string(i) + "\r\n";
        game.Write("data/Roster/English.cfg", altered + "[Ranks]\r\nRank0=A\r\n");
        game.Write("data/Roster/German.cfg", altered);
        ChoiceBoxState box = NewAutoIdentBox();
        box.Choose(state);
        SaveTargetIdentification(game.Logical(), box);

        const bool on = state == kAutoIdentOn;
        const std::string head = "[General]\r\nLanguage=x\r\n[ClassNames]\r\n";
        const std::string type0 = on ? "Type0=Patrol Craft\r\n" : "Type0=-\r\n";
        // Type0 and Type5 were in the file and are overwritten where they stand, ahead of the kept
        // 14 and 15. The other eighteen keys were missing and follow in table order, at the end of
        // [ClassNames] and before [Ranks].
        std::string english = head;
        english += type0;
        english +=
            "Type5=" + std::string(on ? "Minesweeper" : "-") + "\r\nType14=Keep 14\r\nType15=Keep 15\r\n";
        for (const ShipClass& c : kShipClasses)
            if (c.key != "Type0" && c.key != "Type5")
                english += std::string(c.key) + "=" + std::string(on ? c.english : "-") + "\r\n";
        EXPECT_EQ(game.Read("data/Roster/English.cfg"), english + "[Ranks]\r\nRank0=A\r\n");
        // One key that was missing before stands for the German roster here; its full text is
        // compared in the other save tests.
        EXPECT_NE(game.Read("data/Roster/German.cfg")
                      .find(on ? "Type104=K\xFCstenmotorschiff\r\n" : "Type104=-\r\n"),
                  std::string::npos);

        // A new box makes sure the state comes from the saved files and not from the box that was
        // saved.
        ChoiceBoxState loaded = NewAutoIdentBox();
        LoadTargetIdentification(game.Logical(), loaded);
        EXPECT_EQ(loaded.chosen, state);
    }
}

TEST(TargetIdentificationSave, OffWritesDashIntoBothRosters)
{
    TempFolder game;
    // The first argument says whether names or dashes are listed, and the second is true for the
    // German roster. Both files start with names, so the save has to replace each line and keep
    // its position.
    game.Write("data/Roster/English.cfg", ClassNames(true, false));
    game.Write("data/Roster/German.cfg", ClassNames(true, true));
    ChoiceBoxState box = NewAutoIdentBox();
    box.Choose(kAutoIdentOff);
    SaveTargetIdentification(game.Logical(), box);
    EXPECT_EQ(game.Read("data/Roster/English.cfg"), ClassNames(false, false));
    EXPECT_EQ(game.Read("data/Roster/German.cfg"), ClassNames(false, true));
}

}  // namespace
}  // namespace sh3::helmtune
