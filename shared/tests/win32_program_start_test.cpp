// Both Windows programs started as a player starts them from a command
// prompt, a script or a shortcut: --help and --version answer without a
// window, on the output they were given, on the console of the program
// that started them, or else in a message box.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "shared/core/text/utf16.h"
#include "shared/testing/temp_folder.h"

namespace sh3 {
namespace {

// A path of the build as this Windows process names it: a Linux path
// under wine lies on drive Z.
std::wstring ProgramPath(const char* path)
{
    std::wstring wide = Utf8ToWide(path);
    if (!wide.empty() && wide[0] == L'/') {
        for (wchar_t& c : wide)
            if (c == L'/')
                c = L'\\';
        wide = L"Z:" + wide;
    }
    return wide;
}

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

// Starts `program` with `arguments`, its standard handles `out` and `err`
// (none when null).
Started Start(const char* program, const std::wstring& arguments, HANDLE out, HANDLE err)
{
    std::wstring line = L"\"" + ProgramPath(program) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    Started started;
    started.ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                &started.process) != 0;
    return started;
}

// Waits for the program to end by itself; its exit status, or -1.
long Finish(Started& started)
{
    if (!started.ok)
        return -1;
    long status = -1;
    if (WaitForSingleObject(started.process.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(started.process.hProcess, &code);
        status = static_cast<long>(code);
    } else {
        TerminateProcess(started.process.hProcess, 99);
    }
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return status;
}

HANDLE InheritableFile(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_NEW,
                       0, nullptr);
}

struct ProgramCase {
    const char* label;
    friend void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.label; }
    const char* program;
    std::string name;
    const char* stray;  // the first argument it does not take of "Quiver C:\Games\SH3"
};

class Win32ProgramStartTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    struct Outcome {
        long status = -1;
        std::string out;
        std::string err;
    };

    // Runs the program with its output and errors redirected to files.
    Outcome RunRedirected(const std::wstring& arguments)
    {
        // Files of their own for each run: the last program may still
        // hold its files for a moment after it ended.
        const std::string n = std::to_string(++runs_);
        const std::wstring outPath = dir.Host("out" + n).wstring();
        const std::wstring errPath = dir.Host("err" + n).wstring();
        HANDLE out = InheritableFile(outPath);
        HANDLE err = InheritableFile(errPath);
        EXPECT_NE(out, INVALID_HANDLE_VALUE);
        EXPECT_NE(err, INVALID_HANDLE_VALUE);
        Started started = Start(GetParam().program, arguments, out, err);
        CloseHandle(out);
        CloseHandle(err);
        Outcome outcome;
        outcome.status = Finish(started);
        outcome.out = dir.Read("out" + n);
        outcome.err = dir.Read("err" + n);
        return outcome;
    }

    testing::TempFolder dir;
    int runs_ = 0;
};

TEST_P(Win32ProgramStartTest, HelpAndVersionGoToTheGivenOutput)
{
    const std::string name = GetParam().name;
    const std::string command = name + ".exe";
    for (const wchar_t* option : {L"--help", L"/?"}) {
        const Outcome help = RunRedirected(option);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: " + command + " [--game-folder FOLDER]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
    const Outcome version = RunRedirected(L"--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name + " " + SH3_TEST_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    // A command line it cannot use: one line naming the argument, then the
    // usage line, and no window.
    const std::vector<std::pair<std::wstring, std::string>> refused = {
        {L"--game-folder", "--game-folder needs the path of the game folder after it."},
        {L"--fast", "unknown option '--fast'"},
        {L"Quiver C:\\Games\\SH3", std::string("unexpected argument '") + GetParam().stray + "'"},
    };
    for (const auto& [arguments, why] : refused) {
        const Outcome wrong = RunRedirected(arguments);
        EXPECT_EQ(wrong.status, 2) << why;
        EXPECT_EQ(wrong.out, "") << why;
        EXPECT_EQ(wrong.err, command + ": " + why + "\nUsage: " + command + " [--game-folder FOLDER]\n");
    }
}

struct SeenBox {
    std::wstring title;
    std::wstring text;
};

// The message box that the program shows, answered with its OK button.
bool AnswerBoxOf(DWORD processId, SeenBox& seen)
{
    struct Search {
        DWORD processId;
        HWND box;
    } search{processId, nullptr};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (search.box == nullptr && std::chrono::steady_clock::now() < deadline) {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t cls[16] = {};
                GetClassNameW(window, cls, 16);
                if (owner == s->processId && std::wstring(cls) == L"#32770" && IsWindowVisible(window)) {
                    s->box = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (search.box == nullptr)
        return false;
    wchar_t buffer[4096] = {};
    GetWindowTextW(search.box, buffer, 4096);
    seen.title = buffer;
    buffer[0] = 0;
    GetDlgItemTextW(search.box, 0xFFFF, buffer, 4096);
    seen.text = buffer;
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    return true;
}

// Started from a shortcut (no output and no console): the text is shown
// in a message box, and OK ends the program.
TEST_P(Win32ProgramStartTest, WithoutOutputOrConsoleTheTextIsShownInABox)
{
    const std::string name = GetParam().name;
    FreeConsole();
    Started started = Start(GetParam().program, L"--version", nullptr, nullptr);
    ASSERT_TRUE(started.ok);
    SeenBox seen;
    const bool answered = AnswerBoxOf(started.process.dwProcessId, seen);
    const long status = Finish(started);
    ASSERT_TRUE(answered);
    EXPECT_EQ(seen.title, Utf8ToWide(name));
    EXPECT_EQ(WideToUtf8(seen.text), name + " " + SH3_TEST_VERSION + "\n");
    EXPECT_EQ(status, 0);
}

// A --game-folder without the game, started with its error output
// given (as from a command prompt): the message box, and the same words
// on that output.
TEST_P(Win32ProgramStartTest, WrongGameFolderIsAlsoToldOnTheErrorOutput)
{
    dir.MakeFolder("empty");
    const std::wstring folder = dir.Host("empty").wstring();
    const std::wstring errPath = dir.Host("err-wrong").wstring();
    HANDLE err = InheritableFile(errPath);
    ASSERT_NE(err, INVALID_HANDLE_VALUE);
    Started started = Start(GetParam().program, L"--game-folder \"" + folder + L"\"", nullptr, err);
    CloseHandle(err);
    ASSERT_TRUE(started.ok);
    SeenBox seen;
    const bool answered = AnswerBoxOf(started.process.dwProcessId, seen);
    const long status = Finish(started);
    ASSERT_TRUE(answered);
    const std::string text = "Silent Hunter III folder not found.  --game-folder pointed to " +
        WideToUtf8(folder) + " but SH3.EXE wasn't there!";
    EXPECT_EQ(WideToUtf8(seen.text), text);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(dir.Read("err-wrong"), text + "\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, Win32ProgramStartTest,
                         ::testing::Values(ProgramCase{"Helmtune", HELMTUNE_PROGRAM, "Helmtune", "Quiver"},
                                           ProgramCase{"Tubeload", TUBELOAD_PROGRAM, "Tubeload",
                                                       "C:\\Games\\SH3"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sh3
