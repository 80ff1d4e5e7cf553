#include "shared/core/window/command_line.h"

#ifndef SH3_VERSION
#define SH3_VERSION "unknown"
#endif

namespace sh3 {

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments)
{
    constexpr std::string_view kGameFolder = "--game-folder";
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == kGameFolder) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                options.error = "--game-folder needs the path of the game folder after it.";
                ++i;
            } else {
                options.gameFolder = arguments[++i];
            }
        } else if (argument.rfind(std::string(kGameFolder) + "=", 0) == 0) {
            options.gameFolder = argument.substr(kGameFolder.size() + 1);
            if (options.gameFolder->empty())
                options.error = "--game-folder needs the path of the game folder after it.";
        } else {
            options.others.push_back(argument);
        }
    }
    return options;
}

std::vector<std::string> SplitCommandLine(std::string_view text)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '\\') {
                std::size_t slashes = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < text.size() && text[i] == '"') {
                    argument.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(slashes, '\\');
                }
                continue;
            }
            if (text[i] == '"') {
                // Inside quotes, "" is one quote character.
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += text[i++];
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string UsageText(std::string_view toolName, std::string_view purpose)
{
    const std::string name(toolName);
    return "Usage: " + name + " [--game-folder FOLDER]\n" + std::string(purpose) +
        "\n\n"
        "  --game-folder FOLDER  use the Silent Hunter III installation in FOLDER\n"
        "                        (the folder that holds SH3.EXE) and look nowhere else\n"
        "  --help                show this text and end\n"
        "  --version             show the version and end\n"
        "\n"
        "Without --game-folder, the game is looked for in the program's own folder,\n"
        "then through the game's registry entry, then in the folder chosen last time,\n"
        "then among the installations of Steam, Lutris, Heroic and Bottles.\n";
}

std::optional<CommandLineAnswer> AnswerBeforeWindow(const std::vector<std::string>& arguments,
                                                    const ProgramInfo& info)
{
    const CommandLineOptions options = ParseCommandLine(arguments);
    const std::string name = info.name;
    if (options.help)
        return CommandLineAnswer{0, UsageText(name, info.purpose), {}};
    if (options.version)
        return CommandLineAnswer{0, name + " " + SH3_VERSION + "\n", {}};
    if (!options.error.empty())
        return CommandLineAnswer{2, {}, name + ": " + options.error + "\nTry '" + name + " --help'.\n"};
    return std::nullopt;
}

}  // namespace sh3
