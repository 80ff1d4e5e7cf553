// The loadout editor's own work on a large loadout file: 100 submarines of
// 12 years with 30 slots each (about 500 KB), and a catalogue naming them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <fstream>
#ifdef __linux__
#include <unistd.h>
#endif
#include <memory>
#include <thread>

#include "shared/core/host/host_test_hooks.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "tubeload/core/bench_hooks.h"
#include "tubeload/core/loadout_editor.h"
#include "tubeload/qt/tubeload_qt_form1.h"

namespace {

using sh3::testing::RecordingToolkit;
using sh3::testing::TempFolder;
using sh3::tubeload::LoadoutEditor;

// With the 30 slots that kCounts adds up to, the file gets 100 * 12 * 30 = 36,000 slot lines.
constexpr int kSubmarines = 100;
constexpr int kYears = 12;
// ForeTubes, AftTubes, ForeResIntern, ForeResExtra, ForeResExtern, AftResIntern, AftResExtern
constexpr int kCounts[7] = {4, 2, 10, 4, 4, 3, 3};
// The key that stores each count, in the order of kCounts; the three arrays are read with the same
// index.
constexpr const char* kCountKeys[7] = {"ForeTubes",     "AftTubes",     "ForeResIntern", "ForeResExtra",
                                       "ForeResExtern", "AftResIntern", "AftResExtern"};
// What the slot keys begin with. Only the first differs from its count key: ForeTube against
// ForeTubes.
constexpr const char* kPrefixes[7] = {"ForeTube",      "AftTubes",     "ForeResIntern", "ForeResExtra",
                                      "ForeResExtern", "AftResIntern", "AftResExtern"};

std::string LargeBasicCfg()
{
    std::string text = "; generated loadouts\r\n[GENERAL]\r\nOther=1\r\n";
    for (int n = 0; n < kSubmarines; ++n) {
        text += "[SUBMARINE_AMMO" + std::to_string(n) + "]\r\n";
        text += "Type=" + std::to_string(n % 4) + "\r\nVersion=" + std::to_string(n) + "\r\n";
        for (int b = 0; b < 7; ++b)
            text += std::string(kCountKeys[b]) + "=" + std::to_string(kCounts[b]) + "\r\n";
        text += "NbYears=" + std::to_string(kYears) + "\r\n";
        // Two entries for each calendar year, from Year0=1939-01 and Year1=1939-06 to
        // Year11=1944-06.
        for (int y = 0; y < kYears; ++y)
            text += "Year" + std::to_string(y) + "=" + std::to_string(1939 + y / 2) +
                (y % 2 ? "-06" : "-01") + "\r\n";
        // Year and slot follow the prefix with nothing between them: year 11, slot 9 of
        // ForeResIntern becomes ForeResIntern119, with torpedo (11 + 9 + 2) % 8 = 6. No count may
        // exceed 10, since slot 10 of year 1 would get the same key as slot 0 of year 11.
        for (int y = 0; y < kYears; ++y)
            for (int b = 0; b < 7; ++b)
                for (int s = 0; s < kCounts[b]; ++s)
                    text += std::string(kPrefixes[b]) + std::to_string(y) + std::to_string(s) + "=" +
                        std::to_string((y + s + b) % 8) + "\r\n";
    }
    return text;
}

// Names the eight torpedoes that the slots refer to and each submarine. A submarine's key is its
// type followed by its version, as LargeBasicCfg numbers them: submarine 57 has type 57 % 4 = 1
// and so the key 157.
std::string Catalogue()
{
    std::string text = "[Torpedos]\r\n";
    for (int i = 0; i < 8; ++i)
        text += std::to_string(i) + "=Torpedo " + std::to_string(i) + "\r\n";
    text += "[SubVersions]\r\n";
    for (int n = 0; n < kSubmarines; ++n)
        text += std::to_string(n % 4) + std::to_string(n) + "=Boat " + std::to_string(n) + "\r\n";
    return text;
}

// One game folder for the whole run; the program's folder is the game folder.
struct LargeGame {
    // Both members exist before this body runs, so the text is ready to be written. The wait comes
    // last, when the files are in place, so that they are old enough for the first benchmark.
    LargeGame()
    {
        dir.Write("SH3.EXE", "");
        dir.Write("xref.ini", Catalogue());
        dir.Write("data/Cfg/basic.cfg", basic);
        sh3::testing::OverrideAppFolder(dir.Logical());
        AgeFiles();
    }
    // The folder is given up here while dir still exists, because members are destroyed after the
    // destructor's body.
    ~LargeGame() { sh3::testing::OverrideAppFolder(""); }
    void Restore() const { dir.Write("data/Cfg/basic.cfg", basic); }
    // The profile layer re-reads a file whose times lie within its 3 s
    // grain before the check; a game file normally is older than that.
    static void AgeFiles() { std::this_thread::sleep_for(std::chrono::milliseconds(3200)); }

