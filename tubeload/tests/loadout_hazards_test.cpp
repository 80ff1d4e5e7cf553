// The editor with game files that are broken, vanish or fail: said at
// start in one message, never replaced by a stub, bounded however large a
// count they hold, and every fault of a save leaves the old file or the
// new one and is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/path_functions.h"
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
