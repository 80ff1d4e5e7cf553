// The message catalogues: lookups in the compiled tables, the placeholders
// of a translation, the pseudo-language, and which language a program
// speaks (desktop, command line).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shared/core/language/desktop_language.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/language/pseudo_text.h"
#include "shared/core/window/command_line.h"
#include "shared/core/window/program_language.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/scoped_environment.h"

namespace sh3 {
namespace {

using sh3::testing::LanguageScope;
using sh3::testing::ScopedEnvironment;

TEST(MessageCatalogue, EnglishIsTheTextItself)
{
    // Needs every earlier test to have put English back, which is why the tests here end with
    // UseLanguage("") or use a LanguageScope.
    ASSERT_EQ(LanguageInUse(), "");
    EXPECT_EQ(Tr("&Save"), "&Save");
    EXPECT_EQ(Tr("No such text anywhere"), "No such text anywhere");
    EXPECT_TRUE(TakeMissedTexts().empty());
}

TEST(MessageCatalogue, FindsATranslationByItsEnglishText)
{
    // The scope puts the language back at its end and fails the test for each text the catalogue
    // lacked. The lookups of "" and "1024" below therefore also show that they are not noted as
    // missed.
    const LanguageScope german("de");
    EXPECT_EQ(Tr("&Save"), "&Speichern");
    EXPECT_EQ(Tr("Fore Tubes:"), "Bugrohre:");
    EXPECT_EQ(Tr("Aft Tube %s:"), "Heckrohr %s:");
    // Texts without a letter are never looked up, so never missed.
    EXPECT_EQ(Tr(""), "");
    EXPECT_EQ(Tr("1024"), "1024");
    EXPECT_EQ(LanguageInUse(), "de");
}

TEST(MessageCatalogue, ATextMissingFromTheCatalogueStaysEnglishAndIsNamed)
{
    // Set by hand, not with a LanguageScope, because the scope would fail the test for the very
    // miss that is wanted here.
    UseLanguage("ru");
    // Drops what earlier lookups left, so that the list compared below holds this one text.
    TakeMissedTexts();
    EXPECT_EQ(Tr("Not a message of these tools"), "Not a message of these tools");
    EXPECT_EQ(TakeMissedTexts(), std::vector<std::string>{"Not a message of these tools"});
    UseLanguage("");
}

TEST(MessageCatalogue, ALanguageIsChosenByItsCodeInAnySpelling)
{
    struct Case {
        const char* asked;
        bool known;
        const char* inUse;
    };
    // Territory, character set and modifier are cut off, so "de_DE.UTF-8" ends as "de". The middle
    // column is the return value: false for a language without a catalogue, which leaves English
    // in use. English itself counts as known and is shown as the empty code.
    const Case cases[] = {
        {"de", true, "de"},
        {"de_DE.UTF-8", true, "de"},
        {"pl-PL", true, "pl"},
        {"ru_RU@latin", true, "ru"},
        {"fr_CA", true, "fr"},
        {"en", true, ""},
        {"en_GB.UTF-8", true, ""},
        {"C", true, ""},
        {"", true, ""},
        {"sv_SE", false, ""},
        {"xx", false, ""},
        {"qps", true, "qps"},
    };
    // The language is not reset between rows, so "en" after "fr_CA" also shows that English
    // replaces a language already in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(UseLanguage(c.asked), c.known);
        EXPECT_EQ(LanguageInUse(), c.inUse);
    }
    UseLanguage("");
}

TEST(MessageCatalogue, FormatPutsTheValuesInTheirPlaces)
{
    EXPECT_EQ(Format("Usage: %s [x]", {"tubeload"}), "Usage: tubeload [x]");
    // The number picks the value and not its place in the text, so a translation can change the
    // order of the words.
    EXPECT_EQ(Format("%2$s before %1$s", {"a", "b"}), "b before a");
    EXPECT_EQ(Format("%1$s, %1$s and %2$s", {"a", "b"}), "a, a and b");
    EXPECT_EQ(Format("100%% of %s", {"it"}), "100% of it");
    // A missing value leaves its place empty and is no error.
    EXPECT_EQ(Format("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(Format("a trailing %", {}), "a trailing %");
    // A value is never read as a pattern.
    EXPECT_EQ(Format("%s!", {"%s %1$s %%"}), "%s %1$s %%!");
}

TEST(PseudoText, IsLongerAccentedAndKeepsPlaceholdersAndMarks)
{
    // The marks that carry meaning stay untouched: & still stands before its letter, and the s of
    // %s is not accented, which would break Format. The brackets show where a text is cut off, the
    // tildes make it longer.
    EXPECT_EQ(PseudoText("Save to &ALL years"), "[Šåvé tö &ÅŁŁ ýéårš~~~~~]");
    EXPECT_EQ(PseudoText("Fore Tube %s:"), "[Föré Tübé %s:~~]");
    EXPECT_EQ(PseudoText("%2$s of %1$s\n"), "[%2$s öf %1$s\n~]");
    EXPECT_EQ(PseudoText("OK"), "[ÖK~]");
}

TEST(PseudoText, IsWhatThePseudoLanguageShows)
{
    // Braces, because with round brackets this line would declare a function.
    const LanguageScope pseudo{std::string(kPseudoLanguage)};
    // The lookup must also give the same storage each time, as the next check shows: Tr returns a
    // view, which needs text that stays.
    EXPECT_EQ(Tr("Save to &ALL years"), PseudoText("Save to &ALL years"));
    // Looked up twice, the same text.
    EXPECT_EQ(Tr("Save to &ALL years").data(), Tr("Save to &ALL years").data());
}

// The pseudo-language runs of the window scenarios take a text shown as
// looked up when every word of it stands inside the pseudo-language's
// brackets, besides the paths a message lists.
TEST(PseudoText, TellsTheWordsOfAMessageNoLookupMade)
{
    using sh3::testing::UnmarkedWords;
    const LanguageScope pseudo{std::string(kPseudoLanguage)};
    const std::string heading(Tr("This file could not be saved:\n"));
    EXPECT_EQ(UnmarkedWords(heading + "\n/tmp/Игры/data/Cfg/main.cfg: " + std::string(Tr("read-only"))), "");
    // The same kind of message with its last words not passed through Tr: they stand outside the
    // brackets and are returned, while the path before them is left out.
    EXPECT_EQ(UnmarkedWords(heading + "\nC:\\SH3\\data\\Cfg\\main.cfg: read-only"), "read-only");
    EXPECT_EQ(UnmarkedWords("waiting for another program to finish saving /tmp/x.cfg (Esc gives up)"),
              "waiting for another program to finish saving (Esc gives up)");
    // The path put into the text has brackets of its own, and these must not end the marked part
    // early.
    EXPECT_EQ(
        UnmarkedWords(Format(Tr("%s is on a drive that cannot lock files, so it is saved without a lock: "
                                "should another program save it at the same moment, the changes of one "
                                "of them may be lost."),
                             {"/tmp/[x]/basic.cfg"})),
        "");
}

// -------------------------------------------- the language of a program

struct DesktopCase {
    const char* name;
    // An empty optional means that the variable is unset, which is not the same as set to an empty
    // text.
    std::optional<std::string> language, lcAll, lcMessages, lang;
    std::vector<std::string> arguments;
    const char* inUse;
};

class ProgramLanguageTest : public ::testing::TestWithParam<DesktopCase> { };

TEST_P(ProgramLanguageTest, FollowsTheCommandLineThenTheDesktop)
{
    const DesktopCase& c = GetParam();
    // All four are set or removed in each case, else the desktop of whoever runs the tests would
    // decide the result.
    const ScopedEnvironment language("LANGUAGE", c.language), lcAll("LC_ALL", c.lcAll),
        lcMessages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
    UseProgramLanguage(c.arguments);
    EXPECT_EQ(LanguageInUse(), c.inUse);
    UseLanguage("");
}

// The values stand in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, then the arguments. In
// "sv:es:de" sv has no catalogue, so es is taken; in "en:de" English counts as found and de is not
// reached. LANGUAGE has no effect when the locale is C or not set.
const std::vector<DesktopCase> kDesktopCases = {
    {"NothingSet", {}, {}, {}, {}, {}, ""},
    {"LanguageOption", {}, {}, {}, {}, {"--language", "pl"}, "pl"},
    {"LanguageOptionWithEquals", {}, {}, {}, {}, {"Quiver", "--language=ru"}, "ru"},
    {"LanguageOptionWithoutCatalogue", {}, {}, {}, {}, {"--language", "sv"}, ""},
    {"EnglishOption", {}, {}, {}, {}, {"--language", "en"}, ""},
#ifndef _WIN32
    {"Lang", {}, {}, {}, "de_DE.UTF-8", {}, "de"},
    {"LangC", {}, {}, {}, "C.UTF-8", {}, ""},
    {"LcMessagesBeforeLang", {}, {}, "fr_FR.UTF-8", "de_DE.UTF-8", {}, "fr"},
    {"LcAllBeforeBoth", {}, "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", {}, "it"},
    {"LanguageListFirstWithCatalogue", "sv:es:de", {}, {}, "de_DE.UTF-8", {}, "es"},
    {"LanguageListEnglishFirst", "en:de", {}, {}, "de_DE.UTF-8", {}, ""},
    {"LanguageIgnoredUnderC", "de", {}, {}, "C", {}, ""},
    {"LanguageIgnoredWithoutLocale", "de", {}, {}, {}, {}, ""},
    {"NoCatalogueIsEnglish", {}, {}, {}, "sv_SE.UTF-8", {}, ""},
    {"OptionBeforeDesktop", {}, {}, {}, "de_DE.UTF-8", {"--language", "es"}, "es"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLanguageTest, ::testing::ValuesIn(kDesktopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramLanguage, ALanguageOptionWithoutItsCodeIsRefused)
{
    const ProgramInfo info{"Tubeload", "Edits loadouts.", "tubeload", 1};
    // An answer means that the program prints it and ends with its status. No answer, as for the
    // complete option further down, means that the window opens.
    const std::optional<CommandLineAnswer> answer = AnswerBeforeWindow({"--language"}, info);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 2);
    EXPECT_EQ(answer->err,
              "tubeload: --language needs a language code after it, such as de.\n"
              "Usage: tubeload [--game-folder FOLDER]\n");
    EXPECT_FALSE(AnswerBeforeWindow({"--language", "de", "Quiver"}, info));
    // The short usage line names --game-folder only, so the full help is where the player finds
    // this option.
    EXPECT_NE(UsageText(info).find("\n  --language CODE "), std::string::npos);
}

TEST(ProgramLanguage, HelpAndRefusalsSpeakTheLanguageInUse)
{
    const LanguageScope polish("pl");
    const ProgramInfo info{"Tubeload", "Edits the torpedo loadouts of Silent Hunter III's submarines.",
                           "tubeload", 1};
    const std::optional<CommandLineAnswer> help = AnswerBeforeWindow({"--help"}, info);
    ASSERT_TRUE(help);
    // Only the start is compared. The program's description is looked up like any other text,
    // while its command name and the option stay as they are.
    EXPECT_EQ(help->out.rfind("Użycie: tubeload [--game-folder FOLDER]\n"
                              "Zmienia załadunek torped okrętów podwodnych w Silent Hunter III.\n\n",
                              0),
              0u)
        << help->out;
    const std::optional<CommandLineAnswer> refused = AnswerBeforeWindow({"--fast"}, info);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->err, "tubeload: nieznana opcja „--fast”\nUżycie: tubeload [--game-folder FOLDER]\n");
}

#ifndef _WIN32
// ------------------------------------- every catalogue against the template

// The English texts of a .po or .pot file (the header's empty one left out).
std::vector<std::string> MessageIds(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> ids;
    std::string line;
    std::optional<std::string> id;
    // Takes off the quotes at both ends and resolves the escapes. A backslash before any character
    // but n, r or t gives that character, so \" becomes a plain quote.
    const auto unquote = [](const std::string& quoted) {
        std::string text;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] != '\\') {
                text += quoted[i];
                continue;
            }
            const char c = quoted[++i];
            text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        }
        return text;
    };
    // A text can run over several quoted lines: msgid "" followed by "Save " and "all" gives "Save
    // all". The first line that is neither, normally its msgstr, closes it.
    while (std::getline(file, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            id = unquote(line.substr(6));
        } else if (id && line.rfind("\"", 0) == 0) {
            *id += unquote(line);
        } else if (id) {
            if (!id->empty())
                ids.push_back(*id);
            // Without this the quoted lines that continue a msgstr would be added to the English
            // text.
            id.reset();
        }
    }
    return ids;
}

