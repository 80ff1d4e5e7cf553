// What the font configuration's early loading does to the process before
// its thread starts: the environment's locale, and the startup id moved
// to the end of the environment with nothing else changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "shared/qt/font_configuration_ahead.h"
#include "shared/testing/scoped_environment.h"

extern char** environ;

namespace sh3 {
namespace {

using testing::ScopedEnvironment;

std::vector<std::string> Environment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

// Starts the loading and waits for it.
void LoadAheadAndWait()
{
    const FontConfigurationAhead fonts;
}

TEST(FontConfigurationAhead, MovesTheStartupIdToTheEndOfTheEnvironment)
{
    const ScopedEnvironment startupId("DESKTOP_STARTUP_ID", "launcher-42_TIME1234");
    const ScopedEnvironment after("SH3_SET_AFTER_THE_STARTUP_ID", "yes");
    std::vector<std::string> before = Environment();
    ASSERT_NE(before.back(), "DESKTOP_STARTUP_ID=launcher-42_TIME1234");

    LoadAheadAndWait();

    std::vector<std::string> now = Environment();
    EXPECT_EQ(now.back(), "DESKTOP_STARTUP_ID=launcher-42_TIME1234");
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, before);
}

TEST(FontConfigurationAhead, LeavesAnEnvironmentWithoutStartupIdAsItIs)
{
    const ScopedEnvironment startupId("DESKTOP_STARTUP_ID", std::nullopt);
    const std::vector<std::string> before = Environment();

    LoadAheadAndWait();

    EXPECT_EQ(Environment(), before);
}

TEST(FontConfigurationAhead, SetsTheLocaleOfTheEnvironment)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    {
        const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
        std::setlocale(LC_ALL, "C");

        LoadAheadAndWait();

        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    }
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace sh3
