// The profile layer on a large loadout-style file, each figure beside the
// same figure for the simplest correct approach (parse on every call,
// rewrite on every write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "loadout_file.h"
#include "profile_functions.h"
#include "simple_profile.h"
#include "temp_folder.h"

namespace sh3::bench {
namespace {

using sh3::testing::TempFolder;

// A fresh copy of the large file in a folder of its own.
struct LargeFile {
    LargeFile() { dir.Write("basic.cfg", LargeLoadoutFile()); }
    std::string Logical() const { return dir.Logical() + "basic.cfg"; }
    std::string Host() const { return dir.Host("basic.cfg").string(); }
    TempFolder dir;
};

// A file whose times lie further back than any file system's time grain,
// as a player's file that nothing has touched for a while. Made once: the
// wait is seconds.
const LargeFile& SettledFile()
{
    static const std::unique_ptr<LargeFile> file = [] {
        auto f = std::make_unique<LargeFile>();
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        return f;
    }();
    return *file;
}

void BM_ReadUnchanged(benchmark::State& state)
{
    const LargeFile& file = SettledFile();
    ReadINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61"));
}
BENCHMARK(BM_ReadUnchanged);

// Right after a write the file's time cannot yet prove it unchanged, so
// each read compares the bytes.
void BM_ReadUnchangedJustWritten(benchmark::State& state)
{
    LargeFile file;
    WriteINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61", "3");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61"));
}
BENCHMARK(BM_ReadUnchangedJustWritten);

void BM_ReadUnchanged_Simple(benchmark::State& state)
{
    LargeFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(SimpleRead(file.Host(), "SUBMARINE_AMMO50", "ForeTube61", ""));
}
BENCHMARK(BM_ReadUnchanged_Simple)->Unit(benchmark::kMicrosecond);

// Another program rewrites the file (same size, one digit different) before
// every read: the read must see the new value.
template <typename Read> void ReadAfterChange(benchmark::State& state, Read read)
{
    LargeFile file;
    std::string a = LargeLoadoutFile();
    std::string b = a;
    const std::string key = "\r\nForeTube61=";
    const auto at = a.find(key, a.find("[SUBMARINE_AMMO50]")) + key.size();
    a[at] = '1';
    b[at] = '2';
    bool flip = false;
    read(file);
    for (auto _ : state) {
        state.PauseTiming();
        flip = !flip;
        file.dir.Write("basic.cfg", flip ? a : b);
        state.ResumeTiming();
        if (read(file) != (flip ? "1" : "2"))
            state.SkipWithError("a change went unseen");
    }
}

void BM_ReadAfterExternalChange(benchmark::State& state)
{
    ReadAfterChange(
        state, [](const LargeFile& f) { return ReadINI(f.Logical(), "SUBMARINE_AMMO50", "ForeTube61"); });
}
BENCHMARK(BM_ReadAfterExternalChange)->Unit(benchmark::kMicrosecond);

void BM_ReadAfterExternalChange_Simple(benchmark::State& state)
{
    ReadAfterChange(
        state, [](const LargeFile& f) { return SimpleRead(f.Host(), "SUBMARINE_AMMO50", "ForeTube61", ""); });
}
BENCHMARK(BM_ReadAfterExternalChange_Simple)->Unit(benchmark::kMicrosecond);

void BM_DeleteMissingKey(benchmark::State& state)
{
    const LargeFile& file = SettledFile();
    ReadINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61");
    for (auto _ : state)
        WriteINI(file.Logical(), "SUBMARINE_AMMO50", "ForeResIntern699", "");
}
BENCHMARK(BM_DeleteMissingKey);

void BM_DeleteMissingKey_Simple(benchmark::State& state)
{
    LargeFile file;
    for (auto _ : state)
        SimpleWrite(file.Host(), "SUBMARINE_AMMO50", "ForeResIntern699", "");
}
BENCHMARK(BM_DeleteMissingKey_Simple)->Unit(benchmark::kMicrosecond);

void BM_ChangeValue(benchmark::State& state)
{
    LargeFile file;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        WriteINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61", flip ? "5" : "6");
    }
}
BENCHMARK(BM_ChangeValue)->Unit(benchmark::kMicrosecond);

void BM_ChangeValue_Simple(benchmark::State& state)
{
    LargeFile file;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        SimpleWrite(file.Host(), "SUBMARINE_AMMO50", "ForeTube61", flip ? "5" : "6");
    }
}
BENCHMARK(BM_ChangeValue_Simple)->Unit(benchmark::kMicrosecond);

// One year's save of the loadout editor: 30 slot values, then 500 deletions
// of reserve slot keys (most of them absent).
template <typename Write> void SaveOneYear(int round, Write write)
{
    for (int s = 0; s < 30; ++s)
        write("SUBMARINE_AMMO50", SlotKey(s, 6), std::to_string((s + round) % 7));
    const char* reserves[] = {"ForeResIntern", "ForeResExtern", "ForeResExtra", "AftResIntern",
                              "AftResExtern"};
    for (int j = 0; j < 100; ++j)
        for (const char* prefix : reserves)
            if (j >= 10)
                write("SUBMARINE_AMMO50", prefix + std::string("6") + std::to_string(j), "");
            else
                write("SUBMARINE_AMMO50", prefix + std::string("6") + std::to_string(j + 20), "");
}

void BM_SaveYearBatched(benchmark::State& state)
{
    LargeFile file;
    int round = 0;
    for (auto _ : state) {
        ProfileWriteBatch batch;
        SaveOneYear(++round, [&](const std::string& s, const std::string& k, const std::string& v) {
            WriteINI(file.Logical(), s, k, v);
        });
    }
}
BENCHMARK(BM_SaveYearBatched)->Unit(benchmark::kMicrosecond);

void BM_SaveYearOneKeyAtATime(benchmark::State& state)
{
    LargeFile file;
    int round = 0;
    for (auto _ : state)
        SaveOneYear(++round, [&](const std::string& s, const std::string& k, const std::string& v) {
            WriteINI(file.Logical(), s, k, v);
        });
}
BENCHMARK(BM_SaveYearOneKeyAtATime)->Unit(benchmark::kMillisecond);

void BM_SaveYear_Simple(benchmark::State& state)
{
    LargeFile file;
    int round = 0;
    for (auto _ : state)
        SaveOneYear(++round, [&](const std::string& s, const std::string& k, const std::string& v) {
            SimpleWrite(file.Host(), s, k, v);
        });
}
BENCHMARK(BM_SaveYear_Simple)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sh3::bench

BENCHMARK_MAIN();