// What a translation must keep of its English text: each placeholder,
// how many access-key marks, and line breaks at its ends.
struct Shape {
    // A multiset, so that a placeholder used twice in English must be used twice in the
    // translation.
    std::multiset<std::string> placeholders;
    // Counted only, since a translation may put its access key on another letter.
    int accessKeys = 0;
    bool leadingBreak = false;
    bool trailingBreak = false;
    friend bool operator==(const Shape&, const Shape&) = default;
};

Shape ShapeOf(std::string_view text)
{
    Shape shape;
    // Gives each unnumbered %s the number it stands for, so "%s of %s" and a reordered "%2$s of
    // %1$s" both yield 1 and 2 and count as equal.
    std::size_t next = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An & before a space or at the end is an ordinary character: "&Save" has one access key,
        // "Save & quit" none.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != ' ')
            ++shape.accessKeys;
        if (text[i] != '%' || i + 1 >= text.size())
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        std::string number = std::string(text.substr(i + 1, end - i - 1));
        if (end < text.size() && text[end] == '$')
            ++end;
        else
            number = std::to_string(next);
        if (end < text.size() && text[end] == 's') {
            shape.placeholders.insert(number);
            ++next;
        }
        // Goes on behind the whole placeholder. For "%%" this is the second percent sign, which
        // would otherwise be read as the start of a new one.
        i = end;
    }
    // front() and back() must not be called on an empty text.
    shape.leadingBreak = !text.empty() && text.front() == '\n';
    shape.trailingBreak = !text.empty() && text.back() == '\n';
    return shape;
}

