#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shared/core/host/host_test_hooks.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/text/utf16.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

using testing::TempFolder;

TEST(AddBackslashTest, EndsInExactlyOneBackslash)
{
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("C:\\Games\\SH3"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("C:\\Games\\SH3\\\\\\"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("  C:\\Games\\SH3\\  "), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("  C:\\Games\\SH3\\"), "C:\\Games\\SH3\\");
    EXPECT_EQ(AddBackslash("\\\\server\\share"), "\\\\server\\share\\");
    EXPECT_EQ(AddBackslash("\tX"), "\tX\\");  // only spaces are trimmed
}

TEST(PathExistsTest, FilesAndFolders)
{
    TempFolder dir;
    dir.Write("game/SH3.EXE", "");
    dir.MakeFolder("empty");
    EXPECT_FALSE(PathExists(""));
    EXPECT_TRUE(PathExists(dir.Logical() + "game\\SH3.EXE"));
    EXPECT_FALSE(PathExists(dir.Logical() + "game\\SH3.EXE\\"));
    EXPECT_TRUE(PathExists(dir.Logical() + "empty\\"));
    EXPECT_TRUE(PathExists(dir.Logical() + "empty"));
    EXPECT_FALSE(PathExists(dir.Logical() + "missing\\"));
    EXPECT_FALSE(PathExists(dir.Logical() + "missing"));
    EXPECT_FALSE(PathExists(dir.Logical() + "game\\*.EXE"));
#ifndef _WIN32
    EXPECT_TRUE(PathExists(dir.Logical() + "GAME\\sh3.exe"));
#endif
}

TEST(AppFolderTest, IsTheExecutablesFolder)
{
    const std::string folder = AppFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(PathExists(folder));
    testing::OverrideAppFolder("C:\\Elsewhere\\");
    EXPECT_EQ(AppFolder(), "C:\\Elsewhere\\");
    testing::OverrideAppFolder("");
    EXPECT_EQ(AppFolder(), folder);
}

// This test program's own file.
std::filesystem::path OwnProgram()
{
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    buffer.resize(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())));
    return buffer;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

// Runs a program with one argument and waits for it; its exit status, or -1
// when it could not be started.
int RunProgram(const std::filesystem::path& program, const std::string& argument)
{
#ifdef _WIN32
    std::wstring line = L"\"" + program.wstring() + L"\" " + Utf8ToWide(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
#else
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
#endif
}

// Run only as the copy that the next test starts: the folder it finds for
// itself is the one it was copied to, and the file beside it is found.
TEST(AppFolderProbe, FindsItsOwnFolder)
{
    const char* expected = std::getenv("SH3_EXPECTED_APP_FOLDER");
    if (!expected)
        GTEST_SKIP() << "only run by AppFolderTest.FolderNamedInAnyScript";
#ifdef _WIN32
    // The variable as the system holds it, not through the ANSI code page.
    const std::string wanted = WideToUtf8(_wgetenv(L"SH3_EXPECTED_APP_FOLDER"));
#else
    const std::string wanted = expected;
#endif
    EXPECT_EQ(AppFolder(), wanted);
    EXPECT_TRUE(PathExists(AppFolder() + "xref.ini"));
}

TEST(AppFolderTest, FolderNamedInAnyScript)
{
    TempFolder dir;
    // "程序" (program) below the test folder, which is named in three scripts.
    const std::string below = "\xE7\xA8\x8B\xE5\xBA\x8F";
    dir.MakeFolder(below);
    dir.Write(below + "/xref.ini", "[Torpedoes]\r\n");
    const std::filesystem::path self = OwnProgram();
    const std::filesystem::path copy = dir.Host(below) / self.filename();
    std::filesystem::copy_file(self, copy);
    testing::ScopedEnvironment expected{"SH3_EXPECTED_APP_FOLDER",
                                        AddBackslash(testing::Utf8Of(dir.Host(below)))};
    EXPECT_EQ(RunProgram(copy, "--gtest_filter=AppFolderProbe.FindsItsOwnFolder"), 0);
}

// What a message shows: the host's own paths in the host's way, Windows
// paths as they are.
TEST(DisplayPathTest, HostPathsInTheHostsWay)
{
    TempFolder dir;
    EXPECT_EQ(DisplayPath(dir.Logical() + "data\\Cfg\\basic.cfg"),
              sh3::testing::Utf8Of(dir.Host("data/Cfg/basic.cfg")));
    EXPECT_EQ(DisplayPath("C:\\Games\\SH3\\data\\Cfg\\main.cfg"), "C:\\Games\\SH3\\data\\Cfg\\main.cfg");
    EXPECT_EQ(DisplayPath(""), "");
}

}  // namespace
}  // namespace sh3
