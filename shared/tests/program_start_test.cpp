// Both built programs, started as a player starts them from a terminal:
// --help and --version answer without a window, a bad command line and a
// missing desktop each give one plain message.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (already quoted for the shell), `env`
// settings in front (as for env(1)), in English whatever the desktop's
// language.
Outcome Start(const std::string& program, const std::string& arguments, const std::string& env)
{
    testing::TempFolder dir;
    const std::string errFile = sh3::testing::Utf8Of(dir.Host("stderr"));
    const std::string command = "env " + env + " LANGUAGE= LC_ALL=C.UTF-8 '" + program + "' " + arguments +
        " 2>'" + errFile + "' </dev/null";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = dir.Read("stderr");
    return run;
}

constexpr const char* kNoDesktop = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

struct ProgramCase {
    const char* label;
    friend void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.label; }
    const char* program;
    const char* name;
    const char* command;  // as the package installs it
    const char* stray;    // the first argument it does not take of "Quiver /games/SH3"
};

class ProgramStartTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    Outcome Start(const std::string& arguments, const std::string& env = kNoDesktop) const
    {
        return sh3::Start(GetParam().program, arguments, env);
    }
    std::string Name() const { return GetParam().name; }
    std::string Command() const { return GetParam().command; }
};

TEST_P(ProgramStartTest, HelpAndVersionNeedNoDesktop)
{
    for (const char* option : {"--help", "-h"}) {
        const Outcome help = Start(option);
        EXPECT_EQ(help.status, 0) << option;
        EXPECT_EQ(help.out.rfind("Usage: " + Command() + " [--game-folder FOLDER]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
    const Outcome version = Start("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(Name() + " 1.", 0), 0u) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
    EXPECT_EQ(version.err, "");
}

TEST_P(ProgramStartTest, WithoutADesktopSaysSoInOneLine)
{
    const std::string line = Name() + " needs a graphical desktop: no display could be opened.\n";
    for (const std::string& env :
         {std::string(kNoDesktop), std::string("-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711")}) {
        const Outcome run = Start("", env);
        EXPECT_EQ(run.status, 1) << env;
        EXPECT_EQ(run.out, "") << env;
        EXPECT_EQ(run.err, line) << env;
    }
}

// A platform plugin that is not there is named as missing, with where it
// was looked for; no display is blamed. (A plugin that cannot be loaded
// names the library it lacks: the Linux bundle's test takes one away.)
TEST_P(ProgramStartTest, AMissingPlatformPluginIsNamed)
{
    const Outcome run = Start("", "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=sh3nowhere");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err.rfind(Name() +
                          " cannot open its window: Qt's platform plugin \"sh3nowhere\" is missing (looked "
                          "for in ",
                      0),
        0u)
        << run.err;
    EXPECT_NE(run.err.find("/platforms"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
}

// A command line the program cannot use: one line naming the argument,
// the usage line, status 2, and no window (none could open here).
TEST_P(ProgramStartTest, UnusableCommandLinesAreRefusedBeforeAnyWindow)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--game-folder", "--game-folder needs the path of the game folder after it."},
        {"--fast", "unknown option '--fast'"},
        {"-style Fusion -x", "unknown option '-x'"},
        {"Quiver /games/SH3", "unexpected argument '" + std::string(GetParam().stray) + "'"},
    };
    for (const auto& [arguments, why] : cases) {
        const Outcome run = Start(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err, Command() + ": " + why + "\nUsage: " + Command() + " [--game-folder FOLDER]\n")
            << arguments;
    }
}

// A --game-folder without the game: besides the message box (which stays
// open here, on a display of no screen), the terminal is told.
TEST_P(ProgramStartTest, WrongGameFolderIsAlsoToldOnTheTerminal)
{
    testing::TempFolder notGame;
    const std::string folder = sh3::testing::Utf8Of(notGame.Host("empty"));
    notGame.MakeFolder("empty");
    const std::string errFile = sh3::testing::Utf8Of(notGame.Host("stderr"));
    // Ended once the line is there (or after ten seconds).
    const std::string command = "env QT_QPA_PLATFORM=offscreen LANGUAGE= LC_ALL=C.UTF-8 '" +
        std::string(GetParam().program) + "' --game-folder '" + folder + "' 2>'" + errFile +
        "' </dev/null & p=$!; for i in $(seq 100); do " + "grep -q wasn \"" + errFile +
        "\" && break; sleep 0.1; done; kill $p; wait $p 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()) != -1, true);
    // Qt may say things of its own around it.
    const std::string err = notGame.Read("stderr");
    const std::string line = "Silent Hunter III folder not found.  --game-folder pointed to " + folder +
        " but SH3.EXE wasn't there!\n";
    const std::size_t at = err.find(line);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_TRUE(at == 0 || err[at - 1] == '\n') << err;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramStartTest,
    ::testing::Values(ProgramCase{"Helmtune", HELMTUNE_PROGRAM, "Helmtune", "helmtune", "Quiver"},
                      ProgramCase{"Tubeload", TUBELOAD_PROGRAM, "Tubeload", "tubeload", "/games/SH3"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sh3
