// The command line both tools read: split as Windows splits it, then the
// options taken out.
#include <gtest/gtest.h>

#include "shared/core/window/command_line.h"

namespace sh3 {
namespace {

using Args = std::vector<std::string>;

// One command line and the words it must come apart into. GoogleTest finds PrintTo through the
// type's namespace, so a failure shows the label instead of the raw bytes of the struct.
struct SplitCase {
    const char* label;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }
    std::string text;
    Args expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitCommandLineTest, SplitsLikeWindows)
{
    EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitCommandLineTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"Blanks", " \t ", {}},
                      SplitCase{"Words", "  Quiver   x\t", {"Quiver", "x"}},
                      SplitCase{"QuotedFolder",
                                "--game-folder \"C:\\Program Files\\SH3\" Quiver",
                                {"--game-folder", "C:\\Program Files\\SH3", "Quiver"}},
                      SplitCase{"QuoteInsideWord", "a\"b c\"d", {"ab cd"}},
                      SplitCase{"BackslashesKeptBeforeOtherCharacters", "C:\\a\\\\b", {"C:\\a\\\\b"}},
                      SplitCase{"EscapedQuote", "\\\"x\\\"", {"\"x\""}},
                      SplitCase{"EvenBackslashesBeforeQuote", "\"a\\\\\" b", {"a\\", "b"}},
                      SplitCase{"DoubledQuoteInsideQuotes", "\"a\"\"b\"", {"a\"b"}},
                      SplitCase{"EmptyQuoted", "\"\" x", {"", "x"}},
                      SplitCase{"UnclosedQuote", "\"C:\\My Games", {"C:\\My Games"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParseCommandLineTest, TakesOutTheOptionsAndKeepsTheRestInOrder)
{
    // The word after the option is taken as its value and leaves with it, so x is not mistaken for
    // the folder and stays behind Quiver.
    CommandLineOptions o = ParseCommandLine({"Quiver", "--game-folder", "/g/SH3", "x"});
    EXPECT_EQ(o.gameFolder, "/g/SH3");
    EXPECT_EQ(o.others, (Args{"Quiver", "x"}));
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(o.error.empty());

    // The value may also follow an equals sign. Help and version can both be set: the parser
    // records what it saw and does not choose between them.
    o = ParseCommandLine({"--game-folder=D:\\SH3", "--version", "--help"});
    EXPECT_EQ(o.gameFolder, "D:\\SH3");
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.others.empty());

    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_TRUE(ParseCommandLine({"/?"}).help);
    // Case matters, as for the hidden-mode word.
    o = ParseCommandLine({"--Game-Folder", "x"});
    // An unknown option is named in the error and also stays among the other words, together with
    // the word after it.
    EXPECT_EQ(o.others, (Args{"--Game-Folder", "x"}));
    EXPECT_EQ(o.error, "unknown option '--Game-Folder'");
}

TEST(ParseCommandLineTest, GameFolderWithoutAFolderIsAnError)
{
    // The option as the last word, with an empty word after it, and with nothing after the equals
    // sign. In each case the option's words are taken out although they are in error, so none of
    // them turns up as an argument.
    for (const Args& args : {Args{"--game-folder"}, Args{"--game-folder", ""}, Args{"--game-folder="}}) {
        const CommandLineOptions o = ParseCommandLine(args);
        EXPECT_FALSE(o.error.empty()) << args.size();
        EXPECT_TRUE(o.others.empty());
    }
}

// What every front end says before opening its window: help and version,
// or one line naming what cannot be used followed by the usage line.
TEST(AnswerBeforeWindowTest, HelpVersionAndAnUnusableLine)
{
    // The last number is how many arguments the program takes: with 1, tubeload accepts Quiver and
    // refuses a second word; with 0, helmtune refuses Quiver itself.
    const ProgramInfo tubeload{"Tubeload", "Edits loadouts.", "tubeload", 1};
    const ProgramInfo helmtune{"Helmtune", "Edits settings.", "helmtune", 0};
    // Options in the first list take a value, in the next word or after an equals sign; those in
    // the second stand alone. So in "-style Fusion --platform=xcb -reverse Quiver" only Quiver
    // counts as an argument, which is within tubeload's limit of 1.
    const ToolkitOptions toolkit{{"style", "platform"}, {"reverse"}};
    const auto refused = [](const std::string& command, const std::string& why) {
        return command + ": " + why + "\nUsage: " + command + " [--game-folder FOLDER]\n";
    };
    // No status means that the program goes on to open its window. Status 0 goes with help and
    // version, 2 with a line that cannot be used. Of the normal output only the beginning is
    // given, of the error output the whole text.
    struct Case {
        const ProgramInfo* info;
        Args args;
        std::optional<int> status;
        std::string outStart;
        std::string err;
    };
    const std::vector<Case> cases = {
        {&tubeload, {"--help"}, 0, "Usage: tubeload [--game-folder FOLDER]\nEdits loadouts.\n\n", ""},
        {&tubeload, {"Quiver", "/?"}, 0, "Usage: tubeload ", ""},
        {&tubeload, {"--version"}, 0, std::string("Tubeload ") + SH3_TEST_VERSION + "\n", ""},
        {&tubeload,
         {"--game-folder"},
         2,
         "",
         refused("tubeload", "--game-folder needs the path of the game folder after it.")},
        {&tubeload, {"Quiver"}, std::nullopt, "", ""},
        {&tubeload, {}, std::nullopt, "", ""},
        // The toolkit's own options, with their values, are no arguments.
        {&tubeload, {"-style", "Fusion", "--platform=xcb", "-reverse", "Quiver"}, std::nullopt, "", ""},
        {&helmtune, {"--style", "Fusion", "--game-folder", "/g"}, std::nullopt, "", ""},
        // Options nobody knows, however written.
        {&tubeload, {"--fast"}, 2, "", refused("tubeload", "unknown option '--fast'")},
        {&tubeload, {"Quiver", "-x"}, 2, "", refused("tubeload", "unknown option '-x'")},
        {&helmtune, {"--Game-Folder", "/g"}, 2, "", refused("helmtune", "unknown option '--Game-Folder'")},
        {&helmtune, {"-style=Fusion", "-q"}, 2, "", refused("helmtune", "unknown option '-q'")},
        // One word more than the program takes.
        {&tubeload, {"Quiver", "/g/SH3"}, 2, "", refused("tubeload", "unexpected argument '/g/SH3'")},
        {&helmtune, {"Quiver"}, 2, "", refused("helmtune", "unexpected argument 'Quiver'")},
        {&helmtune, {"--game-folder", "/g", "x"}, 2, "", refused("helmtune", "unexpected argument 'x'")},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE(c.info->name + line);
        const std::optional<CommandLineAnswer> answer = AnswerBeforeWindow(c.args, *c.info, toolkit);
        // Stops the test unless both have a value or both have none, so reading *c.status further
        // down is valid.
        ASSERT_EQ(answer.has_value(), c.status.has_value());
        if (!answer)
            continue;
        EXPECT_EQ(answer->status, *c.status);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(answer->out.rfind(c.outStart, 0), 0u) << answer->out;
        // An empty prefix matches any text, so this line is what catches output where none is
        // expected.
        EXPECT_EQ(answer->out.empty(), c.outStart.empty());
        EXPECT_EQ(answer->err, c.err);
    }
}

}  // namespace
}  // namespace sh3
