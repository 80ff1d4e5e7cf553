// The settings with game files that are broken, vanish or fail: said at
// load in one message, never replaced by a stub, and every fault of a save
// leaves each file as it was or as saved, and is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helmtune/core/game_files.h"
#include "helmtune/core/helmtune_settings.h"
#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/window/save_wait.h"
#include "shared/testing/fault_sweep.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace sh3::helmtune {
namespace {

using host::faults::Fault;
using sh3::testing::RecordingToolkit;
using sh3::testing::ScopedEnvironment;
using sh3::testing::TempFolder;

const char* const kFiles[] = {"data/Cfg/main.cfg", "data/Menu/cfg/maps.cfg", "data/Roster/English.cfg",
                              "data/Roster/German.cfg"};

// A copy of the sample game folder as the program's folder, and a home of
// its own without a documents copy of main.cfg.
struct Game {
    Game()
        : home_("HOME", sh3::testing::Utf8Of(home.Host(""))),
          prefix_("WINEPREFIX", sh3::testing::Utf8Of(home.Host("wine"))),
          xdgConfig_("XDG_CONFIG_HOME", std::nullopt), xdgDocuments_("XDG_DOCUMENTS_DIR", std::nullopt)
    {
        std::filesystem::copy(HELMTUNE_SAMPLE_GAME, dir.Host(""), std::filesystem::copy_options::recursive);
        home.MakeFolder("wine");
        sh3::testing::OverrideAppFolder(dir.Logical());
        sh3::testing::ForgetCachedFiles();
    }
    ~Game() { sh3::testing::OverrideAppFolder(""); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> bytes;
        for (const char* file : kFiles)
            bytes.push_back(dir.Read(file));
        return bytes;
    }
    TempFolder dir;
    TempFolder home;

private:
    ScopedEnvironment home_, prefix_, xdgConfig_, xdgDocuments_;
};

// Changes a setting in each of the four files.
void ChangeEverything(HelmtuneSettings& settings)
{
    ChoiceBoxState& first = settings.controls.timeCompression[0];
    first.Choose(first.chosen == 1 ? 2 : 1);
    ChoiceBoxState& initial = settings.controls.mapZoom.initialZoom[0];
    initial.Choose(initial.chosen == 1 ? 2 : 1);
    ChoiceBoxState& ident = settings.controls.autoIdent;
    ident.Choose(ident.chosen == 0 ? 1 : 0);
}

// ---------------------------------------------- a game file gone at Save

// The gone file is named as such (no question about overwriting changes,
// no new file in its place, no beep); the other files are saved.
TEST(GoneGameFile, SaveSaysSoAndMakesNoStub)
{
    Game game;
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    ASSERT_TRUE(settings.Load(toolkit));
    ASSERT_TRUE(toolkit.messages.empty());
    ChangeEverything(settings);
    const std::vector<std::string> before = game.Files();
    std::filesystem::remove(game.dir.Host("data/Cfg/main.cfg"));
    EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Failed);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              "This file could not be saved:\n\n" + DisplayPath(game.dir.Logical() + kMainCfg) +
                  ": no longer there\n\nThese files were saved:\n\n" +
                  DisplayPath(game.dir.Logical() + kMapsCfg) + "\n" +
                  DisplayPath(game.dir.Logical() + kEnglishRoster) + "\n" +
                  DisplayPath(game.dir.Logical() + kGermanRoster));
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_FALSE(game.dir.Exists("data/Cfg/main.cfg"));
    EXPECT_NE(game.Files()[1], before[1]);
    EXPECT_TRUE(settings.HasUnsavedChanges());
}

// ------------------------------------------- a read that fails at load

// A read of a game file that fails while the settings load gives a setting
// its default in place of the file's value: Save refuses, in words and
// without a beep, leaving every file as it was, until the settings have
// been loaded again; then it saves.
TEST(ReadErrorWhileLoading, SaveWaitsUntilTheFilesAreReadWhole)
{
    int tried = 0;
    for (int n = 1;; ++n) {
        Game game;
        RecordingToolkit toolkit;
        HelmtuneSettings settings;
        int reads = 0;
        host::faults::SetInjector([&reads, n](const char* call) {
            return call == std::string_view("read") && ++reads == n ? Fault::Fail : Fault::None;
        });
        ASSERT_TRUE(settings.Load(toolkit));
        host::faults::SetInjector({});
        if (reads < n)
            break;
        if (toolkit.messages.empty())
            continue;  // the failed read was of no game file of the settings
        ++tried;
        const std::string atLoad = toolkit.messages[0].text;
        toolkit.messages.clear();
        ChangeEverything(settings);
        const std::vector<std::string> before = game.Files();
        EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Failed) << "read #" << n << ": " << atLoad;
        EXPECT_EQ(toolkit.beeps, 0) << "read #" << n;
        ASSERT_EQ(toolkit.messages.size(), 1u) << "read #" << n;
        EXPECT_EQ(
            toolkit.messages[0].text.rfind("This file could not be read whole when Helmtune showed it:", 0),
            0u)
            << toolkit.messages[0].text;
        EXPECT_EQ(game.Files(), before) << "read #" << n;
        EXPECT_TRUE(settings.HasUnsavedChanges());
        ASSERT_TRUE(settings.Load(toolkit));
        ChangeEverything(settings);
        EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Saved) << "read #" << n;
        EXPECT_EQ(toolkit.beeps, 1) << "read #" << n;
    }
    EXPECT_GT(tried, 0);
}

