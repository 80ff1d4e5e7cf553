// A game under a folder that Windows protects reads the player's own
// copies of the files it changed: each file is read and saved where the
// game reads it, the copy where there is one, else the game folder's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shared/core/host/game_file_copies.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

using testing::TempFolder;

TEST(GameFileCopiesMapping, OnlyPathsInsideTheGameFolderHaveCopies)
{
    struct Case {
        const char* path;
        const char* copy;  // "" for none
    };
    const Case cases[] = {
        {"C:\\Program Files\\SH3\\data\\Cfg\\main.cfg", "C:\\VS\\SH3\\data\\Cfg\\main.cfg"},
        // Letter case and separators as Windows takes them.
        {"c:\\PROGRAM FILES\\sh3\\data/Cfg/main.cfg", "C:\\VS\\SH3\\data/Cfg/main.cfg"},
        {"C:/Program Files/SH3/SH3.EXE", "C:\\VS\\SH3/SH3.EXE"},
        // A folder whose name only begins like the game folder's.
        {"C:\\Program Files\\SH3 Mods\\main.cfg", ""},
        {"C:\\Program Files\\SH3", ""},
        {"D:\\Games\\SH3\\data\\Cfg\\main.cfg", ""},
    };
    host::UseGameFileCopies("C:\\Program Files\\SH3\\", "C:\\VS\\SH3\\");
    for (const Case& c : cases) {
        EXPECT_EQ(host::GameFileCopyPath(c.path), c.copy) << c.path;
        if (*c.copy) {
            EXPECT_EQ(host::OriginalOfCopy(c.copy), "C:\\Program Files\\SH3" + std::string(c.path).substr(20))
                << c.path;
        }
    }
    EXPECT_EQ(host::OriginalOfCopy("C:\\VS\\SH3 Mods\\main.cfg"), "C:\\VS\\SH3 Mods\\main.cfg");
    host::UseGameFileCopies({}, {});
    EXPECT_EQ(host::GameFileCopyPath(cases[0].path), "");
}

class GameFileCopiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sh3::testing::ForgetCachedFiles();
        previous_ = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    }
    void TearDown() override
    {
        host::UseGameFileCopies({}, {});
        sh3::testing::ForgetCachedFiles();
        sh3::testing::SetBackupFolder(previous_);
    }

    TempFolder game;
    TempFolder copies;
    TempFolder backups;
    std::string previous_;
};

TEST_F(GameFileCopiesTest, EachFileIsReadAndSavedWhereTheGameReadsIt)
{
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\nTC0=1\r\n");
    game.Write("data/Menu/cfg/maps.cfg", "[Map0]\r\nInitialZoom=2\r\n");
    copies.Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\nTC0=8\r\n");
    host::UseGameFileCopies(game.Logical(), copies.Logical());
    const std::string mainCfg = game.Logical() + "data\\Cfg\\main.cfg";
    const std::string mapsCfg = game.Logical() + "data\\Menu\\cfg\\maps.cfg";

    EXPECT_EQ(ReadINI(mainCfg, "TIME COMPRESSION", "TC0"), "8");
    EXPECT_EQ(ReadINI(mapsCfg, "Map0", "InitialZoom"), "2");
    WriteINI(mainCfg, "TIME COMPRESSION", "TC0", "16");
    WriteINI(mapsCfg, "Map0", "InitialZoom", "4");

    EXPECT_EQ(copies.Read("data/Cfg/main.cfg"), "[TIME COMPRESSION]\r\nTC0=16\r\n");
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), "[TIME COMPRESSION]\r\nTC0=1\r\n");
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"), "[Map0]\r\nInitialZoom=4\r\n");
    // A file without a copy gets none.
    EXPECT_FALSE(copies.Exists("data/Menu/cfg/maps.cfg"));

    // The copy's backup is kept as the game file's, beside the others of
    // that game folder.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(backups.Host("")))
        if (entry.is_regular_file() && entry.path().filename() == "data_Cfg_main.cfg.original.bak") {
            kept.push_back(sh3::testing::Utf8Of(entry.path().parent_path().filename()));
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      "[TIME COMPRESSION]\r\nTC0=8\r\n");
        }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind(sh3::testing::Utf8Of(game.Host("").filename()) + "-", 0), 0u) << kept[0];
}

}  // namespace
}  // namespace sh3
