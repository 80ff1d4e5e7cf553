// What a window's title says about unsaved work, on each platform.
#include <gtest/gtest.h>

#include "shared/core/window/window_title.h"

namespace sh3 {
namespace {

struct TitleCase {
    const char* name;
    WorkState state;
    UnsavedMark mark;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowTitleTest : public ::testing::TestWithParam<TitleCase> { };

TEST_P(WindowTitleTest, TellsUnsavedWorkAndASaveTheCaptionOtherwise)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(WindowTitle("Tubeload", c.state, c.mark), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowTitleTest,
    ::testing::Values(
        // Nothing to tell: the caption itself (Qt hides its placeholder).
        TitleCase{"NothingOnWindows", {false, false}, UnsavedMark::LeadingAsterisk, "Tubeload"},
        TitleCase{"NothingInQt", {false, false}, UnsavedMark::QtPlaceholder, "Tubeload[*]"},
        // Unsaved: "*Untitled - Notepad" on Windows; Qt puts its mark where
        // the placeholder is.
        TitleCase{"UnsavedOnWindows", {true, false}, UnsavedMark::LeadingAsterisk, "*Tubeload"},
        TitleCase{"UnsavedInQt", {true, false}, UnsavedMark::QtPlaceholder, "Tubeload[*]"},
        TitleCase{"SavedOnWindows", {false, true}, UnsavedMark::LeadingAsterisk, "Tubeload - Saved"},
        TitleCase{"SavedInQt", {false, true}, UnsavedMark::QtPlaceholder, "Tubeload[*] - Saved"},
        // A change since the save is what counts.
        TitleCase{"ChangedAfterTheSave", {true, true}, UnsavedMark::LeadingAsterisk, "*Tubeload"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedSign, IsShownFromEachSaveUntilCleared)
{
    SavedSign sign;
    EXPECT_FALSE(sign.Shown());
    sign.Saved();
    sign.Saved();
    EXPECT_TRUE(sign.Shown());
    EXPECT_EQ(sign.Saves(), 2u) << "a window restarts its timer for each save";
    sign.Clear();
    EXPECT_FALSE(sign.Shown());
    EXPECT_EQ(sign.Saves(), 2u);
}

}  // namespace
}  // namespace sh3
