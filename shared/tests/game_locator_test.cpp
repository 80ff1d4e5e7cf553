#include <gtest/gtest.h>

#include "game_locator.h"
#include "recording_toolkit.h"
#include "temp_folder.h"
#include "test_hooks.h"

namespace sh3 {
namespace {

using testing::RecordingToolkit;
using testing::TempFolder;

const std::vector<std::string> kHelmtuneFiles = {"data\\Cfg\\main.cfg", "data\\Menu\\cfg\\maps.cfg",
                                                 "data\\Roster\\English.cfg", "data\\Roster\\German.cfg"};

class LocatorTest : public ::testing::Test {
protected:
    void TearDown() override { testing::OverrideAppFolder(""); }
    TempFolder dir;
};

TEST_F(LocatorTest, ProgramBesideTheGameUsesItsOwnFolder)
{
    dir.Write("SH3.EXE", "");
    for (const auto& f : kHelmtuneFiles)
        dir.Write(f, "");
    testing::OverrideAppFolder(dir.Logical());
    RecordingToolkit toolkit;
    EXPECT_EQ(LocateGameFolder(toolkit, kHelmtuneFiles), dir.Logical());
    EXPECT_FALSE(toolkit.ended);
    EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(LocatorTest, OnlyTheFirstMissingFileIsReported)
{
    dir.Write("SH3.EXE", "");
    dir.Write("data/Cfg/main.cfg", "");
    dir.Write("data/Menu/cfg/maps.cfg", "");
    testing::OverrideAppFolder(dir.Logical());
    RecordingToolkit toolkit;
    EXPECT_EQ(LocateGameFolder(toolkit, kHelmtuneFiles), "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "SH3 CFG file not found");
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not correct, missing " + dir.Logical() +
                  "data\\Roster\\English.cfg!");
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
}

}  // namespace
}  // namespace sh3
