// The part of Google Benchmark's interface that the benchmarks here use,
// for the Windows cross build, which has no Google Benchmark library: the
// same benchmark sources then run under wine or on Windows. Each benchmark
// runs until it has taken --benchmark_min_time seconds (0.5 by default) or
// the iterations it asks for, and prints one line as Google Benchmark's
// console report does: wall and CPU time per iteration, iterations, and
// the counters it set. --benchmark_filter=REGEX picks benchmarks by name.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace benchmark {

// The values index the unit names and factors in Benchmark::Print, so the order must match there.
enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

// Hands the value's address to an empty assembler statement that claims to touch memory. The
// compiler must then really compute and store the value, though no instruction is added.
template <class T> inline void DoNotOptimize(T&& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// Makes the compiler finish pending stores and reload what it held in registers, so writes inside
// a timed loop are not dropped as unused.
inline void ClobberMemory()
{
    asm volatile("" : : : "memory");
}

namespace internal {

// The calling thread's CPU time in seconds.
inline double ThreadCpuSeconds()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto value = [](const FILETIME& t) {
        // A FILETIME counts steps of 100 ns in two 32-bit halves, hence the shift and the factor
        // 1e-7.
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) *
            1e-7;
    };
    return value(kernel) + value(user);
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

}  // namespace internal

// One attempt at a benchmark with a fixed number of iterations. The body loops over the state with
// a range-based for: begin() starts the clocks and the comparison that ends the loop stops them,
// so work before and after the loop is not timed.
class State {
public:
    State(std::int64_t iterations, std::vector<std::int64_t> args)
        : max_iterations(iterations), args_(std::move(args))
    {
    }

    // The attribute keeps compilers from warning about the loop variable, which bodies never read.
    struct __attribute__((unused)) Value { };
    struct Iterator {
        State* state;
        std::int64_t left;
        Value operator*() const { return {}; }
        Iterator& operator++()
        {
            --left;
            return *this;
        }
        // The argument is ignored, because the count lives in `left`. The comparison that ends the
        // loop also stops the clocks, so a body must let the loop run out, or report an error, for
        // its time to be counted in full.
        bool operator!=(const Iterator&)
        {
            if (left > 0 && !state->skipped_)
                return true;
            state->Finish();
            return false;
        }
    };
    Iterator begin()
    {
        ResumeTiming();
        return Iterator{this, max_iterations};
    }
    Iterator end() { return Iterator{this, 0}; }

    // Adds the stretch since the last ResumeTiming, so it may only be called while the clocks run;
    // a second call in a row would count the same stretch again. The wall clock is read first here
    // and last in ResumeTiming, which keeps the cost of reading the CPU clock out of the wall
    // time.
    void PauseTiming()
    {
        wall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        cpu_ += internal::ThreadCpuSeconds() - cpuStart_;
        running_ = false;
    }
    void ResumeTiming()
    {
        running_ = true;
        cpuStart_ = internal::ThreadCpuSeconds();
        wallStart_ = std::chrono::steady_clock::now();
    }
    // Takes effect at the next loop comparison: the current iteration runs to its end, and a call
    // before the loop means no iteration at all.
    void SkipWithError(const char* message)
    {
        skipped_ = true;
        error_ = message;
    }
    // An argument that was not given reads as 0.
    std::int64_t range(std::size_t index = 0) const { return index < args_.size() ? args_[index] : 0; }
    std::int64_t iterations() const { return max_iterations; }

    const std::int64_t max_iterations;
    // Printed as set, in order of name, and not divided by the iterations.
    std::map<std::string, double> counters;

    double WallSeconds() const { return wall_; }
    double CpuSeconds() const { return cpu_; }
    bool Skipped() const { return skipped_; }
    const std::string& Error() const { return error_; }

private:
    void Finish()
    {
        // The body may have paused in its last iteration; that stretch is already counted.
        if (running_)
            PauseTiming();
    }

    std::vector<std::int64_t> args_;
    bool running_ = false;
    bool skipped_ = false;
    std::string error_;
    double wall_ = 0;
    double cpu_ = 0;
    double cpuStart_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};

