// Start-up of Windows programs, side by side: each program is started, its
// first window waited for until it is shown and painted, then closed; the
// programs take turns, round after round, each round in an order rotated by
// one. Prints each program's median time from its start to its first paint,
// its ratio to the first program's (the yardstick), and how many DLLs it
// had loaded by then.
//
//   win32_startup_bench.exe [--dlls] <rounds> <name>=<program.exe> ... [-- <arguments>]
//
// With --dlls, also the names of the DLLs each program had loaded.
// The arguments after "--" are given to every program but the first.
//
// "Shown and painted" is seen from outside, the same way for every program:
// a visible top-level window of the process, neither it nor any visible
// control in it having a region left to paint (GetUpdateRect). The window
// procedure's first WM_PAINT clears that region; the time is taken at the
// first poll (every millisecond) that finds it cleared.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/bench/startup/median.h"

namespace {

using sh3::bench::Median;

struct Program {
    std::wstring name;
    std::wstring path;
    std::vector<double> milliseconds;
    std::vector<int> dlls;
    std::wstring dllNames;
};

struct Windows {
    DWORD process;
    std::vector<HWND> found;
};

std::vector<HWND> ShownWindowsOf(DWORD process)
{
    Windows windows{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* w = reinterpret_cast<Windows*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == w->process && IsWindowVisible(window))
                w->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows.found;
}

bool LeftToPaint(HWND window)
{
    return IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE);
}

// True when `window` and every visible control in it are painted.
bool Painted(HWND window)
{
    if (LeftToPaint(window))
        return false;
    bool painted = true;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            if (LeftToPaint(child)) {
                *reinterpret_cast<bool*>(data) = false;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&painted));
    return painted;
}

bool IsMessageBox(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
}

// The DLLs `process` has loaded (less the program itself), their names
// in `names`.
int LoadedDlls(HANDLE process, std::wstring& names)
{
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL))
        return -1;
    const int count = static_cast<int>(bytes / sizeof(HMODULE));
    names.clear();
    for (int i = 1; i < count; ++i) {
        wchar_t name[MAX_PATH] = {};
        GetModuleBaseNameW(process, modules[i], name, MAX_PATH);
        names += std::wstring(names.empty() ? L"" : L" ") + name;
    }
    return count - 1;
}

// Starts `program` once; false (with a message) when it shows no painted
// window within half a minute or shows a message box instead.
bool StartOnce(Program& program, const std::wstring& arguments)
{
    std::wstring line = L"\"" + program.path + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fwprintf(stderr, L"%ls: cannot start %ls\n", program.name.c_str(), program.path.c_str());
        return false;
    }
    HWND window = nullptr;
    bool ok = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        for (HWND shown : ShownWindowsOf(process.dwProcessId))
            if (Painted(shown)) {
                window = shown;
                break;
            }
        if (window != nullptr) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            ok = !IsMessageBox(window);
            if (ok) {
                program.milliseconds.push_back(took.count());
                program.dlls.push_back(LoadedDlls(process.hProcess, program.dllNames));
            } else {
                std::fwprintf(stderr, L"%ls: shows a message box instead of its window\n",
                              program.name.c_str());
            }
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    if (window == nullptr)
        std::fwprintf(stderr, L"%ls: no painted window\n", program.name.c_str());
    else
        PostMessageW(window, ok ? WM_CLOSE : WM_COMMAND, ok ? 0 : IDOK, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool listDlls = argc > 1 && std::wstring(argv[1]) == L"--dlls";
    if (listDlls) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fwprintf(
            stderr,
            L"usage: win32_startup_bench [--dlls] <rounds> <name>=<program.exe> ... [-- <arguments>]\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    std::vector<Program> programs;
    std::wstring arguments;
    int i = 2;
    for (; i < argc && std::wstring(argv[i]) != L"--"; ++i) {
        const std::wstring given = argv[i];
        const auto equals = given.find(L'=');
        if (equals == std::wstring::npos) {
            std::fwprintf(stderr, L"not <name>=<program.exe>: %ls\n", given.c_str());
            return 2;
        }
        programs.push_back({given.substr(0, equals), given.substr(equals + 1), {}, {}, {}});
    }
    for (++i; i < argc; ++i)
        arguments += L" \"" + std::wstring(argv[i]) + L"\"";

    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            if (!StartOnce(program, &program == &programs.front() ? std::wstring() : arguments))
                return 1;
        }

    const double yardstick = Median(programs.front().milliseconds);
    std::wprintf(L"Start to first paint, median of %d interleaved rounds:\n", rounds);
    std::wprintf(L"  %-14ls %10ls %8ls %8ls %8ls %6ls\n", L"program", L"median ms", L"min", L"max", L"ratio",
                 L"DLLs");
    for (const Program& program : programs) {
        const double median = Median(program.milliseconds);
        std::wprintf(L"  %-14ls %10.0f %8.0f %8.0f %7.2fx %6d\n", program.name.c_str(), median,
                     *std::min_element(program.milliseconds.begin(), program.milliseconds.end()),
                     *std::max_element(program.milliseconds.begin(), program.milliseconds.end()),
                     median / yardstick, *std::max_element(program.dlls.begin(), program.dlls.end()));
    }
    if (listDlls)
        for (const Program& program : programs)
            std::wprintf(L"%ls loads: %ls\n", program.name.c_str(), program.dllNames.c_str());
    std::fflush(stdout);
    return 0;
}
