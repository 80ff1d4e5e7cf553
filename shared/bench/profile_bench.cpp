// The profile layer on a large loadout-style file, each figure beside the
// same figure for the simplest correct approach (parse on every call,
// rewrite on every write).
#include <benchmark/benchmark.h>

#include <malloc.h>
#ifdef _WIN32
// The size of a block as the allocator gave it.
#define malloc_usable_size _msize
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "shared/bench/loadout_file.h"
#include "shared/bench/simple_profile.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

// Every allocation of the process is counted, so that a benchmark can give
// the most memory that its operation held at once.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now =
        liveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) { }
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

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

// Right after a write the file's time cannot yet prove it unchanged; where
// the host notifies changes (inotify) the read costs what an old file's
// does, elsewhere it compares the bytes. Goal: <= 10 us natively, as
// BM_ReadUnchanged.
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

// The same right after a write.
void BM_DeleteMissingKeyJustWritten(benchmark::State& state)
{
    LargeFile file;
    WriteINI(file.Logical(), "SUBMARINE_AMMO50", "ForeTube61", "3");
    for (auto _ : state)
        WriteINI(file.Logical(), "SUBMARINE_AMMO50", "ForeResIntern699", "");
}
BENCHMARK(BM_DeleteMissingKeyJustWritten);

void BM_DeleteMissingKey_Simple(benchmark::State& state)
{
    LargeFile file;
    for (auto _ : state)
        SimpleWrite(file.Host(), "SUBMARINE_AMMO50", "ForeResIntern699", "");
}
BENCHMARK(BM_DeleteMissingKey_Simple)->Unit(benchmark::kMicrosecond);

// Each change replaces the file, its data flushed to the disk before the
// rename: the wall time includes the disk's flush (run with TMPDIR on a
// tmpfs to see the cost without it).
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

// A file of one shape, 10 MB or 100 MB, read once by a program that has no
// copy of it yet, or changed by one write (a key added to its first
// section "S", and one to section "99999"). Goal: time in proportion to
// the size, and at most 3 times the file's size in memory at once
// (counter peak_per_file_byte), whatever the shape.
enum class Shape { BlankLines, OneLongLine, TinySections, OneSectionOfKeys, LoadoutFile };

std::string ShapedFile(Shape shape, std::size_t size)
{
    std::string out;
    out.reserve(size + 64);
    switch (shape) {
    case Shape::BlankLines:
        out.assign(size, '\n');
        break;
    case Shape::OneLongLine:
        out = "[S]\r\nK=";
        out.append(size - out.size(), 'v');
        break;
    case Shape::TinySections:
        for (std::size_t n = 0; out.size() < size; ++n)
            out.append("[").append(std::to_string(n)).append("]\n");
        break;
    case Shape::OneSectionOfKeys:
        out = "[S]\n";
        for (std::size_t n = 0; out.size() < size; ++n)
            out.append(std::to_string(n)).append("=1\n");
        break;
    case Shape::LoadoutFile: {
        const std::string piece = LargeLoadoutFile();
        while (out.size() < size)
            out += piece;
        break;
    }
    }
    return out;
}

// Reads (write false) or changes (write true) the shaped file of `size`
// bytes; the backups of a write go to a folder of their own.
void ShapedFileRun(benchmark::State& state, std::size_t size, bool write)
{
    const auto shape = static_cast<Shape>(state.range(0));
    TempFolder dir;
    TempFolder backups;
    const std::string previous = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    std::size_t fileSize = 0;
    {
        const std::string bytes = ShapedFile(shape, size);
        fileSize = bytes.size();
        dir.Write("shape.cfg", bytes);
    }
    const std::string file = dir.Logical() + "shape.cfg";
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sh3::testing::ForgetCachedFiles();
        sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        const std::size_t base = liveBytes.load();
        peakBytes.store(base);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadINI(file, "S", "K"));
        benchmark::DoNotOptimize(ReadINI(file, "99999", "K"));
        if (write) {
            ProfileWriteBatch batch;
            WriteINI(file, "S", "Added", "1");
            WriteINI(file, "99999", "Added", "1");
            batch.Commit();
        }
        state.PauseTiming();
        peak = std::max(peak, peakBytes.load() - base);
        if (write) {
            sh3::testing::ForgetCachedFiles();
            std::filesystem::remove_all(backups.Host(""));
            std::filesystem::create_directories(backups.Host(""));
            const std::string bytes = ShapedFile(shape, size);
            dir.Write("shape.cfg", bytes);
        }
        state.ResumeTiming();
    }
    if (!TakeWriteFailures().empty())
        state.SkipWithError("a write failed");
    sh3::testing::SetBackupFolder(previous);
    state.counters["file_mb"] = static_cast<double>(fileSize) / 1e6;
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(fileSize);
}

void BM_ReadTenMegabytes(benchmark::State& state)
{
    ShapedFileRun(state, 10'000'000, false);
}
BENCHMARK(BM_ReadTenMegabytes)
    ->ArgName("shape")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadHundredMegabytes(benchmark::State& state)
{
    ShapedFileRun(state, 100'000'000, false);
}
BENCHMARK(BM_ReadHundredMegabytes)
    ->ArgName("shape")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_WriteTenMegabytes(benchmark::State& state)
{
    ShapedFileRun(state, 10'000'000, true);
}
BENCHMARK(BM_WriteTenMegabytes)
    ->ArgName("shape")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_WriteHundredMegabytes(benchmark::State& state)
{
    ShapedFileRun(state, 100'000'000, true);
}
BENCHMARK(BM_WriteHundredMegabytes)
    ->ArgName("shape")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Deleting many keys of one large section in one save: 2,000 of the
// 166,000 keys of a section, in one batch, from a program that has just
// read the file. Goal: time in proportion to the section, not to the
// section times the deletes.
void BM_DeleteManyKeysOfALargeSection(benchmark::State& state)
{
    constexpr int kKeys = 166'000;
    constexpr int kDeletes = 2'000;
    std::string bytes = "[S]\r\n";
    for (int n = 0; n < kKeys; ++n)
        bytes += "Key" + std::to_string(n) + "=1\r\n";
    TempFolder dir;
    const std::string file = dir.Logical() + "large.cfg";
    for (auto _ : state) {
        state.PauseTiming();
        dir.Write("large.cfg", bytes);
        sh3::testing::ForgetCachedFiles();
        benchmark::DoNotOptimize(ReadINI(file, "S", "Key0"));
        state.ResumeTiming();
        ProfileWriteBatch batch;
        for (int n = 0; n < kDeletes; ++n)
            WriteINI(file, "S", "Key" + std::to_string(n * (kKeys / kDeletes)), "");
        batch.Commit();
    }
    state.counters["keys"] = kKeys;
    state.counters["deletes"] = kDeletes;
}
BENCHMARK(BM_DeleteManyKeysOfALargeSection)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace sh3::bench

BENCHMARK_MAIN();
