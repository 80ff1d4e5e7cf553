// How the program is started and what it finds: the command lines that do
// or do not open hidden mode, and the missing files that end it. The core
// tests and the window scenarios run the same tables.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/game_finding/game_locator.h"
#include "tubeload/core/loadout_editor.h"
#include "tubeload/tests/game_folder.h"

namespace sh3::tubeload::testing {

struct CommandLineCase {
    const char* name;
    const char* commandLine;  // "{game}" stands for the game folder, quoted
    bool hidden;
};

inline void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::vector<CommandLineCase> kHiddenModeCommandLines = {
    {"Exact", "Quiver", true},
    {"LowerCase", "quiver", false},
    {"TrailingBlank", "Quiver ", false},
    {"LeadingBlank", " Quiver", false},
    {"Quoted", "\"Quiver\"", false},
    {"FurtherArgument", "Quiver x", false},
    {"AfterGameFolder", "--game-folder {game} Quiver", true},
    {"BeforeGameFolder", "Quiver --game-folder {game}", true},
    {"GameFolderOnly", "--game-folder {game}", false},
    {"GameFolderAndAnother", "--game-folder {game} Quiver x", false},
    {"Empty", "", false},
    {"QtOptionsBefore", "-style Fusion Quiver", false},
    {"QtOptionsAfter", "Quiver -style Fusion", false},
};

// The command line with "{game}" replaced by the game folder, quoted.
inline std::string CommandLineIn(const GameFolder& game, std::string commandLine)
{
    if (const auto at = commandLine.find("{game}"); at != std::string::npos) {
        const std::string folder = game.dir.Logical();
        commandLine.replace(at, 6, "\"" + folder.substr(0, folder.size() - 1) + "\"");
    }
    return commandLine;
}

struct StartFailure {
    const char* name;
    const char* removed;  // also the file the message names
    const char* title;
    std::string (*message)(std::string_view shownPath);  // naming the file
};

inline void PrintTo(const StartFailure& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::vector<StartFailure> kStartFailures = {
    {"Catalogue", "xref.ini", "xref.ini file not found", MissingCatalogueMessage},
    {"BasicCfg", "data/Cfg/basic.cfg", "SH3 CFG file not found", MissingGameFileMessage},
};

}  // namespace sh3::tubeload::testing
