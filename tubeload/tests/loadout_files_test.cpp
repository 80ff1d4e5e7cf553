/*
 * Checks how slot keys and section names are built, how numbers are read out of file text, and
 * when two year and slot pairs share one key. The larger groups are tables: a case struct holds
 * inputs and expected results, one test body runs per row, and a PrintTo overload lets a failing
 * row be named in the output. The clash cases follow from the key cases: year and slot are joined
 * with no separator, so different pairs can give the same digits.
 */
#include <gtest/gtest.h>

#include "tubeload/core/loadout_files.h"

namespace sh3::tubeload {
namespace {

struct KeyCase {
    const char* prefix;
    int year;
    int slot;
    const char* key;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.key;
}

class SlotKeyTest : public ::testing::TestWithParam<KeyCase> { };

TEST_P(SlotKeyTest, RunsPrefixYearAndSlotTogether)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(SlotKey(c.prefix, c.year, c.slot), c.key);
}

// Year 0 is written out, not dropped, and neither number is padded: year 10 slot 3 gives "103",
// while year 1 slot 3 would give "13".
INSTANTIATE_TEST_SUITE_P(Keys, SlotKeyTest,
                         ::testing::Values(KeyCase{"ForeTube", 0, 2, "ForeTube02"},
                                           KeyCase{"AftTubes", 0, 2, "AftTubes02"},
                                           KeyCase{"ForeTube", 1, 0, "ForeTube10"},
                                           KeyCase{"AftResIntern", 3, 1, "AftResIntern31"},
                                           KeyCase{"ForeTube", 10, 3, "ForeTube103"},
                                           KeyCase{"ForeResIntern", 1, 12, "ForeResIntern112"}));

TEST(SectionNameTest, IsPrefixAndDecimalNumber)
{
    EXPECT_EQ(SectionName(0), "SUBMARINE_AMMO0");
    EXPECT_EQ(SectionName(12), "SUBMARINE_AMMO12");
}

struct NumberCase {
    const char* text;
    // Negative text counts as 0 rows, and so does a number too large for an int.
    int rows;                          // as a count
    // Empty only when the number does not fit 16 bits, as with 40000; text with no number in it
    // gives 0 instead.
    std::optional<std::int16_t> slot;  // as a slot value
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumberReadingTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberReadingTest, CountsAndSlotValues)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(RowCount(c.text), c.rows) << '"' << c.text << '"';
    EXPECT_EQ(SlotNumber(c.text), c.slot) << '"' << c.text << '"';
}

// Halves go to the even neighbour, so "2.5" gives 2 but "3.5" gives 4. Leading blanks and trailing
// letters are passed over.
INSTANTIATE_TEST_SUITE_P(Texts, NumberReadingTest,
                         ::testing::Values(NumberCase{"3", 3, 3}, NumberCase{"2.5", 2, 2},
                                           NumberCase{"3.5", 4, 4}, NumberCase{" 4abc", 4, 4},
                                           NumberCase{"x", 0, 0}, NumberCase{"", 0, 0},
                                           NumberCase{"-1", 0, -1}, NumberCase{"-3", 0, -3},
                                           NumberCase{"40000", 40000, std::nullopt},
                                           NumberCase{"99999999999", 0, std::nullopt}));

// A reserve count typed in hidden mode, and written by a save: decimal
// digits only, 0 to 100.
TEST(ReserveCountTest, WholeNumbersTheSlotKeysCanName)
{
    // Stricter than the readings above: a sign, a blank or a trailing letter refuses the whole
    // text, though a leading zero is accepted.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"7", 7},
        {"07", 7},
        {"100", 100},
        {"101", std::nullopt},
        {"999", std::nullopt},
        {"1000", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"7x", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"2.5", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(ReserveCount(text), count) << '"' << text << '"';
}

struct ClashCase {
    int year;
    int slot;
    // Both limits are exclusive: a yearCount of 12 allows years 0 to 11.
    int yearCount;
    int slotsPerYear;
    bool clash;
};

void PrintTo(const ClashCase& c, std::ostream* os)
{
    *os << "year " << c.year << " slot " << c.slot;
}

class KeyClashTest : public ::testing::TestWithParam<ClashCase> { };

TEST_P(KeyClashTest, FindsTheSameKeyInAnotherYear)
{
    const ClashCase& c = GetParam();
    EXPECT_EQ(KeyIsAnotherYearsSlot(c.year, c.slot, c.yearCount, c.slotsPerYear), c.clash)
        << "year " << c.year << " slot " << c.slot;
}

// The limits apply to the other reading of the digits, not to the pair asked about: slot 10 is
// beyond 2 slots per year, yet "110" still clashes. In the last case "213" is also year 21 slot 3,
// within 22 years and 4 slots.
INSTANTIATE_TEST_SUITE_P(Suffixes, KeyClashTest,
                         ::testing::Values(ClashCase{1, 12, 12, 13, true},    // "112" is year 11 slot 2
                                           ClashCase{11, 2, 12, 13, true},    // and year 1 slot 12
                                           ClashCase{1, 12, 11, 13, false},   // no year 11
                                           ClashCase{11, 2, 12, 12, false},   // year 1 has no slot 12
                                           ClashCase{1, 10, 12, 2, true},     // "110" is year 11 slot 0
                                           ClashCase{1, 12, 12, 2, false},    // year 11 slot 2 is not a slot
                                           ClashCase{10, 5, 12, 100, false},  // "105": "05" is no slot number
                                           ClashCase{0, 99, 100, 100,
                                                     false},  // "099": "09" is no year number
                                           ClashCase{2, 13, 22, 4, true}));

}  // namespace
}  // namespace sh3::tubeload