class CatalogueTest : public ::testing::TestWithParam<std::string> { };

TEST_P(CatalogueTest, TranslatesEveryTextOfTheTemplateKeepingItsShape)
{
    const std::vector<std::string> english = MessageIds(SH3_SOURCE_DIR "/po/sh3tools.pot");
    // A template that could not be read gives an empty list, and the loop below would then pass
    // without checking a single text.
    ASSERT_GT(english.size(), 50u);
    const LanguageScope language(GetParam());
    for (const std::string& text : english) {
        const std::string_view translation = Tr(text);
        EXPECT_EQ(ShapeOf(translation), ShapeOf(text)) << text << "\n" << translation;
    }
    // The scope fails the test for each text the catalogue lacks.
}

TEST_P(CatalogueTest, HoldsNoTextTheTemplateDoesNot)
{
    const std::vector<std::string> english = MessageIds(SH3_SOURCE_DIR "/po/sh3tools.pot");
    const std::set<std::string> known(english.begin(), english.end());
    // The other direction of the test above: a text changed or dropped in the template must not
    // live on in a translation.
    for (const std::string& text : MessageIds(SH3_SOURCE_DIR "/po/" + GetParam() + ".po"))
        EXPECT_TRUE(known.count(text)) << "not in the template: " << text;
}

// The pseudo-language is left out, since its texts are made from the English ones by PseudoText.
std::vector<std::string> Translations()
{
    std::vector<std::string> codes;
    for (const std::string& code : CataloguedLanguages())
        if (code != kPseudoLanguage)
            codes.push_back(code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueTest, ::testing::ValuesIn(Translations()),
                         [](const auto& info) { return info.param; });

TEST(Catalogues, AreTheSixLanguagesAndThePseudoLanguage)
{
    const std::vector<std::string> codes = CataloguedLanguages();
    // Compared as sets, so the order does not matter. A language added or lost must be entered
    // here, else the tests above would just run for more or fewer of them without notice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()),
              (std::set<std::string>{"de", "es", "fr", "it", "pl", "qps", "ru"}));
}
#endif

}  // namespace
}  // namespace sh3