// ------------------------------------------- unusable files, said at load

struct UnusableCase {
    const char* name;
    int file;  // index into kFiles
    void (*make)(const TempFolder& dir, const char* file);
    const char* reason;
};

class UnusableGameFile : public ::testing::TestWithParam<UnusableCase> { };

TEST_P(UnusableGameFile, IsNamedAtLoadInOneMessage)
{
    Game game;
    const UnusableCase& c = GetParam();
    c.make(game.dir, kFiles[c.file]);
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    ASSERT_TRUE(settings.Load(toolkit));
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              "This game file cannot be used:\n\n" +
                  DisplayPath(game.dir.Logical() + RequiredGameFiles()[c.file]) + " " + c.reason);
    EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
}

void MakeFolder(const TempFolder& dir, const char* file)
{
    std::filesystem::remove(dir.Host(file));
    dir.MakeFolder(file);
}
void MakeEmpty(const TempFolder& dir, const char* file)
{
    dir.Write(file, "");
}
void MakeBinary(const TempFolder& dir, const char* file)
{
    dir.Write(file, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
}
#ifndef _WIN32
void MakeFifo(const TempFolder& dir, const char* file)
{
    std::filesystem::remove(dir.Host(file));
    mkfifo(dir.Host(file).c_str(), 0666);
}
#endif

const UnusableCase kUnusableCases[] = {
    {"MainCfgIsAFolder", 0, MakeFolder, "is a folder, not a file"},
    {"MapsCfgIsEmpty", 1, MakeEmpty, "is empty"},
    {"EnglishRosterIsNotText", 2, MakeBinary, "is not a text file"},
#ifndef _WIN32
    {"GermanRosterIsAFifo", 3, MakeFifo, "is not a regular file"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, UnusableGameFile, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------ files another program holds

// Another program holds the lock of each of the four files.
struct HeldGameFiles {
    explicit HeldGameFiles(const Game& game)
    {
        for (std::size_t f = 0; f < RequiredGameFiles().size(); ++f)
            EXPECT_EQ(locks[f].Lock(host::ResolvePath(game.dir.Logical() + RequiredGameFiles()[f]), 0),
                      host::FileError::None);
    }
    host::FileLock locks[4];
};

std::string InUseMessage(const Game& game)
{
    std::string text = "These files could not be saved:\n";
    for (const std::string& file : RequiredGameFiles())
        text += "\n" + DisplayPath(game.dir.Logical() + file) + ": in use by another program";
    return text;
}

// The save waits for the four locks on one clock, ten seconds in all,
// showing the wait, then names each file: nothing written, no beep.
TEST(HeldGameFiles, TheSaveWaitsOnceForAllFiles)
{
    Game game;
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    ASSERT_TRUE(settings.Load(toolkit));
    ChangeEverything(settings);
    const std::vector<std::string> before = game.Files();
    const HeldGameFiles held(game);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Failed);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::seconds(9));
    EXPECT_LT(took, std::chrono::seconds(20));  // not ten seconds a file
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text, InUseMessage(game));
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(game.Files(), before);
    ASSERT_GE(toolkit.waitNotes.size(), 2u);
    EXPECT_EQ(toolkit.waitNotes[0], LockWaitNote(game.dir.Logical() + kMainCfg));
    EXPECT_EQ(toolkit.waitNotes.back(), "");
}

// Esc gives the wait up: the files after it are not waited for.
TEST(HeldGameFiles, EscGivesTheWaitUp)
{
    Game game;
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    ASSERT_TRUE(settings.Load(toolkit));
    ChangeEverything(settings);
    const std::vector<std::string> before = game.Files();
    const HeldGameFiles held(game);
    toolkit.giveUpAfter = 3;
    EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Failed);
    EXPECT_EQ(toolkit.waitNotes, (std::vector<std::string>{LockWaitNote(game.dir.Logical() + kMainCfg), ""}));
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text, InUseMessage(game));
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(game.Files(), before);
}

