// The command line of both tools, read the same way by every front end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh3 {

struct CommandLineOptions {
    bool help = false;     // --help, -h, /?
    bool version = false;  // --version
    // --game-folder PATH (or --game-folder=PATH): that folder and no other.
    std::optional<std::string> gameFolder;
    // Every other argument, in order (Tubeload's hidden-mode word is one).
    std::vector<std::string> others;
    // Set when the line cannot be used ("--game-folder" without a folder).
    std::string error;
};

// `arguments`: the program's arguments after its name.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);

// A command line's text (after the program's name) split into arguments
// the way Windows programs split theirs: blanks separate, double quotes
// group, a backslash escapes a quote only before one.
std::vector<std::string> SplitCommandLine(std::string_view text);

// What --help prints for a tool.
std::string UsageText(std::string_view toolName, std::string_view purpose);

struct ProgramInfo {
    const char* name;     // "Helmtune"
    const char* purpose;  // one line for --help
};

// What a program says about its command line before any window: the
// texts for standard output and standard error, and its exit status.
struct CommandLineAnswer {
    int status = 0;
    std::string out;
    std::string err;
};

// The answer to --help and --version (status 0), or to a command line
// that cannot be used (status 2); nothing when the program goes on to its
// window.
std::optional<CommandLineAnswer> AnswerBeforeWindow(const std::vector<std::string>& arguments,
                                                    const ProgramInfo& info);

}  // namespace sh3
