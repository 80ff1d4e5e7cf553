#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/core/game_finding/virtual_store.h"

namespace sh3 {
namespace {

TEST(VirtualStore, CopyPathAndProtectedFolders)
{
    const std::string appData = "C:\\Users\\Kaleun\\AppData\\Local";
    EXPECT_EQ(VirtualStoreCopyPath(appData, "C:\\Program Files (x86)\\Ubisoft\\SH3\\data\\Cfg\\main.cfg"),
              appData + "\\VirtualStore\\Program Files (x86)\\Ubisoft\\SH3\\data\\Cfg\\main.cfg");
    EXPECT_EQ(VirtualStoreCopyPath(appData + "\\", "d:\\Games\\SH3\\"),
              appData + "\\VirtualStore\\Games\\SH3\\");
    EXPECT_EQ(VirtualStoreCopyPath(appData, "\\\\server\\share\\SH3\\"), "");
    EXPECT_EQ(VirtualStoreCopyPath("", "C:\\Games\\SH3\\"), "");

    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"C:\\Program Files\\Ubisoft\\SH3\\", "C:\\Program Files", true},
        {"c:\\PROGRAM FILES\\SH3\\", "C:\\Program Files\\", true},
        {"C:\\Program Files", "C:\\Program Files", true},
        {"C:\\Program Files (x86)\\SH3\\", "C:\\Program Files", false},
        {"C:\\Program Files (x86)\\SH3\\", "C:\\Program Files (x86)", true},
        {"C:\\Games\\SH3\\", "C:\\Program Files", false},
        {"C:\\Games\\SH3\\", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

// The player ends with the setting the game reads, or is told why not and
// what to do.
TEST(VirtualStore, MessageOnlyWhereTheGameWouldNotSeeTheChanges)
{
    enum class Told { Nothing, EditsTheCopies, EditsTheCopiesNeedsAdministrator, NeedsAdministrator };
    struct Case {
        GameFolderAccess access;
        Told told;
    };
    const std::vector<Case> cases = {
        // Outside Program Files nothing is redirected.
        {{false, false, false, true}, Told::Nothing},
        {{false, false, true, false}, Told::Nothing},
        // A redirected tool sees and changes the same copies as the game.
        {{true, true, true, true}, Told::Nothing},
        {{true, true, false, false}, Told::Nothing},
        // Copies exist: the game reads them, and so the tool edits them;
        // files without a copy must still be written in the game folder.
        {{true, false, true, true}, Told::EditsTheCopies},
        {{true, false, true, false}, Told::EditsTheCopiesNeedsAdministrator},
        // No copies: the game reads the game folder; the tool must be able
        // to write there.
        {{true, false, false, true}, Told::Nothing},
        {{true, false, false, false}, Told::NeedsAdministrator},
    };
    const std::string game = "C:\\Program Files\\Ubisoft\\SH3\\";
    const std::string copies =
        "C:\\Users\\Kaleun\\AppData\\Local\\VirtualStore\\Program Files\\Ubisoft\\SH3\\";
    for (const Case& c : cases) {
        const auto message = VirtualStoreMessage(c.access, "Helmtune", game, copies);
        SCOPED_TRACE(::testing::Message() << c.access.insideProtectedFolder << c.access.toolRedirected
                                          << c.access.copiesExist << c.access.filesWritable);
        ASSERT_EQ(message.has_value(), c.told != Told::Nothing);
        if (c.told == Told::EditsTheCopies || c.told == Told::EditsTheCopiesNeedsAdministrator) {
            EXPECT_EQ(message->rfind(
                          "Helmtune edits your own copies of the game's files in\r\n" + copies + "\r\n", 0),
                      0u)
                << *message;
            EXPECT_NE(message->find(game), std::string::npos);
            EXPECT_EQ(message->find("Run as administrator") != std::string::npos,
                      c.told == Told::EditsTheCopiesNeedsAdministrator);
        } else if (c.told == Told::NeedsAdministrator) {
            EXPECT_EQ(message->find(copies), std::string::npos);
            EXPECT_NE(message->find("start Helmtune with \"Run as administrator\""), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace sh3
