/*
 * Runs short texts through the number readers and compares the results. ReadNumber takes its cases
 * from a table through one parameterized test, while overflow, rounding and the 16- and 32-bit
 * limits have tests of their own. The whole-number readers give no value for a number out of
 * range, but 0 for text that holds no number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "shared/core/text/number_reading.h"

namespace sh3 {
namespace {

struct NumberCase {
    const char* text;
    double number;
};

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(ReadNumberTest, ReadsTheNumberAtTheStart)
{
    EXPECT_DOUBLE_EQ(ReadNumber(GetParam().text), GetParam().number);
}

// The table fixes where reading stops: "1e3" gives 1 because exponents are not read, and "- 4"
// gives 0 because a sign must touch its digits.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTest,
                         ::testing::Values(NumberCase{"42", 42}, NumberCase{"  \t7", 7}, NumberCase{"-3", -3},
                                           NumberCase{"+5", 5}, NumberCase{"2.5", 2.5},
                                           NumberCase{".75", 0.75}, NumberCase{"8 ;fast", 8},
                                           NumberCase{"10.0", 10}, NumberCase{"x", 0}, NumberCase{"", 0},
                                           NumberCase{"-", 0}, NumberCase{"1e3", 1}, NumberCase{"12abc", 12},
                                           NumberCase{"- 4", 0}));

// Numbers beyond a double's range read as unbounded (too large for any
// whole number), not as 0; tiny ones as 0.
TEST(ReadNumberTest, NumbersBeyondTheRange)
{
    // A double ends near 1.8e308, so 400 digits overflow it; 400 zeros after the point fall below
    // its smallest value, about 4.9e-324.
    const std::string digits(400, '7');
    EXPECT_EQ(ReadNumber(digits), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-" + digits + ".5"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_FALSE(ReadWhole16(digits).has_value());
    EXPECT_FALSE(ReadWhole32(digits).has_value());
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // Not a half, so the nearest whole number wins although it is odd.
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}

TEST(ReadWholeTest, RejectsNumbersOutsideTheRange)
{
    EXPECT_EQ(ReadWhole16("32767"), 32767);
    EXPECT_FALSE(ReadWhole16("32768").has_value());
    EXPECT_EQ(ReadWhole16("-32768"), -32768);
    EXPECT_EQ(ReadWhole32("2147483647"), 2147483647);
    EXPECT_FALSE(ReadWhole32("2147483648").has_value());
    EXPECT_EQ(ReadWhole32("x"), 0);
}

}  // namespace
}  // namespace sh3
