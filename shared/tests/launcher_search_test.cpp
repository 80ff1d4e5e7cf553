// The game among the installations of game launchers, found on fake trees
// of each launcher's files under a scratch home folder.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/game_finding/heroic_games.h"
#include "shared/core/game_finding/launcher_search.h"
#include "shared/core/game_finding/lutris_games.h"
#include "shared/core/game_finding/steam_libraries.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/host/wine_prefix.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

namespace fs = std::filesystem;
using testing::RecordingToolkit;
using testing::ScopedEnvironment;
using testing::TempFolder;

// ---------------------------------------------------------------------------
// The readers of the launchers' files.

struct LibraryCase {
    const char* label;
    // GoogleTest calls this for its messages, so a failed case shows its label and not the
    // members' bytes.
    friend void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.label; }
    std::string vdf;
    std::vector<std::string> expected;
};

class SteamLibraryFoldersTest : public ::testing::TestWithParam<LibraryCase> { };

TEST_P(SteamLibraryFoldersTest, ListsEveryLibrary)
{
    // Compares the order too: libraries are listed as the file lists them.
    EXPECT_EQ(steam::LibraryFolders(GetParam().vdf), GetParam().expected);
}

// The outermost key must be libraryfolders, in any letter case, or nothing is listed. In the old
// form a numbered key holds the path itself, and keys such as ContentStatsID are passed over.
// Tokens need neither quotes nor blanks between them: "1"{"path""/srv/a\\b"} gives /srv/a\b, the
// doubled backslash being an escape. A path cut off by the end of the file is dropped, but the
// libraries before it are kept.
INSTANTIATE_TEST_SUITE_P(
    Vdf, SteamLibraryFoldersTest,
    ::testing::Values(
        LibraryCase{"Current",
                    "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
                    "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"7000\"\t\t\"123\"\n\t\t}\n\t}\n"
                    "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Games Disk/SteamLibrary\"\n\t}\n}\n",
                    {"/home/p/.local/share/Steam", "/mnt/Games Disk/SteamLibrary"}},
        LibraryCase{"OldFlatList",
                    "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                    "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"/media/steam2\"\n}\n",
                    {"/media/steam2"}},
        // Bare tokens, escaped quotes and backslashes, a comment, CRLF.
        LibraryCase{
            "OddQuoting",
            "// written by hand\r\nlibraryfolders\r\n{\r\n  0 { path /srv/steam label \"say \\\"hi\\\"\" }"
            "\r\n  \"1\"{\"path\"\"/srv/a\\\\b\"}\r\n}\r\n",
            {"/srv/steam", "/srv/a\\b"}},
        LibraryCase{"UnclosedQuoteKeepsWhatCameBefore",
                    "\"libraryfolders\" { \"0\" { \"path\" \"/srv/one\" } \"1\" { \"path\" \"/srv/tw",
                    {"/srv/one"}},
        LibraryCase{"UnbalancedBraces", "\"libraryfolders\" } } { \"0\" { \"path\" \"/srv/x\" }", {}},
        LibraryCase{"OtherFile", "\"AppState\" { \"appid\" \"7000\" \"path\" \"/nowhere\" }", {}},
        LibraryCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SteamAppManifestTest, NamesTheAppAndItsFolder)
{
    // The inner installdir belongs to UserConfig and must not replace the one that stands directly
    // in AppState.
    const steam::AppManifest m = steam::ReadAppManifest(
        "\"AppState\"\n{\n\t\"appid\"\t\t\"7000\"\n\t\"name\"\t\t\"Silent Hunter III\"\n"
        "\t\"installdir\"\t\t\"Silent Hunter III\"\n\t\"UserConfig\" { \"installdir\" \"no\" }\n}\n");
    EXPECT_EQ(m.appId, "7000");
    EXPECT_EQ(m.installDir, "Silent Hunter III");
}

// The text of a file and the single value to be read from it; an empty expectation means that the
// file names none.
struct TextCase {
    const char* label;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }
    std::string text;
    std::string expected;
};

class LutrisPrefixTest : public ::testing::TestWithParam<TextCase> { };

