// The command line of both tools, read the same way by every front end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh3 {

// The options that the window toolkit takes from the command line itself
// (Qt's "-style Fusion", for example), each written with one or two
// dashes; those in `withValue` take the next argument, or "=value".
struct ToolkitOptions {
    std::vector<std::string_view> withValue;
    std::vector<std::string_view> alone;
};

struct CommandLineOptions {
    bool help = false;     // --help, -h, /?
    bool version = false;  // --version
    // --game-folder PATH (or --game-folder=PATH): that folder and no other.
    std::optional<std::string> gameFolder;
    // --language CODE (or --language=CODE): the language of this run.
    std::optional<std::string> language;
    // Every other argument but the toolkit's options, in order (Tubeload's
    // hidden-mode word is one).
    std::vector<std::string> others;
    // The first argument that cannot be used: "--game-folder" without a
    // folder, or an option (beginning with "-") that neither the program
    // nor the toolkit knows. It stays in `others`.
    std::string error;
};

// `arguments`: the program's arguments after its name.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments,
                                    const ToolkitOptions& toolkitOptions = {});

// A command line's text (after the program's name) split into arguments
// the way Windows programs split theirs: blanks separate, double quotes
// group, a backslash escapes a quote only before one.
std::vector<std::string> SplitCommandLine(std::string_view text);

struct ProgramInfo {
    const char* name;     // "Helmtune"
    const char* purpose;  // one line for --help
    // The command that starts it, as installed ("helmtune" on Linux,
    // "Helmtune.exe" on Windows); the name when not given.
    const char* command = nullptr;
    // How many arguments besides the options it takes (Tubeload's
    // hidden-mode word); one more is an error.
    std::size_t words = 0;
    // The application's id on Linux desktops ("io.github.sh3tools.Helmtune"):
    // the name of its desktop entry, its Wayland app id and its X11 window
    // class.
    const char* applicationId = nullptr;
};

// What --help prints for a tool.
std::string UsageText(const ProgramInfo& info);

// What a program says about its command line before any window: the
// texts for standard output and standard error, and its exit status.
struct CommandLineAnswer {
    int status = 0;
    std::string out;
    std::string err;
};

// The answer to --help and --version (status 0), or to a command line
// that cannot be used (status 2: one line naming the argument, then the
// usage line, on standard error); nothing when the program goes on to its
// window.
std::optional<CommandLineAnswer> AnswerBeforeWindow(const std::vector<std::string>& arguments,
                                                    const ProgramInfo& info,
                                                    const ToolkitOptions& toolkitOptions = {});

}  // namespace sh3
