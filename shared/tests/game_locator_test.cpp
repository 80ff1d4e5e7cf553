/*
 * Runs the search for the game folder against temporary folders and a recording toolkit, which
 * plays the player's answers and keeps what the player would have seen. A test writes the files it
 * needs, sets the program's own folder, and calls LocateGameFolder with a list of required files.
 * It then compares the returned folder with the recorded messages, folder requests and exit
 * status. The sources tried are the program's own folder, the one named on the command line, the
 * one the player chooses and the one remembered from an earlier start.
 */
#include <gtest/gtest.h>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/game_finding/remembered_game_folder.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

using testing::RecordingToolkit;
using testing::ScopedEnvironment;
using testing::TempFolder;

// The order counts: the search reports the first entry it does not find, and
// OnlyTheFirstMissingFileIsReported depends on English.cfg standing before German.cfg.
const std::vector<std::string> kHelmtuneFiles = {"data\\Cfg\\main.cfg", "data\\Menu\\cfg\\maps.cfg",
                                                 "data\\Roster\\English.cfg", "data\\Roster\\German.cfg"};

class LocatorTest : public ::testing::Test {
protected:
    // The override is kept outside the fixture, so without this the next test would search with
    // this test's folder.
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
    // Success is silent: the folder is returned, nothing is shown and the program goes on.
    EXPECT_FALSE(toolkit.ended);
    EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(LocatorTest, OnlyTheFirstMissingFileIsReported)
{
    // Both roster files are left out. The list is checked in order, so its third entry,
    // English.cfg, is named and German.cfg is not mentioned.
    dir.Write("SH3.EXE", "");
    dir.Write("data/Cfg/main.cfg", "");
    dir.Write("data/Menu/cfg/maps.cfg", "");
    testing::OverrideAppFolder(dir.Logical());
    RecordingToolkit toolkit;
    EXPECT_EQ(LocateGameFolder(toolkit, kHelmtuneFiles), "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "SH3 CFG file not found");
    // The message names the file by its host path, not by the backslash path that stands in the
    // list.
    EXPECT_EQ(toolkit.messages[0].text,
              MissingGameFileMessage(sh3::testing::Utf8Of(dir.Host("data/Roster/English.cfg"))));
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
}

// ---------------------------------------------------------------------------
// --game-folder and the folder the player chooses.

// A game folder with everything Tubeload needs, a program folder without
// the game, and no registry entry, launcher or remembered choice.
class ChosenFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Write("SH3.EXE", "");
        game.Write("data/Cfg/basic.cfg", "[SUBMARINE_AMMO1]\nNbYears=1\n");
        testing::OverrideAppFolder(appFolder.Logical());
    }
    void TearDown() override { testing::OverrideAppFolder(""); }

    // A folder quoted for a command line, without its trailing backslash
    // (which would escape the closing quote, as on Windows).
    static std::string Quoted(const std::string& folder) { return "\"" + Bare(folder) + "\""; }
    // Cuts the last character without looking at it, so the folder must end in a separator, as
    // Logical() gives it.
    static std::string Bare(const std::string& folder) { return folder.substr(0, folder.size() - 1); }
    std::string Locate(RecordingToolkit& toolkit) { return LocateGameFolder(toolkit, kLoaderFiles); }

    // Shorter than the list above: SH3.EXE and this one file make a folder complete for these
    // tests.
    const std::vector<std::string> kLoaderFiles = {"data\\Cfg\\basic.cfg"};
    TempFolder game;
    TempFolder notGame;
    TempFolder appFolder;
    TempFolder scratch;
#ifdef _WIN32
    // Must be declared after scratch, whose path it takes: members are built in the order of their
    // declaration.
    ScopedEnvironment appData{"APPDATA", sh3::testing::Utf8Of(scratch.Host(""))};
#else
    // These three keep the search away from the Wine prefix, home and settings of whoever runs the
    // tests, and keep a remembered folder out of them. They must stand after scratch, whose path
    // they take.
    ScopedEnvironment winePrefix{"WINEPREFIX", sh3::testing::Utf8Of(scratch.Host("prefix"))};
    ScopedEnvironment home{"HOME", sh3::testing::Utf8Of(scratch.Host(""))};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", sh3::testing::Utf8Of(scratch.Host("config"))};
#endif
};

struct OptionCase {
    const char* label;
    // GoogleTest finds this by the argument's type and prints the label in a failure instead of
    // the bytes of the struct.
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.label; }
    std::string commandLine;  // "{game}", "{other}": those folders, quoted
    bool found;
};

class GameFolderOptionTest : public ChosenFolderTest, public ::testing::WithParamInterface<OptionCase> { };

