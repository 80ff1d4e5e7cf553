// The editor with game files that are broken, vanish or fail: said at
// start in one message, never replaced by a stub, bounded however large a
// count they hold, and every fault of a save leaves the old file or the
// new one and is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/profile/profile_problems.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/window/unfinished_saves.h"
#include "shared/testing/fault_sweep.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"
#include "tubeload/core/loadout_editor.h"
#include "tubeload/tests/game_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace sh3::tubeload {
namespace {

using host::faults::Fault;
using sh3::testing::RecordingToolkit;
using sh3::testing::TempFolder;
using testing::Edited;
using testing::GameFolder;
using testing::kBasicCfgText;
using testing::kCatalogue;

struct Editor {
    Editor(std::string_view catalogue, std::string_view basicCfg) : game(catalogue, basicCfg), editor(toolkit)
    {
        loaded = editor.Load();
    }
    std::string BasicCfgShown() const { return DisplayPath(editor.BasicCfgPath()); }
    GameFolder game;
    RecordingToolkit toolkit;
    LoadoutEditor editor;
    bool loaded = false;
};

// ------------------------------------------------ basic.cfg gone at Save

TEST(GoneGameFile, SaveSaysSoAndMakesNoStub)
{
    for (const bool allYears : {false, true}) {
        Editor e(kCatalogue, kBasicCfgText);
        ASSERT_TRUE(e.toolkit.messages.empty());
        e.editor.ChooseSlotTorpedo(0, 4);
        std::filesystem::remove(e.game.dir.Host(testing::kBasicCfg));
        if (allYears)
            e.editor.SaveToAllYears();
        else
            e.editor.SaveShownYear();
        ASSERT_FALSE(e.toolkit.messages.empty());
        const std::string& text = e.toolkit.messages.back().text;
        EXPECT_EQ(text,
                  "This file is gone since Tubeload read it:\n\n" + e.BasicCfgShown() +
                      "\n\nNothing was saved. Put the game's file back, then save again.");
        EXPECT_EQ(e.toolkit.beeps, 0);
        EXPECT_FALSE(e.game.dir.Exists(testing::kBasicCfg));
        EXPECT_TRUE(e.editor.LoadoutChanged());
    }
}

// ------------------------------------------------ corrupt year counts

struct YearCountCase {
    const char* name;
    bool inCatalogue;  // else in basic.cfg
    const char* nbYears;
};

class CorruptYearCount : public ::testing::TestWithParam<YearCountCase> { };

TEST_P(CorruptYearCount, IsBoundedAndNamesTheSection)
{
    const YearCountCase& c = GetParam();
    const std::string line = std::string("NbYears=") + c.nbYears;
    Editor e(c.inCatalogue ? Edited(kCatalogue, "NbYears=2", line) : kCatalogue,
             c.inCatalogue ? kBasicCfgText : Edited(kBasicCfgText, "NbYears=3", line));
    ASSERT_TRUE(e.loaded);
    if (c.inCatalogue) {
        ASSERT_TRUE(e.toolkit.messages.empty());
        e.editor.ShowDefaults();
    }
    EXPECT_EQ(e.editor.Years().size(), 100u);
    ASSERT_EQ(e.toolkit.messages.size(), 1u);
    const std::string file = c.inCatalogue ? e.editor.CatalogPath() : e.editor.BasicCfgPath();
    EXPECT_EQ(e.toolkit.messages[0].text,
              "Section [SUBMARINE_AMMO0] of " + DisplayPath(file) + " says NbYears=" + c.nbYears +
                  ", more years than a loadout can have. Only its first 100 "
                  "years are shown and saved.");
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptYearCount,
                         ::testing::Values(YearCountCase{"LargestInBasicCfg", false, "2147483647"},
                                           YearCountCase{"LargestInTheCatalogue", true, "2147483647"},
                                           YearCountCase{"ManyInBasicCfg", false, "99999"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Save to ALL years" with a corrupt count saves no more than the bound:
// its work grows with the years a loadout can have, not with the number.
TEST(CorruptYearCount, SaveToAllYearsIsBounded)
{
    Editor e(kCatalogue, Edited(kBasicCfgText, "NbYears=3", "NbYears=99999"));
    e.toolkit.messages.clear();
    e.editor.ChooseSlotTorpedo(0, 4);
    e.editor.SaveToAllYears();
    EXPECT_EQ(e.toolkit.beeps, 100);
    const std::string saved = e.game.BasicCfg();
    EXPECT_NE(saved.find("ForeTube990=4"), std::string::npos);
    EXPECT_EQ(saved.find("ForeTube1000="), std::string::npos);
}

// ------------------------------------------- unusable files, said at start

struct UnusableCase {
    const char* name;
    void (*make)(const TempFolder& dir);  // turns basic.cfg into something unusable
    const char* reason;
};

class UnusableGameFile : public ::testing::TestWithParam<UnusableCase> { };

TEST_P(UnusableGameFile, IsNamedAtStartInOneMessage)
{
    Editor e(kCatalogue, "");
    e.toolkit.messages.clear();
    GetParam().make(e.game.dir);
    sh3::testing::ForgetCachedFiles();
    LoadoutEditor editor(e.toolkit);
    ASSERT_TRUE(editor.Load());
    ASSERT_EQ(e.toolkit.messages.size(), 1u);
    EXPECT_EQ(e.toolkit.messages[0].text,
              "This game file cannot be used:\n\n" + e.BasicCfgShown() + " " + GetParam().reason);
    EXPECT_EQ(e.toolkit.messages[0].title, "Tubeload");
}

void MakeFolder(const TempFolder& dir)
{
    std::filesystem::remove(dir.Host(testing::kBasicCfg));
    dir.MakeFolder(testing::kBasicCfg);
}
void MakeEmpty(const TempFolder& dir)
{
    dir.Write(testing::kBasicCfg, "");
}
void MakeBinary(const TempFolder& dir)
{
    dir.Write(testing::kBasicCfg, std::string("MZ\x90\0\x03\0\0\0[SUBMARINE_AMMO0]\0Type=0", 29));
}
#ifndef _WIN32
void MakeFifo(const TempFolder& dir)
{
    std::filesystem::remove(dir.Host(testing::kBasicCfg));
    mkfifo(dir.Host(testing::kBasicCfg).c_str(), 0666);
}
#endif

const UnusableCase kUnusableCases[] = {
    {"Folder", MakeFolder, "is a folder, not a file"},
    {"Empty", MakeEmpty, "is empty"},
    {"NotText", MakeBinary, "is not a text file"},
#ifndef _WIN32
    {"Fifo", MakeFifo, "is not a regular file"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, UnusableGameFile, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A read that fails while the lists are loaded (a submarine would be
// missing from them) is said too.
TEST(UnusableGameFile, AReadErrorWhileLoadingIsSaid)
{
    GameFolder game(kCatalogue, kBasicCfgText);
    sh3::testing::ForgetCachedFiles();
    RecordingToolkit toolkit;
    LoadoutEditor editor(toolkit);
    int reads = 0;
    host::faults::SetInjector([&reads](const char* call) {
        return std::string_view(call) == "read" && ++reads == 2 ? Fault::Fail : Fault::None;
    });
    editor.Load();
    host::faults::SetInjector({});
    ASSERT_EQ(toolkit.messages.size(), 1u);
    const std::string& text = toolkit.messages[0].text;
    EXPECT_EQ(text.rfind("This game file cannot be used:\n\n" + DisplayPath(game.dir.Logical()), 0), 0u)
        << text;
    const std::string end = " could not be read: device error";
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end) << text;
}

// ------------------------------------------- reads that fail in a save

// The bytes a save of the same choices leaves when nothing fails.
std::string SavedWithoutFaults(const std::function<void(LoadoutEditor&)>& choose)
{
    sh3::testing::ForgetCachedFiles();
    Editor e(kCatalogue, kBasicCfgText);
    choose(e.editor);
    EXPECT_TRUE(e.editor.SaveShownYear());
    return e.game.BasicCfg();
}

void ChooseSecondYearsFirstSlot(LoadoutEditor& editor)
{
    editor.ChooseYear(1);
    editor.ChooseSlotTorpedo(0, 4);
}

// Each look at basic.cfg (stat) and each read of it fails in turn while a
// save runs. A read that failed would have given the save a default in
// place of what the file holds: that save fails in words, with no beep,
// and leaves the file as it was. A fault the save gets past without a
// failed read may let it go on, but only with the whole loadout saved.
TEST(ReadErrorDuringSave, FailsInWordsOrSavesAll)
{
    TempFolder backups;
    const std::string previous = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    const std::string saved = SavedWithoutFaults(ChooseSecondYearsFirstSlot);
    int failedReads = 0;
    for (const std::string call : {"stat", "read"})
        for (int n = 1;; n += sh3::testing::kSweepStride) {
            sh3::testing::ForgetCachedFiles();
            Editor e(kCatalogue, kBasicCfgText);
            ChooseSecondYearsFirstSlot(e.editor);
            e.toolkit.messages.clear();
            // Should a failed look make the file seem changed, the player
            // keeps the file rather than overwrite it.
            e.toolkit.answers = {MsgAnswer::Cancel};
            sh3::TakeReadFailures();
            int calls = 0;
            bool renamed = false;  // the new file is in place: the save is made
            bool afterSave = false;
            host::faults::SetInjector([&](const char* name) {
                renamed = renamed || name == std::string_view("rename");
                if (name != call || ++calls != n)
                    return Fault::None;
                afterSave = renamed;
                return Fault::Fail;
            });
            const bool ok = e.editor.SaveShownYear();
            host::faults::SetInjector({});
            if (calls < n)
                break;
            const bool readFailed = !sh3::TakeReadFailures().empty() && !afterSave;
            failedReads += readFailed;
            if (ok && !readFailed) {
                EXPECT_EQ(e.toolkit.beeps, 1) << call << " #" << n;
                EXPECT_EQ(e.game.BasicCfg(), saved) << call << " #" << n;
                continue;
            }
            EXPECT_FALSE(ok) << call << " #" << n;
            EXPECT_EQ(e.toolkit.beeps, 0) << call << " #" << n;
            EXPECT_FALSE(e.toolkit.messages.empty()) << call << " #" << n;
            EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText) << call << " #" << n;
            EXPECT_TRUE(e.editor.LoadoutChanged()) << call << " #" << n;
        }
    EXPECT_GT(failedReads, 0);
    sh3::testing::SetBackupFolder(previous);
}

// A read of basic.cfg that fails while the window loads leaves what it
// shows short of what the file holds: Save refuses, in words, until the
// file has been read whole again (the submarine chosen again), and then
// saves.
TEST(ReadErrorWhileLoading, SaveWaitsUntilTheFileIsReadWhole)
{
    TempFolder backups;
    const std::string previous = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    int tried = 0;
    for (int n = 1;; ++n) {
        GameFolder game(kCatalogue, kBasicCfgText);
        sh3::testing::ForgetCachedFiles();
        RecordingToolkit toolkit;
        LoadoutEditor editor(toolkit);
        int reads = 0;
        host::faults::SetInjector([&reads, n](const char* call) {
            return call == std::string_view("read") && ++reads == n ? Fault::Fail : Fault::None;
        });
        editor.Load();
        host::faults::SetInjector({});
        if (reads < n)
            break;
        if (ReadFailuresOf(editor.BasicCfgPath()) == 0 || editor.Grid().empty())
            continue;
        ++tried;
        toolkit.messages.clear();
        toolkit.answers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Discard};
        editor.ChooseSlotTorpedo(0, 4);
        EXPECT_FALSE(editor.SaveShownYear()) << "read #" << n;
        EXPECT_FALSE(editor.SaveShownYear()) << "read #" << n;
        EXPECT_EQ(toolkit.beeps, 0) << "read #" << n;
        ASSERT_EQ(toolkit.messages.size(), 2u) << "read #" << n;
        EXPECT_EQ(toolkit.messages[0].text,
                  "This file could not be read whole when Tubeload showed it:\n\n" +
                      DisplayPath(editor.BasicCfgPath()) +
                      "\n\nNothing was saved: the window may lack some of what the file holds. "
                      "Choose the submarine again to read the file again.");
        EXPECT_EQ(game.BasicCfg(), kBasicCfgText) << "read #" << n;
        EXPECT_TRUE(editor.ChooseSubmarine(editor.SelectedSubmarine()));
        editor.ChooseSlotTorpedo(0, 4);
        EXPECT_TRUE(editor.SaveShownYear()) << "read #" << n;
        EXPECT_EQ(toolkit.beeps, 1) << "read #" << n;
    }
    EXPECT_GT(tried, 0);
    sh3::testing::SetBackupFolder(previous);
}

#ifndef _WIN32
// ------------------------------------------------ basic.cfg locked

// Another program holds basic.cfg's lock in a child process until told.
class LockHolder {
public:
    explicit LockHolder(const std::string& hostPath)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            host::FileLock lock;
            const char held = lock.Lock(hostPath, 1000) == host::FileError::None ? 'y' : 'n';
            (void)!write(fromChild[1], &held, 1);
            char c;
            (void)!read(toChild[0], &c, 1);  // until the parent closes its end
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        release_ = toChild[1];
        char held = 'n';
        held_ = ::read(fromChild[0], &held, 1) == 1 && held == 'y';
        close(fromChild[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Held() const { return held_; }
    void Release()
    {
        if (release_ >= 0) {
            close(release_);
            release_ = -1;
            waitpid(child_, nullptr, 0);
        }
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// A save refused because another program held the file leaves nothing of
// its writes behind in the program: "Save to ALL years" under the same lock
// beeps for no year, and the next Save once the file is free writes the
// loadout (it is not taken for already saved).
TEST(LockedGameFile, ARefusedSaveIsMadeAgainOnceTheFileIsFree)
{
    TempFolder backups;
    const std::string previous = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    const auto choose = [](LoadoutEditor& editor) { editor.ChooseSlotTorpedo(0, 4); };
    const std::string saved = SavedWithoutFaults(choose);
    sh3::testing::ForgetCachedFiles();
    Editor e(kCatalogue, kBasicCfgText);
    choose(e.editor);
    LockHolder other(sh3::testing::Utf8Of(e.game.dir.Host(testing::kBasicCfg)));
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(e.editor.SaveShownYear());
    e.editor.SaveToAllYears();
    EXPECT_EQ(e.toolkit.beeps, 0);
    ASSERT_EQ(e.toolkit.messages.size(), 3u);  // the refusal, the question, the refusal
    EXPECT_EQ(e.toolkit.messages[2].text,
              "This file could not be saved:\n\n" + e.BasicCfgShown() + ": in use by another program");
    EXPECT_EQ(e.game.BasicCfg(), kBasicCfgText);
    other.Release();
    EXPECT_TRUE(e.editor.SaveShownYear());
    EXPECT_EQ(e.toolkit.beeps, 1);
    EXPECT_EQ(e.game.BasicCfg(), saved);
    sh3::testing::SetBackupFolder(previous);
}
#endif

// ----------------------------------------------- every fault of a save

// Runs one save action through every fault of each kind: each call of the
// save fails in turn, or the save is killed at it. What is on disk is
// always one of `states` (the file before, and after each year's save);
// anything short of the last state was reported, without a beep. In a
// folder that refuses new files the file is written in place: a save
// killed half way is undone at the next start, which says so.
class SaveFaultSweep : public ::testing::Test {
protected:
    SaveFaultSweep() { previous_ = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host(""))); }
    ~SaveFaultSweep() override { sh3::testing::SetBackupFolder(previous_); }

    void Prepare()
    {
        editor_.reset();
        sh3::testing::ForgetCachedFiles();  // a new run of the program
        // No backups of an earlier run: a new game folder may be the same
        // folder to the system as the last one, and every run is to make
        // the same calls as the first, which named them.
        std::filesystem::remove_all(backups.Host(""));
        std::filesystem::create_directories(backups.Host(""));
        sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        editor_ = std::make_unique<Editor>(kCatalogue, kBasicCfgText);
        editor_->editor.ChooseYear(1);
        editor_->editor.ChooseSlotTorpedo(0, 4);
        editor_->toolkit.messages.clear();
    }

    void Sweep(bool allYears, bool inPlace = false)
    {
        // The states a whole save passes through.
        Prepare();
        std::vector<std::string> states{editor_->game.BasicCfg()};
        for (int year = 0; year < (allYears ? 3 : 1); ++year) {
            ASSERT_TRUE(editor_->editor.SaveYear(allYears ? year : 1));
            states.push_back(editor_->game.BasicCfg());
        }
        const auto save = [this, allYears] {
            if (allYears)
                editor_->editor.SaveToAllYears();
            else
                editor_->editor.SaveShownYear();
        };
        int undone = 0;  // kills in the middle of an in-place write
        for (const Fault fault : {Fault::Fail, Fault::Kill}) {
            const int tried = sh3::testing::SweepFaults(
                fault, [this] { Prepare(); }, save,
                [&](const std::string& call, int n) {
                    if (inPlace && fault == Fault::Kill) {
                        // The next start.
                        sh3::testing::ForgetCachedFiles();
                        RecordingToolkit toolkit;
                        LoadoutEditor next(toolkit);
                        next.Load();
                        // The message names the one file (as the system spells it).
                        const std::string heading = sh3::UnfinishedSavesMessage({"x"});
                        const std::string put = heading.substr(0, heading.size() - 1);
                        const bool restored = !toolkit.messages.empty() &&
                            toolkit.messages[0].text.rfind(put, 0) == 0 &&
                            toolkit.messages[0].text.find('\n', put.size()) == std::string::npos &&
                            toolkit.messages[0].text.find("basic.cfg", put.size()) != std::string::npos;
                        EXPECT_TRUE(restored ||
                                    std::find(states.begin(), states.end(), editor_->game.BasicCfg()) !=
                                        states.end())
                            << call << " #" << n;
                        if (restored) {
                            ++undone;
                            EXPECT_EQ(editor_->game.BasicCfg(), states[0]) << call << " #" << n;
                        }
                    }
                    const std::string bytes = editor_->game.BasicCfg();
                    const auto at = std::find(states.begin(), states.end(), bytes);
                    EXPECT_NE(at, states.end()) << call << " #" << n;
                    if (fault == Fault::Fail && bytes != states.back()) {
                        ASSERT_FALSE(editor_->toolkit.messages.empty()) << call << " #" << n;
                        EXPECT_EQ(
                            editor_->toolkit.messages.back().text.rfind("This file could not be saved:", 0),
                            0u)
                            << call << " #" << n << ": " << editor_->toolkit.messages.back().text;
                    }
                },
                [inPlace](const char* call) {
                    return inPlace && std::string_view(call) == "create" ? Fault::Refused : Fault::None;
                });
            EXPECT_GT(tried, 5);
        }
        EXPECT_EQ(undone > 0, inPlace);
        editor_.reset();
    }

    TempFolder backups;
    std::string previous_;
    std::unique_ptr<Editor> editor_;
};

TEST_F(SaveFaultSweep, Save)
{
    Sweep(false);
}

TEST_F(SaveFaultSweep, SaveToAllYears)
{
    Sweep(true);
}

TEST_F(SaveFaultSweep, SaveInPlace)
{
    Sweep(false, true);
}

}  // namespace
}  // namespace sh3::tubeload
