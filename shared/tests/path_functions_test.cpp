#include <gtest/gtest.h>

#include "path_functions.h"
#include "temp_folder.h"
#include "test_hooks.h"

namespace sh3 {
namespace {

using testing::TempFolder;

TEST(AddBackslashTest, EndsInExactlyOneBackslash)
{
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("C:\\Games\\SH3"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("C:\\Games\\SH3\\\\\\"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("  C:\\Games\\SH3\\  "), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("  C:\\Games\\SH3\\"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("\\\\server\\share"), "\\\\server\\share\\");
    EXPECT_EQ(AddBackslash("\tX"), "\tX\\");  // only spaces are trimmed
}

TEST(PathExistsTest, FilesAndFolders)
{
    TempFolder dir;
    dir.Write("game/SH3.EXE", "");
    dir.MakeFolder("empty");
    EXPECT_FALSE(PathExists(""));
    EXPECT_TRUE(PathExists(dir.Logical() + "game\\SH3.EXE"));
    EXPECT_FALSE(PathExists(dir.Logical() + "game\\SH3.EXE\\"));
    EXPECT_TRUE(PathExists(dir.Logical() + "empty\\"));
    EXPECT_TRUE(PathExists(dir.Logical() + "empty"));
    EXPECT_FALSE(PathExists(dir.Logical() + "missing\\"));
    EXPECT_FALSE(PathExists(dir.Logical() + "missing"));
    EXPECT_FALSE(PathExists(dir.Logical() + "game\\*.EXE"));
#ifndef _WIN32
    EXPECT_TRUE(PathExists(dir.Logical() + "GAME\\sh3.exe"));
#endif
}

TEST(AppFolderTest, IsTheExecutablesFolder)
{
    const std::string folder = AppFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(PathExists(folder));
    testing::OverrideAppFolder("C:\\Elsewhere\\");
    EXPECT_EQ(AppFolder(), "C:\\Elsewhere\\");
    testing::OverrideAppFolder("");
    EXPECT_EQ(AppFolder(), folder);
}

// What a message shows: the host's own paths in the host's way, Windows
// paths as they are.
TEST(DisplayPathTest, HostPathsInTheHostsWay)
{
    TempFolder dir;
    EXPECT_EQ(DisplayPath(dir.Logical() + "data\\Cfg\\basic.cfg"), dir.Host("data/Cfg/basic.cfg").string());
    EXPECT_EQ(DisplayPath("C:\\Games\\SH3\\data\\Cfg\\main.cfg"), "C:\\Games\\SH3\\data\\Cfg\\main.cfg");
    EXPECT_EQ(DisplayPath(""), "");
}

}  // namespace
}  // namespace sh3