    std::string basic = LargeBasicCfg();
    TempFolder dir;
};

// The first call writes the files and waits over three seconds, so a benchmark calls this before
// its timed loop. The same folder then serves the later ones, which must put back what they
// change.
LargeGame& Game()
{
    static LargeGame game;
    return game;
}

void BM_StartUp(benchmark::State& state)
{
    Game();
    for (auto _ : state) {
        state.PauseTiming();
        sh3::testing::ForgetCachedFiles();  // as a fresh program start
        state.ResumeTiming();
        // Toolkit and editor are made and destroyed within the iteration, so both are part of the
        // time measured.
        RecordingToolkit toolkit;
        LoadoutEditor editor(toolkit);
        editor.Load();
        benchmark::DoNotOptimize(editor.Grid().size());
    }
    state.counters["file_bytes"] = static_cast<double>(Game().basic.size());
}

void BM_YearChange(benchmark::State& state)
{
    Game();
    RecordingToolkit toolkit;
    LoadoutEditor editor(toolkit);
    editor.Load();
    editor.ChooseSubmarine(57);
    int year = 0;
    for (auto _ : state) {
        // Steps before choosing, so each pass asks for another year than the one before; 11 is
        // followed by 0.
        year = (year + 1) % kYears;
        editor.ChooseYear(year);
    }
    state.counters["rows"] = static_cast<double>(editor.Grid().size());
}

// A year change right after a save, while the just-written file is still
// checked against the disk on every read.
void BM_YearChange_RightAfterSave(benchmark::State& state)
{
    Game();
    RecordingToolkit toolkit;
    LoadoutEditor editor(toolkit);
    editor.Load();
    editor.ChooseSubmarine(57);
    int year = 0;
    for (auto _ : state) {
        // The save is not timed; it only puts a fresh write in front of each timed year change.
        state.PauseTiming();
        editor.ChooseSlotTorpedo(0, year % 8);
        editor.SaveShownYear();
        state.ResumeTiming();
        year = (year + 1) % kYears;
        editor.ChooseYear(year);
    }
    // Restoring writes the file anew, so it has to age again before another benchmark reads it.
    Game().Restore();
    LargeGame::AgeFiles();
}

// Times choosing a torpedo for one slot and saving the year, with keys written together or one by
// one. It starts from the restored file, so that both ways begin with the same contents.
void SaveOneYear(benchmark::State& state, bool batched)
{
    Game().Restore();
    RecordingToolkit toolkit;
    LoadoutEditor editor(toolkit);
    editor.Load();
    // This setting outlives the function, which is why it is put back to false after the loop.
    sh3::tubeload::bench::WriteOneKeyAtATime(!batched);
    editor.ChooseSubmarine(57);
    editor.ChooseYear(3);
    int torpedo = 0;
    for (auto _ : state) {
        // Runs through 1 to 7 and then 0, so two saves in a row never store the same torpedo in
        // the slot.
        torpedo = (torpedo + 1) % 8;
        editor.ChooseSlotTorpedo(4, torpedo);
        editor.SaveShownYear();
    }
    sh3::tubeload::bench::WriteOneKeyAtATime(false);
    Game().Restore();
}

// Compare with BM_Save_OneKeyAtATime, which takes the same steps with batching off.
void BM_Save(benchmark::State& state)
{
    SaveOneYear(state, true);
}

void BM_Save_OneKeyAtATime(benchmark::State& state)
{
    SaveOneYear(state, false);
}

void SaveAllYears(benchmark::State& state, bool batched)
{
    Game().Restore();
    RecordingToolkit toolkit;  // answers OK
    LoadoutEditor editor(toolkit);
    editor.Load();
    sh3::tubeload::bench::WriteOneKeyAtATime(!batched);
    editor.ChooseSubmarine(57);
    int torpedo = 0;
    for (auto _ : state) {
        // Another torpedo in each pass, as in SaveOneYear. The choice, ChangeAll and the save are
        // all timed, not the writing alone.
        torpedo = (torpedo + 1) % 8;
        editor.ChooseChangeAllTorpedo(torpedo);
        editor.ChangeAll();
        editor.SaveToAllYears();
    }
    sh3::tubeload::bench::WriteOneKeyAtATime(false);
    Game().Restore();
}

void BM_SaveToAllYears(benchmark::State& state)
{
    SaveAllYears(state, true);
}

void BM_SaveToAllYears_OneKeyAtATime(benchmark::State& state)
{
    SaveAllYears(state, false);
}

// The same year change through the real window, offscreen: the user's
// choice in the year list, the grid widgets updated and repainted.
void BM_QtYearChange(benchmark::State& state)
{
    Game();
    RecordingToolkit toolkit;
    sh3::tubeload::Form1 form(toolkit);
    form.Form_Load();
    form.show();
    auto* subs = form.findChild<QComboBox*>(QStringLiteral("cboSubList"));
    auto* years = form.findChild<QComboBox*>(QStringLiteral("cboYear"));
    subs->setCurrentIndex(57);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
    // sent by hand.
    emit subs->activated(57);
    // Works off the events of opening the window, which would otherwise be charged to the first
    // pass.
    QApplication::processEvents();
    int year = 0;
    for (auto _ : state) {
        year = (year + 1) % kYears;
        years->setCurrentIndex(year);
        emit years->activated(year);
        // Repaints are only queued by the change; handling them here brings them into the measured
        // time.
        QApplication::processEvents();
    }
}

// The first number in statm is the total size, read only to get past it; the second is the
// resident pages. 2500 pages of 4096 bytes give 10,240,000 bytes. If the file cannot be read, the
// result is 0.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
#ifdef __linux__
    return resident * sysconf(_SC_PAGESIZE);
#else
    return 0;  // no /proc/self/statm
#endif
}

