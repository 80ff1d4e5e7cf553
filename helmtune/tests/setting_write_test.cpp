#include <gtest/gtest.h>

#include "helmtune/core/setting_write.h"
#include "shared/testing/temp_folder.h"

namespace sh3::helmtune {
namespace {

struct HoldsCase {
    const char* stored;
    const char* value;
    bool holds;
};

// When a save leaves a stored line alone: the same text, number or list in
// front of a comment. Anything else is a change, and the line is rewritten.
TEST(StoredValueHolds, SameTextNumberOrListBeforeAComment)
{
    const HoldsCase cases[] = {
        {"32", "32", true},
        {"32 ;above this the 3D view is not drawn", "32", true},
        {"32;x", "32", true},
        {"\t32\t", "32", true},
        {"32.0", "32", true},
        {"+32", "32", true},
        {"032", "32", true},
        {"31.9", "32", false},
        {"33 ;x", "32", false},
        {"32x", "32", false},
        {"x", "0", false},
        {"", "0", false},
        {";32", "32", false},
        {"1,2,5 ;comment", "1,2,5", true},
        {"1, 2, 5", "1,2,5", true},
        {"1,2.0,5", "1,2,5", true},
        {"5,2,1", "1,2,5", false},
        {"1,2,5,", "1,2,5", false},
        {"1,2", "1,2,5", false},
        {"15", "5", false},
        {"Patrol Craft ;named", "Patrol Craft", true},
        {"Patrol  Craft", "Patrol Craft", false},
        {"patrol craft", "Patrol Craft", false},
        {"- ;off", "-", true},
        {"-", "Patrol Craft", false},
    };
    for (const HoldsCase& c : cases)
        EXPECT_EQ(StoredValueHolds(c.stored, c.value), c.holds)
            << '"' << c.stored << "\" for \"" << c.value << '"';
}

// On disk: the unchanged line keeps every byte, a changed one follows the
// usual line rule, a missing key is added.
TEST(WriteSetting, LeavesALineThatHoldsTheValue)
{
    sh3::testing::TempFolder dir;
    dir.Write("a.cfg", "[S]\r\nA = 32 ;kept\r\nB=4 ;dropped\r\n");
    const std::string file = dir.Logical() + "a.cfg";
    WriteSetting(file, "S", "A", "32");
    WriteSetting(file, "S", "B", "8");
    WriteSetting(file, "S", "C", "1");
    EXPECT_EQ(dir.Read("a.cfg"), "[S]\r\nA = 32 ;kept\r\nB=8\r\nC=1\r\n");
}

}  // namespace
}  // namespace sh3::helmtune
