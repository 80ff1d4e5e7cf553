/*
 * Reads a program's arguments into options and turns them into an answer for the terminal, or into
 * nothing when the window may open. AnswerBeforeWindow parses the arguments, then weighs help,
 * version and errors in that order, and the usage helpers build its texts. Parsing does not stop
 * at a bad argument: it records the first error and reads on, so a later --help still counts.
 * SplitCommandLine stands apart and makes such a list of arguments from a single text. The
 * functions here keep no state between calls, so the same arguments can be parsed more than once.
 */
#include "shared/core/window/command_line.h"

#ifndef SH3_VERSION
// Used when the build defines no version; --version then prints the program's name followed by
// "unknown".
#define SH3_VERSION "unknown"
#endif

#include <algorithm>

#include "shared/core/language/message_catalogue.h"

namespace sh3 {
namespace {

bool Lists(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many arguments the toolkit option at `argument` takes up (1, or 2
// with its value); 0 when it is none of the toolkit's.
std::size_t ToolkitOptionLength(std::string_view argument, const ToolkitOptions& toolkit)
{
    // A lone "-" is too short to be an option and gives 0, so the parser keeps it as a plain
    // argument.
    if (argument.size() < 2 || argument[0] != '-')
        return 0;
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    // With "=" the value sits in the same argument: for a listed "style", "-style=Fusion" gives 1,
    // while "-style" with "Fusion" after it gives 2 below. A name that is only in `alone` gives 0
    // when written with "=".
    if (equals != std::string_view::npos)
        return Lists(toolkit.withValue, name.substr(0, equals)) ? 1 : 0;
    if (Lists(toolkit.alone, name))
        return 1;
    return Lists(toolkit.withValue, name) ? 2 : 0;
}

std::string Command(const ProgramInfo& info)
{
    return info.command ? info.command : info.name;
}

// The codes --language takes: each catalogue's (not the tests'
// pseudo-language), then English.
std::string LanguageCodes()
{
    std::string codes;
    for (const std::string& code : CataloguedLanguages())
        if (code != kPseudoLanguage)
            codes += code + ", ";
    // The separator is added after each code in the loop, so "en" can follow directly: catalogues
    // de and fr give "de, fr, en", and none at all gives "en".
    return codes + "en";
}

std::string UsageLine(const ProgramInfo& info)
{
    return Format(Tr("Usage: %s [--game-folder FOLDER]\n"), {Command(info)});
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments,
                                    const ToolkitOptions& toolkitOptions)
{
    constexpr std::string_view kGameFolder = "--game-folder";
    constexpr std::string_view kLanguage = "--language";
    CommandLineOptions options;
    // Later errors are dropped, so the message names the leftmost argument at fault.
    const auto refuse = [&options](std::string error) {
        if (options.error.empty())
            options.error = std::move(error);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == kGameFolder) {
            // An empty next argument counts as a missing folder. Stepping over it keeps it out of
            // `others`; at the end of the list the step merely ends the loop.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                refuse(std::string(Tr("--game-folder needs the path of the game folder after it.")));
                ++i;
            } else {
                // The next argument is taken whatever it looks like: "--game-folder --help" names
                // a folder called "--help". When the option is repeated, the last value stays.
                options.gameFolder = arguments[++i];
            }
        } else if (argument.rfind(std::string(kGameFolder) + "=", 0) == 0) {
            // The 1 skips the "=". The option is set even when the folder is empty, so its value
            // counts only while `error` is empty.
            options.gameFolder = argument.substr(kGameFolder.size() + 1);
            if (options.gameFolder->empty())
                refuse(std::string(Tr("--game-folder needs the path of the game folder after it.")));
        } else if (argument == kLanguage) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                refuse(std::string(Tr("--language needs a language code after it, such as de.")));
                ++i;
            } else {
                options.language = arguments[++i];
            }
        } else if (argument.rfind(std::string(kLanguage) + "=", 0) == 0) {
            options.language = argument.substr(kLanguage.size() + 1);
            if (options.language->empty())
                refuse(std::string(Tr("--language needs a language code after it, such as de.")));
        } else if (const std::size_t length = ToolkitOptionLength(argument, toolkitOptions); length > 0) {
            // The loop's own ++i covers the first argument, so a length of 2 adds 1 to skip the
            // value. Coming after the program's own options, this branch cannot take one of them
            // away.
            i += length - 1;
        } else {
            if (argument.size() > 1 && argument[0] == '-')
                refuse(Format(Tr("unknown option '%s'"), {argument}));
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
        // Blanks at the end of the text lead here and add no empty argument.
        if (i >= text.size())
            break;
        std::string argument;
        bool quoted = false;
        // Blanks end an argument only outside quotes, and an unclosed quote runs to the end of the
        // text. The argument is stored even when empty, so "" by itself yields an empty argument.
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '\\') {
                std::size_t slashes = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                // Before a quote, each pair of backslashes gives one, and an odd one left over
                // makes the quote literal: three backslashes and a quote give \". After an even
                // number the quote stays unread, and the next round opens or closes the quoting
                // with it.
                if (i < text.size() && text[i] == '"') {
                    argument.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    // Without a quote after them backslashes are ordinary characters, so
                    // C:\games\sh3 comes through unchanged.
                    argument.append(slashes, '\\');
                }
                continue;
            }
            if (text[i] == '"') {
                // Inside quotes, "" is one quote character.
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    // The quoting stays open here: "a""b c" is the single argument a"b c.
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

std::string UsageText(const ProgramInfo& info)
{
    // The purpose is translated only now, so ProgramInfo has to hold the untranslated text.
    return UsageLine(info) + std::string(Tr(info.purpose)) + "\n\n" +
        Format(Tr("  --game-folder FOLDER  use the Silent Hunter III installation in FOLDER\n"
                  "                        (the folder that holds SH3.EXE) and look nowhere else\n"
                  "  --language CODE       speak the language CODE (%s)\n"
                  "                        instead of the desktop's\n"
                  "  --help                show this text and end\n"
                  "  --version             show the version and end\n"),
               {LanguageCodes()}) +
        "\n" +
#ifdef _WIN32
        std::string(Tr("Without --game-folder, the game is looked for in the program's own folder,\n"
                       "then through the game's registry entry, then in the folder chosen last time,\n"
                       "then in the game folders of Steam's libraries.\n"));
#else
        std::string(Tr("Without --game-folder, the game is looked for in the program's own folder,\n"
                       "then through the game's registry entry, then in the folder chosen last time,\n"
                       "then among the installations of Steam, Lutris, Heroic and Bottles.\n"));
#endif
}

std::optional<CommandLineAnswer> AnswerBeforeWindow(const std::vector<std::string>& arguments,
                                                    const ProgramInfo& info,
                                                    const ToolkitOptions& toolkitOptions)
{
    const CommandLineOptions options = ParseCommandLine(arguments, toolkitOptions);
    // Looked at before the error, so --help beside an unknown option still prints the usage with
    // status 0; help also wins over version.
    if (options.help)
        return CommandLineAnswer{0, UsageText(info), {}};
    if (options.version)
        return CommandLineAnswer{0, std::string(info.name) + " " + SH3_VERSION + "\n", {}};
    std::string error = options.error;
    // others[info.words] is the first argument too many: with words = 1 and two arguments, the
    // second is named. The parser's error goes first, because a refused option is in `others` too
    // and would otherwise be called unexpected.
    if (error.empty() && options.others.size() > info.words)
        error = Format(Tr("unexpected argument '%s'"), {options.others[info.words]});
    if (!error.empty())
        return CommandLineAnswer{2, {}, Command(info) + ": " + error + "\n" + UsageLine(info)};
    return std::nullopt;
}

}  // namespace sh3