// Resident memory of the window after 10,000 year and submarine changes,
// against that after the first 10 (counter rss_growth_kb).
void BM_QtMemoryOverManyChanges(benchmark::State& state)
{
    Game();
    RecordingToolkit toolkit;
    sh3::tubeload::Form1 form(toolkit);
    form.Form_Load();
    auto* subs = form.findChild<QComboBox*>(QStringLiteral("cboSubList"));
    auto* years = form.findChild<QComboBox*>(QStringLiteral("cboYear"));
    // Every fourth step changes the submarine and the others the year: step 4 chooses submarine
    // 28, step 5 year 5.
    auto change = [&](int i) {
        if (i % 4 == 0) {
            const int sub = (i * 7) % kSubmarines;
            subs->setCurrentIndex(sub);
            emit subs->activated(sub);
        } else {
            years->setCurrentIndex(i % kYears);
            emit years->activated(i % kYears);
        }
    };
    long after10 = 0;
    long after10000 = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            change(i);
        // What the window allocates during its first ten changes belongs to the baseline and does
        // not count as growth.
        after10 = ResidentBytes();
        for (int i = 10; i < 10000; ++i)
            change(i);
        after10000 = ResidentBytes();
    }
    state.counters["rss_growth_kb"] = static_cast<double>(after10000 - after10) / 1024.0;
}