TEST_P(GameFolderOptionTest, UsesThatFolderAndNoOther)
{
    // The program's own folder holds a game too: the option still wins.
    appFolder.Write("SH3.EXE", "");
    appFolder.Write("data/Cfg/basic.cfg", "");
    // The parameters exist before any temporary folder does, so the marks are filled in here, in a
    // copy. "--game-folder={game}" becomes the option followed by the quoted path of this test's
    // folder.
    std::string line = GetParam().commandLine;
    for (const auto& [mark, folder] :
         {std::pair<std::string, std::string>{"{game}", Quoted(game.Logical())},
          std::pair<std::string, std::string>{"{other}", Quoted(notGame.Logical())}})
        if (const auto at = line.find(mark); at != std::string::npos)
            line.replace(at, mark.size(), folder);
    RecordingToolkit toolkit;
    toolkit.commandLine = line;
    const std::string folder = Locate(toolkit);
    if (GetParam().found) {
        EXPECT_EQ(folder, game.Logical());
        EXPECT_TRUE(toolkit.messages.empty());
        EXPECT_TRUE(toolkit.terminalLines.empty());
        return;
    }
    // A wrong option ends the search: there is no falling back to the program's own folder, though
    // that one holds a complete game here.
    EXPECT_EQ(folder, "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "SH3 Folder not found");
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not found.  --game-folder pointed to " + Bare(notGame.Logical()) +
                  " but SH3.EXE wasn't there!");
    // Started from a terminal, the player reads it there too.
    EXPECT_EQ(toolkit.terminalLines, std::vector<std::string>{toolkit.messages[0].text});
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::Ok);
    // The player is not offered the chooser after a wrong option, which is why the message has an
    // OK button only.
    EXPECT_TRUE(toolkit.folderRequests.empty());
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, GameFolderOptionTest,
    ::testing::Values(OptionCase{"Separate", "--game-folder {game}", true},
                      OptionCase{"WithEquals", "--game-folder={game}", true},
                      OptionCase{"BeforeTheHiddenWord", "--game-folder {game} Quiver", true},
                      OptionCase{"AfterTheHiddenWord", "Quiver --game-folder {game}", true},
                      OptionCase{"FolderWithoutTheGame", "--game-folder {other}", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChosenFolderTest, MissingRequiredFileInTheNamedFolderIsNamed)
{
    RecordingToolkit toolkit;
    toolkit.commandLine = "--game-folder " + Quoted(notGame.Logical());
    // With SH3.EXE present the folder counts as the game's, so the complaint is about the missing
    // file. main.cfg is there but not in kLoaderFiles, so it makes no difference.
    notGame.Write("SH3.EXE", "");
    notGame.Write("data/Cfg/main.cfg", "");
    EXPECT_EQ(Locate(toolkit), "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              MissingGameFileMessage(sh3::testing::Utf8Of(notGame.Host("data/Cfg/basic.cfg"))));
    EXPECT_EQ(toolkit.terminalLines, std::vector<std::string>{toolkit.messages[0].text});
    EXPECT_TRUE(toolkit.ended);
}

TEST_F(ChosenFolderTest, ChosenFolderIsUsedAndRememberedForTheNextStart)
{
    RecordingToolkit first;
    // No answer to the message is scripted, so the toolkit gives the default one, OK, and the
    // chooser then returns this folder.
    first.chosenFolders = {game.Logical()};
    EXPECT_EQ(Locate(first), game.Logical());
    ASSERT_EQ(first.messages.size(), 1u);
    // OK, the default, opens the chooser: Enter does what the text offers.
    EXPECT_EQ(first.messages[0].buttons, MsgButtons::OkDefaultCancel);
    EXPECT_NE(first.messages[0].text.find("Press OK to choose the game folder"), std::string::npos);
    EXPECT_EQ(first.folderRequests.size(), 1u);
    EXPECT_FALSE(first.ended);
    EXPECT_EQ(RememberedGameFolder(), game.Logical());

    // This toolkit has no folder to hand out, so the right result can come only from what the
    // first run remembered.
    RecordingToolkit next;
    EXPECT_EQ(Locate(next), game.Logical());
    EXPECT_TRUE(next.messages.empty());
    EXPECT_TRUE(next.folderRequests.empty());
}

TEST_F(ChosenFolderTest, FolderWithoutTheGameIsRefusedAndNotRemembered)
{
    RecordingToolkit toolkit;
    toolkit.chosenFolders = {notGame.Logical()};  // then the player declines
    EXPECT_EQ(Locate(toolkit), "");
    // The first message leads to the chooser and notGame, the second refuses that folder and asks
    // again. The second request finds no scripted folder left, and the search ends with status 1.
    ASSERT_EQ(toolkit.messages.size(), 2u);
    EXPECT_EQ(toolkit.messages[1].text,
              "Silent Hunter III folder not found.  " + notGame.Logical() +
                  " holds no SH3.EXE.\n\nPress OK to choose the game folder (the folder "
                  "that holds SH3.EXE) yourself, or Cancel to end.");
    EXPECT_EQ(toolkit.folderRequests.size(), 2u);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_EQ(RememberedGameFolder(), "");
}

TEST_F(ChosenFolderTest, CancelEndsWithoutAsking)
{
    RecordingToolkit toolkit;
    toolkit.answers = {MsgAnswer::Cancel};
    // A good folder is ready, so a search that opened the chooser in spite of Cancel would find
    // the game and fail the test.
    toolkit.chosenFolders = {game.Logical()};
    EXPECT_EQ(Locate(toolkit), "");
    EXPECT_TRUE(toolkit.folderRequests.empty());
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_EQ(RememberedGameFolder(), "");
}

TEST_F(ChosenFolderTest, RememberedFolderThatLostTheGameIsPassedBy)
{
    // Remembering does not check for SH3.EXE, so the search has to look again at every start.
    ASSERT_TRUE(RememberGameFolder(notGame.Logical()));
    RecordingToolkit toolkit;
    EXPECT_EQ(Locate(toolkit), "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text.rfind("Silent Hunter III folder not found.", 0), 0u);
    // Unlike a wrong --game-folder, this failure is shown in the window only.
    EXPECT_TRUE(toolkit.terminalLines.empty());
    EXPECT_TRUE(toolkit.ended);
}

}  // namespace
}  // namespace sh3