// A file system that cannot lock (the lock call fails as with ENOLCK or an
// I/O error): the files are saved, and the save says so once.
TEST(HeldGameFiles, AFileSystemThatCannotLockIsSaidOnce)
{
    Game game;
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    ASSERT_TRUE(settings.Load(toolkit));
    ChangeEverything(settings);
    const std::vector<std::string> before = game.Files();
    host::faults::SetInjector(
        [](const char* call) { return std::string_view(call) == "lock" ? Fault::Fail : Fault::None; });
    const SaveOutcome outcome = settings.Save(toolkit);
    host::faults::SetInjector({});
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text, CannotLockMessage(game.dir.Logical() + kMainCfg));
    EXPECT_EQ(toolkit.beeps, 1);
    const std::vector<std::string> now = game.Files();
    for (std::size_t f = 0; f < now.size(); ++f)
        EXPECT_NE(now[f], before[f]) << kFiles[f];
}

// ----------------------------------------- a save in every language

// A save made while the window speaks another language: what it writes is
// the game's own text, the same bytes as English (the class names of
// "ON" and "-" of "OFF" included).
std::vector<std::string> FilesSavedIn(const std::string& language)
{
    const sh3::testing::LanguageScope scope(language);
    Game game;
    RecordingToolkit toolkit;
    HelmtuneSettings settings;
    EXPECT_TRUE(settings.Load(toolkit));
    ChangeEverything(settings);
    EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Saved);
    std::vector<std::string> files = game.Files();
    ChangeEverything(settings);
    EXPECT_EQ(settings.Save(toolkit), SaveOutcome::Saved);
    for (const std::string& file : game.Files())
        files.push_back(file);
    EXPECT_TRUE(toolkit.messages.empty());
    return files;
}

class SaveInEveryLanguage : public ::testing::TestWithParam<std::string> { };

TEST_P(SaveInEveryLanguage, LeavesTheBytesOfEnglish)
{
    const std::vector<std::string> english = FilesSavedIn("");
    EXPECT_EQ(FilesSavedIn(GetParam()), english);
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveInEveryLanguage, ::testing::ValuesIn(CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

// ----------------------------------------------- every fault of a save

// Each call of a save fails in turn, or the save is killed at it: each
// file is as it was or as saved, and anything short of all saved was
// reported, without a beep.
TEST(SaveFaultSweep, Save)
{
    TempFolder backups;
    const std::string previous = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    std::unique_ptr<Game> game;
    RecordingToolkit toolkit;
    std::unique_ptr<HelmtuneSettings> settings;
    const auto prepare = [&] {
        settings.reset();
        game.reset();
        game = std::make_unique<Game>();
        sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        toolkit = RecordingToolkit();
        settings = std::make_unique<HelmtuneSettings>();
        ASSERT_TRUE(settings->Load(toolkit));
        ChangeEverything(*settings);
    };
    prepare();
    const std::vector<std::string> before = game->Files();
    ASSERT_EQ(settings->Save(toolkit), SaveOutcome::Saved);
    const std::vector<std::string> saved = game->Files();
    for (std::size_t f = 0; f < saved.size(); ++f)
        ASSERT_NE(saved[f], before[f]) << kFiles[f];

    for (const Fault fault : {Fault::Fail, Fault::Kill}) {
        const int tried = sh3::testing::SweepFaults(
            fault, prepare, [&] { settings->Save(toolkit); },
            [&](const std::string& call, int n) {
                const std::vector<std::string> now = game->Files();
                for (std::size_t f = 0; f < now.size(); ++f)
                    EXPECT_TRUE(now[f] == before[f] || now[f] == saved[f])
                        << kFiles[f] << ", " << call << " #" << n;
                if (fault == Fault::Fail && now != saved) {
                    EXPECT_EQ(toolkit.beeps, 0) << call << " #" << n;
                    ASSERT_FALSE(toolkit.messages.empty()) << call << " #" << n;
                    EXPECT_NE(toolkit.messages.back().text.find("could not be saved:"), std::string::npos)
                        << call << " #" << n;
                }
            });
        EXPECT_GT(tried, 10);
    }
    settings.reset();
    game.reset();
    sh3::testing::SetBackupFolder(previous);
}

}  // namespace
}  // namespace sh3::helmtune