namespace internal {

// A registered function and its settings. The setters return the object so that they can be
// chained behind BENCHMARK, and each value from Arg or DenseRange becomes an instance of its own.
class Benchmark {
public:
    Benchmark(std::string name, void (*function)(State&)) : name_(std::move(name)), function_(function) { }

    Benchmark* Unit(TimeUnit unit)
    {
        unit_ = unit;
        return this;
    }
    // A positive number turns off the search for a run length in RunOne.
    Benchmark* Iterations(std::int64_t n)
    {
        iterations_ = n;
        return this;
    }
    Benchmark* Arg(std::int64_t value)
    {
        args_.push_back(value);
        return this;
    }
    // Both ends are included: 0 to 10 in steps of 5 adds 0, 5 and 10. The step must be positive
    // for the loop to end.
    Benchmark* DenseRange(std::int64_t first, std::int64_t last, std::int64_t step = 1)
    {
        for (std::int64_t v = first; v <= last; v += step)
            args_.push_back(v);
        return this;
    }
    Benchmark* ArgName(std::string name)
    {
        argName_ = std::move(name);
        return this;
    }

    // Runs every instance whose name matches; false when one failed.
    bool Run(const std::regex& filter, double minTime) const
    {
        bool ok = true;
        std::vector<std::pair<std::string, std::vector<std::int64_t>>> instances;
        if (args_.empty())
            instances.push_back({name_, {}});
        // The argument becomes part of the name the filter sees, as in "Load/3", or "Load/year:3"
        // with an argument name.
        for (std::int64_t arg : args_)
            instances.push_back(
                {name_ + "/" + (argName_.empty() ? "" : argName_ + ":") + std::to_string(arg), {arg}});
        for (const auto& [name, args] : instances) {
            // A match anywhere in the name is enough; picking one exactly takes ^ and $ in the
            // filter.
            if (!std::regex_search(name, filter))
                continue;
            // RunOne stands first, so a failure does not keep the remaining instances from
            // running.
            ok = RunOne(name, args, minTime) && ok;
        }
        return ok;
    }

private:
    bool RunOne(const std::string& name, const std::vector<std::int64_t>& args, double minTime) const
    {
        std::int64_t n = iterations_ > 0 ? iterations_ : 1;
        for (;;) {
            // Each attempt starts with fresh clocks and counters and calls the whole function
            // again, its set-up included. Only the last attempt is printed.
            State state(n, args);
            function_(state);
            if (state.Skipped()) {
                std::printf("%-45s ERROR OCCURRED: '%s'\n", name.c_str(), state.Error().c_str());
                return false;
            }
            const double wall = state.WallSeconds();
            // The upper limit ends the search for bodies too quick to ever fill the minimum time.
            if (iterations_ > 0 || wall >= minTime || n >= 1'000'000'000) {
                Print(name, state, n);
                return true;
            }
            // Google Benchmark's rule: aim at the time with some margin,
            // growing at most tenfold per attempt.
            const double factor = wall > 0 ? std::min(10.0, minTime * 1.4 / wall) : 10.0;
            // With 0.5 s wanted, 100 iterations in 0.2 s give a factor of 0.7 / 0.2 = 3.5 and so
            // 350 next. One iteration in 0.4 s gives 1.75, which is cut to 1; n + 1 makes sure the
            // count still grows.
            n = std::max(n + 1, static_cast<std::int64_t>(static_cast<double>(n) * factor));
        }
    }