TEST_P(LutrisPrefixTest, ReadsTheGamesPrefix)
{
    EXPECT_EQ(lutris::GamePrefix(GetParam().text), GetParam().expected);
}

// Only a prefix inside the game block counts; the one under wine is another setting. In single
// quotes a doubled quote stands for one, so 'it''s here' reads as it's here, and a comment after
// the value is left out. A file that is no YAML gives an empty result, just as one without a
// prefix does.
INSTANTIATE_TEST_SUITE_P(
    Yml, LutrisPrefixTest,
    ::testing::Values(TextCase{"Plain", "game:\n  exe: /g/sh3.exe\n  prefix: /home/p/Games/sh3\nsystem: {}\n",
                               "/home/p/Games/sh3"},
                      TextCase{"SingleQuoted", "game:\n    prefix: '/home/p/it''s here' # old\n",
                               "/home/p/it's here"},
                      TextCase{"DoubleQuotedCrlf", "game:\r\n  prefix: \"/home/p/x y\"\r\n", "/home/p/x y"},
                      TextCase{"TrailingComment", "game:\n  prefix: /home/p/sh3 # moved\n", "/home/p/sh3"},
                      TextCase{"WithoutPrefix", "game:\n  exe: /g/sh3.exe\nwine:\n  version: lutris-7\n", ""},
                      TextCase{"PrefixOfAnotherBlock", "game:\n  exe: x\nwine:\n  prefix: /not/this\n", ""},
                      TextCase{"EmptyPrefix", "game:\n  prefix:\n", ""},
                      TextCase{"NotYml", "\x01\x02{[", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HeroicPrefixTest, ReadsEveryWinePrefixWithEscapes)
{
    EXPECT_EQ(heroic::WinePrefixes("{\"Sh3\": {\"wineVersion\": {\"bin\": \"/w\"},\n"
                                   " \"winePrefix\" : \"\\/home\\/p\\/Games\\/Heroic\\/Prefixes\\/Sh3\","
                                   " \"other\": \"winePrefix\"},"
                                   " \"B\": {\"winePrefix\": \"/p/\\u0418\\u0433\\u0440\\u044b\"}}"),
              (std::vector<std::string>{"/home/p/Games/Heroic/Prefixes/Sh3",
                                        "/p/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"}));
    // A string without its closing quote is dropped rather than taken as a shortened path.
    EXPECT_EQ(heroic::WinePrefixes("{\"winePrefix\": \"/unclosed"), std::vector<std::string>{});
    // A value that is not a string is passed over.
    EXPECT_EQ(heroic::WinePrefixes("{\"winePrefix\": 5, \"x\": []}"), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Each launcher's layout, made under a scratch home folder.

constexpr const char* kGameKeyLine = "[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1797188675\n";

// Builds fake installations below a scratch folder that plays the home folder. The paths its
// methods write to are relative to that folder. It keeps only a reference to the TempFolder, which
// must outlive it.
class Home {
public:
    explicit Home(const TempFolder& dir) : dir_(dir)
    {
        path = sh3::testing::Utf8Of(dir.Host(""));
        // Without the slash at the end, path + "/wine" has exactly one slash and can be compared
        // with what the search reports. The size check keeps a bare "/" whole.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
    }

    // A Wine prefix at `prefix` (below home) whose registry names
    // `installedPath`, with the game in `gameInDriveC` when that is given.
    void Prefix(const std::string& prefix, const std::string& installedPath,
                const std::string& gameInDriveC = "") const
    {
        std::string escaped;
        for (char c : installedPath)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        dir_.Write(prefix + "/system.reg",
                   "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
                   "#arch=win64\n\n" +
                       std::string(kGameKeyLine) + "\"InstalledPath\"=\"" + escaped + "\"\n");
        // Made even when no game is given, so that a prefix without the game still looks complete
        // and is turned down for the missing game alone.
        dir_.MakeFolder(prefix + "/drive_c");
        dir_.MakeFolder(prefix + "/dosdevices");
        // The target is relative to dosdevices, where the link lies, and that folder must exist
        // before the link can be made. A second call for the same prefix would throw, because the
        // link is already there.
        fs::create_directory_symlink("../drive_c", dir_.Host(prefix + "/dosdevices/c:"));
        if (!gameInDriveC.empty())
            Game(prefix + "/drive_c/" + gameInDriveC);
    }
    // A game folder: SH3.EXE and the loadout file.
    void Game(const std::string& folder, const std::string& exeName = "SH3.EXE") const
    {
        // The name can be changed so that a case can store the program in another letter case.
        dir_.Write(folder + "/" + exeName, "MZ");
        dir_.Write(folder + "/data/Cfg/basic.cfg", "[SUBMARINE_AMMO1]\nNbYears=1\n");
    }
    void Write(const std::string& relative, const std::string& text) const { dir_.Write(relative, text); }
    void Link(const std::string& target, const std::string& relative) const
    {
        // Creating a link does not create the folders above it. The target is not checked, which
        // lets the cases make links that lead nowhere.
        fs::create_directories(dir_.Host(relative).parent_path());
        fs::create_directory_symlink(target, dir_.Host(relative));
    }
    std::string Vdf(const std::vector<std::string>& libraries) const
    {
        std::string text = "\"libraryfolders\"\n{\n";
        // Libraries are numbered from 0. The paths go in unescaped, so they must not hold quotes
        // or backslashes.
        for (std::size_t i = 0; i < libraries.size(); ++i)
            text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i] + "\"\n\t}\n";
        return text + "}\n";
    }

    std::string path;

private:
    const TempFolder& dir_;
};

// One arrangement of launcher files and what the search must find in it. Two tests run each case:
// one calls the search alone, the other the whole locator.
struct LayoutCase {
    const char* label;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }
    // Called by each test on its own new home folder, so the two tests of a case share no files.
    std::function<void(const Home&)> build;
    // The game folder found ("~" stands for the home folder; "" for none)
    // and the prefix it runs in.
    std::string expectedGame;
    // Empty when the game is found in a launcher's own game folder and no prefix is known for it.
    std::string expectedPrefix;
};

std::string Expand(const std::string& text, const std::string& home)
{
    // Only a ~ in first place is replaced: with the home /tmp/h, "~/wine/sh3" becomes
    // /tmp/h/wine/sh3, while "C:\SH3\" stays as it is.
    return text.rfind('~', 0) == 0 ? home + text.substr(1) : text;
}

// Every file and link below a folder with its size and time: what a
// search that only looks leaves unchanged.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    // Sorted by path, so two snapshots compare equal whatever order the system lists the folders
    // in.
    std::map<std::string, std::string> files;
    // The iterator does not follow links to folders by default, so dosdevices/c: is recorded as an
    // entry and drive_c is not walked twice.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        struct stat st { };
        // Looks at the link itself; stat would follow it and fail on the links that lead nowhere.
        lstat(it->path().c_str(), &st);
        // The nanoseconds let a file show as changed when it is written again with the same size
        // within one second.
        files[it->path().string()] = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) +
            "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

class LauncherLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void TearDown() override
    {
        // The prefix in use is a setting of the whole process, and the locator test leaves the
        // found one set.
        wine::UsePrefixFolder("");
        testing::OverrideAppFolder("");
    }

    // The order of these members matters: home is built from dir, and the HOME variable takes its
    // value from home.
    TempFolder dir;
    Home home{dir};
    ScopedEnvironment homeVar{"HOME", home.path};
    // A prefix named by the environment of the machine would otherwise decide the result in place
    // of the launchers.
    ScopedEnvironment noPrefix{"WINEPREFIX", std::nullopt};
    // Unset, so that the configuration is looked for in .config below the home folder, where the
    // cases write it.
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_P(LauncherLayoutTest, FindsTheFirstInstallation)
{
    GetParam().build(home);
    // Taken after the case is built, so that only changes made by the search itself can show.
    const auto before = Snapshot(dir.Host(""));
    const LauncherSearch search = SearchLaunchers();
    EXPECT_EQ(Snapshot(dir.Host("")), before) << "the search changed a file";
    EXPECT_EQ(search.found, !GetParam().expectedGame.empty());
    EXPECT_EQ(search.gameFolder, Expand(GetParam().expectedGame, home.path));
    EXPECT_EQ(search.prefixFolder, Expand(GetParam().expectedPrefix, home.path));
}

// The whole locator, started as the tools start: no WINEPREFIX, no ~/.wine.
TEST_P(LauncherLayoutTest, LocatorFindsItWithoutWinePrefix)
{
    // With no game to find, the locator would turn to the player, and this test expects no
    // message.
    if (GetParam().expectedGame.empty())
        GTEST_SKIP() << "nothing to find";
    GetParam().build(home);
    TempFolder appFolder;
    // An empty folder for the program, so the game cannot be found beside it and the launchers
    // must supply it.
    testing::OverrideAppFolder(appFolder.Logical());
    RecordingToolkit toolkit;
    const std::string folder = LocateGameFolder(toolkit, {"data\\Cfg\\basic.cfg"});
    EXPECT_TRUE(toolkit.messages.empty());
    // Stops here on a wrong folder, since the read below would then say nothing about the prefix.
    ASSERT_EQ(folder, Expand(GetParam().expectedGame, home.path));
    // The folder may be a Windows path such as C:\SH3\, which has a meaning only inside one
    // prefix. Reading the 1 that Home::Game wrote shows that the locator has also put the found
    // prefix to use for later file access.
    EXPECT_EQ(ReadINI(folder + "data\\Cfg\\basic.cfg", "SUBMARINE_AMMO1", "NbYears"), "1");
}

// The ~ stays until Expand replaces it, because the home folder is not known before a test runs.
const std::string kSteam = "~/.local/share/Steam";

// A game in a Steam library is expected as a host path, one found through a prefix's registry as
// the Windows path written there. Both end in a backslash, which is added where it is missing:
// D:\SH3 becomes D:\SH3\.
INSTANTIATE_TEST_SUITE_P(
    Launchers, LauncherLayoutTest,
    ::testing::Values(
        LayoutCase{"SteamGameFolder",
                   [](const Home& h) {
                       h.Write(".local/share/Steam/steamapps/libraryfolders.vdf",
                               h.Vdf({h.path + "/.local/share/Steam"}));
                       // The program is stored in lower case, so a search for the exact name
                       // SH3.EXE would miss it on a file system that tells cases apart.
                       h.Game(".local/share/Steam/steamapps/common/Silent Hunter III", "sh3.exe");
                   },
                   kSteam + "/steamapps/common/Silent Hunter III\\", ""},
        // The app manifest names the Proton prefix the game runs in.
        LayoutCase{"SteamGameFolderWithProtonPrefix",
                   [](const Home& h) {
                       // There is no libraryfolders.vdf here: Steam's own folder counts as a
                       // library without being listed.
                       h.Game(".local/share/Steam/steamapps/common/SH3");
                       h.Write(".local/share/Steam/steamapps/appmanifest_7000.acf",
                               "\"AppState\" { \"appid\" \"7000\" \"installdir\" \"SH3\" }");
                       // The registry names a folder without the game, so it cannot lead to the
                       // result. The way goes from the folder name SH3 through the manifest to the
                       // number 7000, and from there to compatdata/7000/pfx.
                       h.Prefix(".local/share/Steam/steamapps/compatdata/7000/pfx", "C:\\Other\\");
                   },
                   kSteam + "/steamapps/common/SH3\\", kSteam + "/steamapps/compatdata/7000/pfx"},
        LayoutCase{"SteamSecondLibraryThroughTheLink",
                   [](const Home& h) {
                       h.Write(".local/share/Steam/steamapps/libraryfolders.vdf",
                               h.Vdf({h.path + "/.local/share/Steam", h.path + "/disk2/Steam Library"}));
                       // A second way to the same Steam folder. The target is read from .steam,
                       // where the link lies, so it leads back up to .local/share/Steam.
                       h.Link("../.local/share/Steam", ".steam/steam");
                       h.Game("disk2/Steam Library/steamapps/common/SH3");
                   },
                   "~/disk2/Steam Library/steamapps/common/SH3\\", ""},
        LayoutCase{"SteamProtonPrefixRegistry",
                   [](const Home& h) {
                       // This prefix names a folder that it does not hold, so the search has to go
                       // on to the next one.
                       h.Prefix(".local/share/Steam/steamapps/compatdata/1/pfx", "C:\\Other\\");
                       // The folder is stored as GAMES/sh3 but registered as Games\SH3, so each
                       // part of the path must match without regard to letter case.
                       h.Prefix(".local/share/Steam/steamapps/compatdata/2/pfx", "C:\\Games\\SH3\\",
                                "GAMES/sh3");
                   },
                   "C:\\Games\\SH3\\", kSteam + "/steamapps/compatdata/2/pfx"},
        LayoutCase{"SteamFlatpak",
                   [](const Home& h) {
                       h.Game(".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/SH3");
                   },
                   "~/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/SH3\\", ""},
        LayoutCase{"LutrisGameConfig",
                   [](const Home& h) {
                       h.Write(".config/lutris/games/a-1.yml", "game:\n  exe: /x/sh3.exe\n");  // no prefix
                       h.Write(".config/lutris/games/sh3-2.yml",
                               "game:\n  exe: x\n  prefix: '" + h.path + "/wine/sh3'\nwine: {}\n");
                       // The game goes to drive_c/../d/SH3, which is wine/sh3/d/SH3 and lies
                       // outside drive_c. D:\SH3 can therefore be reached only through the d: link
                       // made next, which needs the dosdevices folder that this call creates.
                       h.Prefix("wine/sh3", "D:\\SH3", "../d/SH3");
                       h.Link("../d", "wine/sh3/dosdevices/d:");
                   },
                   "D:\\SH3\\", "~/wine/sh3"},
        LayoutCase{
            "LutrisGamesFolder",
            [](const Home& h) { h.Prefix("Games/silent-hunter-3", "C:\\Ubisoft\\SH3\\", "Ubisoft/SH3"); },
            "C:\\Ubisoft\\SH3\\", "~/Games/silent-hunter-3"},
        LayoutCase{"HeroicGamesConfig",
                   [](const Home& h) {
                       // The prefix lies outside the Games/Heroic/Prefixes folder, so only this
                       // file leads to it. The blank in its name must survive the reading.
                       h.Write(".config/heroic/GamesConfig/Sh3.json",
                               "{\"Sh3\": {\"winePrefix\": \"" + h.path + "/heroic pfx\"}}");
                       h.Prefix("heroic pfx", "C:\\SH3\\", "SH3");
                   },
                   "C:\\SH3\\", "~/heroic pfx"},
        LayoutCase{"HeroicPrefixesFolder",
                   [](const Home& h) { h.Prefix("Games/Heroic/Prefixes/default/SH3", "C:\\SH3\\", "SH3"); },
                   "C:\\SH3\\", "~/Games/Heroic/Prefixes/default/SH3"},
        LayoutCase{"Bottles",
                   [](const Home& h) { h.Prefix(".local/share/bottles/bottles/SH3", "C:\\SH3\\", "SH3"); },
                   "C:\\SH3\\", "~/.local/share/bottles/bottles/SH3"},
        // Folders named in Cyrillic match in another letter case too
        // (the registry says ИГРЫ, the folder is Игры).
        LayoutCase{"BottlesCyrillicFolderInOtherCase",
                   [](const Home& h) {
                       // The two spellings differ in their UTF-8 bytes, so a comparison that folds
                       // only the ASCII letters would not match them.
                       h.Prefix(".local/share/bottles/bottles/SH3",
                                "C:\\\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB\\SH3\\",
                                "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/SH3");
                   },
                   "C:\\\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB\\SH3\\", "~/.local/share/bottles/bottles/SH3"},
        LayoutCase{"BottlesFlatpak",
                   [](const Home& h) {
                       h.Prefix(".var/app/com.usebottles.bottles/data/bottles/bottles/Games", "C:\\SH3\\",
                                "SH3");
                   },
                   "C:\\SH3\\", "~/.var/app/com.usebottles.bottles/data/bottles/bottles/Games"},
        // Several installations: the first in the order wins.
        LayoutCase{"SteamBeforeBottles",
                   [](const Home& h) {
                       // Made before the Steam prefix, so a search that went by age would choose
                       // the wrong one.
                       h.Prefix(".local/share/bottles/bottles/SH3", "C:\\SH3\\", "SH3");
                       h.Prefix(".local/share/Steam/steamapps/compatdata/9/pfx", "C:\\Steam SH3\\",
                                "Steam SH3");
                   },
                   "C:\\Steam SH3\\", kSteam + "/steamapps/compatdata/9/pfx"},
        // Links that lead nowhere and prefixes without the game are passed by.
        LayoutCase{"DanglingLinksAndEmptyPrefixes",
                   [](const Home& h) {
                       h.Link("../nowhere", ".steam/steam");
                       // One library that does not exist and one path that is not absolute;
                       // neither may stop the search.
                       h.Write(".local/share/Steam/steamapps/libraryfolders.vdf",
                               h.Vdf({"/no/such/library", "relative"}));
                       h.Link("/no/such/prefix", ".local/share/Steam/steamapps/compatdata/3/pfx");
                       // The registry names the game, but the folder is not in drive_c: an entry
                       // alone is not enough.
                       h.Prefix(".local/share/Steam/steamapps/compatdata/4/pfx", "C:\\Games\\SH3\\");
                       h.Prefix("Games/broken", "C:\\SH3\\", "SH3");
                       // Removes the link and not the folder behind it. The game stays in drive_c
                       // while C: comes to lead nowhere, so the prefix is passed by: paths are
                       // followed through dosdevices, not by assuming drive_c.
                       fs::remove(fs::path(h.path) / "Games/broken/dosdevices/c:");
                       h.Link("../gone", "Games/broken/dosdevices/c:");
                       // The path is returned as the registry writes it, in lower case and with
                       // its forward slash; only the backslash at the end is added.
                       h.Prefix("Games/good", "c:/sh3", "SH3");
                   },
                   "c:/sh3\\", "~/Games/good"},
        LayoutCase{"NothingInstalled", [](const Home&) {}, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LauncherSearchTest, SaysWhereItLooked)
{
    TempFolder dir;
    Home home(dir);
    ScopedEnvironment homeVar{"HOME", home.path};
    home.Prefix(".local/share/Steam/steamapps/compatdata/5/pfx", "C:\\Other\\");
    // The configuration names no prefix, yet its folder is listed below as searched.
    home.Write(".config/lutris/games/x.yml", "game:\n  exe: x\n");
    const LauncherSearch search = SearchLaunchers();
    EXPECT_FALSE(search.found);
    // The places appear in the order of the search, Steam before Lutris. Launchers with no files
    // here, such as Bottles, are not listed.
    EXPECT_EQ(search.searched,
              (std::vector<std::string>{home.path + "/.local/share/Steam",
                                        home.path + "/.local/share/Steam/steamapps/compatdata/5/pfx",
                                        home.path + "/.config/lutris/games"}));
    EXPECT_EQ(search.firstLibrary, home.path + "/.local/share/Steam");
}

// Nothing found, but Steam is there: the folder chooser opens among its
// game folders, where the player will most likely find the game.
TEST(LauncherSearchTest, ChooserOpensInTheFirstSteamLibrary)
{
    TempFolder dir;
    Home home(dir);
    ScopedEnvironment homeVar{"HOME", home.path};
    ScopedEnvironment noPrefix{"WINEPREFIX", std::nullopt};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", std::nullopt};
    // Another game is enough to make the common folder exist, which is where the chooser is to
    // open.
    home.Write(".local/share/Steam/steamapps/common/Another Game/game.exe", "MZ");
    TempFolder appFolder;
    testing::OverrideAppFolder(appFolder.Logical());
    RecordingToolkit toolkit;
    EXPECT_EQ(LocateGameFolder(toolkit, {"data\\Cfg\\basic.cfg"}), "");
    // There is no fixture here to take the override back, so it is done by hand, before the last
    // check.
    testing::OverrideAppFolder("");
    // One entry, because the toolkit has no folder to hand out and the first request already ends
    // the search.
    EXPECT_EQ(toolkit.folderStarts,
              std::vector<std::string>{home.path + "/.local/share/Steam/steamapps/common"});
}

}  // namespace
}  // namespace sh3