// A loadout file whose one submarine has `rows` bow internal reserve slots
// (a corrupted count), every slot stored; the window opened on it from a
// fresh start. Counter rss_mb: resident memory the opened window added.
// Goal: 32767 rows open in < 2 s and < 300 MB.
void BM_QtOpenCorruptedCount(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TempFolder dir;
    std::string basic =
        "[SUBMARINE_AMMO0]\r\nType=0\r\nVersion=0\r\nForeTubes=4\r\nAftTubes=1\r\nForeResIntern=" +
        std::to_string(rows) + "\r\nNbYears=1\r\nYear0=1939\r\n";
    // The year index 0 stands before the slot, so slot 12 is written as ForeResIntern012=4.
    for (int s = 0; s < rows; ++s)
        basic += "ForeResIntern0" + std::to_string(s) + "=" + std::to_string(s % 8) + "\r\n";
    dir.Write("SH3.EXE", "");
    dir.Write("xref.ini",
              "[Torpedos]\r\n0=Torpedo 0\r\n1=Torpedo 1\r\n2=Torpedo 2\r\n3=Torpedo 3\r\n"
              "4=Torpedo 4\r\n5=Torpedo 5\r\n6=Torpedo 6\r\n7=Torpedo 7\r\n[SubVersions]\r\n00=Boat\r\n");
    dir.Write("data/Cfg/basic.cfg", basic);
    // Leads the program away from the shared folder; the last line of this function leads it back
    // before dir is destroyed.
    sh3::testing::OverrideAppFolder(dir.Logical());
    LargeGame::AgeFiles();
    double addedMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sh3::testing::ForgetCachedFiles();
        // Taken after the cached files are forgotten, so that reading them again counts towards
        // the memory added.
        const long before = ResidentBytes();
        state.ResumeTiming();
        RecordingToolkit toolkit;
        sh3::tubeload::Form1 form(toolkit);
        form.Form_Load();
        form.show();
        QApplication::processEvents();
        state.PauseTiming();
        // Keeps the largest figure, since a later pass can reuse memory that an earlier one freed
        // and then seem to add less. The form must still be alive here.
        addedMb = std::max(addedMb, static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0));
        benchmark::DoNotOptimize(form.Editor().Grid().size());
        // The form is destroyed after this, so closing it is timed as well.
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = addedMb;
    // The 4 bow tubes and 1 stern tube come on top of the reserve: 1000 gives 1005.
    state.counters["rows"] = rows + 5;
    sh3::testing::OverrideAppFolder(Game().dir.Logical());
}

}  // namespace

int main(int argc, char* argv[])
{
    // In this order: the saves leave a freshly written file behind.
    for (const auto& [name, function] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_StartUp", BM_StartUp},
             {"BM_YearChange", BM_YearChange},
             {"BM_QtYearChange", BM_QtYearChange},
             {"BM_QtMemoryOverManyChanges", BM_QtMemoryOverManyChanges},
             {"BM_YearChange_RightAfterSave", BM_YearChange_RightAfterSave},
             {"BM_Save", BM_Save},
             {"BM_Save_OneKeyAtATime", BM_Save_OneKeyAtATime},
             {"BM_SaveToAllYears", BM_SaveToAllYears},
             {"BM_SaveToAllYears_OneKeyAtATime", BM_SaveToAllYears_OneKeyAtATime}}) {
        auto* registered = benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
        // One iteration makes 10,000 changes already, and a second would take its baseline from a
        // process that has grown before.
        if (function == BM_QtMemoryOverManyChanges)
            registered->Iterations(1);
    }
    // The numbers given to Arg arrive as state.range(0); the fixed count limits how often the
    // large file is opened.
    benchmark::RegisterBenchmark("BM_QtOpenCorruptedCount", BM_QtOpenCorruptedCount)
        ->Arg(1000)
        ->Arg(32767)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    // Takes the benchmark library's own options out of argv before Qt sees the rest.
    benchmark::Initialize(&argc, argv);
    // Must come before QApplication, which picks its platform when it is constructed. A platform
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the benchmarks run, because some of them create widgets.
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