    void Print(const std::string& name, const State& state, std::int64_t n) const
    {
        static const char* const units[] = {"ns", "us", "ms", "s"};
        static const double scale[] = {1e9, 1e6, 1e3, 1};
        // Turns total seconds into units per iteration: 0.7 s over 350 iterations in milliseconds
        // is 0.7 * 1000 / 350 = 2.
        const double per = scale[unit_] / static_cast<double>(n);
        std::string line(name);
        // Pads short names to the heading's column; the maximum keeps resize from cutting longer
        // ones.
        line.resize(std::max<std::size_t>(line.size(), 45), ' ');
        const auto figure = [&](double value) {
            char text[64];
            // Keeps about three digits in view: 1.23, 12.3, 123.
            std::snprintf(text, sizeof text, " %12.*f %s",
                          value < 10        ? 2
                              : value < 100 ? 1
                                            : 0,
                          value, units[unit_]);
            line += text;
        };
        figure(state.WallSeconds() * per);
        figure(state.CpuSeconds() * per);
        line += std::string(" ") + std::to_string(n);
        for (const auto& [counter, value] : state.counters) {
            char text[96];
            std::snprintf(text, sizeof text, " %s=%g", counter.c_str(), value);
            line += text;
        }
        std::printf("%s\n", line.c_str());
        // Shows each result as soon as it is ready, also when the output goes to a pipe or file.
        std::fflush(stdout);
    }

    std::string name_;
    void (*function_)(State&);
    TimeUnit unit_ = kNanosecond;
    std::int64_t iterations_ = 0;
    std::vector<std::int64_t> args_;
    std::string argName_;
};

// A static inside the function is made on first use, so registrations from several source files
// work in whatever order their initialisers run. The pointers keep each Benchmark at its address
// while the vector grows.
inline std::vector<std::unique_ptr<Benchmark>>& Registry()
{
    static std::vector<std::unique_ptr<Benchmark>> benchmarks;
    return benchmarks;
}

// The registry keeps ownership; the returned pointer serves for chaining settings.
inline Benchmark* Register(const char* name, void (*function)(State&))
{
    Registry().push_back(std::make_unique<Benchmark>(name, function));
    return Registry().back().get();
}

inline std::string& Filter()
{
    static std::string filter = ".";
    return filter;
}

inline double& MinTime()
{
    static double seconds = 0.5;
    return seconds;
}

}  // namespace internal

// Reads the two known flags and passes over others, leaving argc and argv unchanged. A flag given
// twice counts with its last value.
inline void Initialize(int* argc, char** argv)
{
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            // Points just behind the flag's "=" within argv, or is null when the argument is
            // another one.
            return arg.compare(0, n, flag) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--benchmark_filter="))
            internal::Filter() = v;
        else if (const char* t = value("--benchmark_min_time="))
            internal::MinTime() = std::atof(t);  // "0.2" and "0.2s" alike
    }
}

// Returns how many registered benchmarks failed, not how many instances: one with three failing
// arguments counts once. A malformed filter makes std::regex throw before anything runs.
inline std::size_t RunSpecifiedBenchmarks()
{
    const std::regex filter(internal::Filter());
    std::printf("%-45s %15s %15s %10s\n", "Benchmark", "Time", "CPU", "Iterations");
    std::size_t failed = 0;
    for (const auto& benchmark : internal::Registry())
        failed += benchmark->Run(filter, internal::MinTime()) ? 0 : 1;
    return failed;
}

inline void Shutdown()
{
}

}  // namespace benchmark

// The second step lets __LINE__ expand to its number before the names are joined; joined directly,
// it would stay the word itself.
#define BENCHMARK_CONCAT_(a, b) a##b
#define BENCHMARK_CONCAT(a, b) BENCHMARK_CONCAT_(a, b)
// The static pointer's initialiser registers the function before main runs. The macro stops
// without a semicolon so that settings can follow, as in BENCHMARK(Load)->Arg(3). The line number
// makes the variable's name, so two uses cannot share a line.
#define BENCHMARK(function)                                                                                  \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* BENCHMARK_CONCAT(                              \
        benchmark_registered_, __LINE__) = ::benchmark::internal::Register(#function, function)

// The closing declaration of main takes up the semicolon written after the macro.
#define BENCHMARK_MAIN()                                                                                     \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::benchmark::Initialize(&argc, argv);                                                                \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        ::benchmark::Shutdown();                                                                             \
        return 0;                                                                                            \
    }                                                                                                        \
    int main(int, char**)
