// The small text helpers every part of the core shares: letter case,
// trimming, UTF-8 decoding and the folder of a path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/core/host/folder_of.h"
#include "shared/core/text/decode_utf8.h"
#include "shared/core/text/letter_case.h"
#include "shared/core/text/trim.h"
#include "shared/core/text/utf16.h"
#include "shared/core/window/caption_name.h"
#include "shared/core/window/contrast_ratio.h"

namespace sh3 {
namespace {

// Checks the text, path, caption and colour helpers from tables: each test lists inputs beside the
// expected results, and one loop runs the helper over the rows. The tests share no state and can
// run in any order, so a new case is usually just a new row. The EXPECT macros carry on after a
// failure, so a trace or a streamed message tells which row failed. Text beyond ASCII is spelled
// in escapes, which keeps the tested bytes independent of the encoding of the source.
TEST(LetterCaseTest, AsciiFoldsOnlyAsciiLetters)
{
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // '@' (0x40) and '`' (0x60) are 0x20 apart, just as 'A' and 'a' are, so folding by that bit
    // without a range check would wrongly make them equal. The same distance lies between 0xC4 and
    // 0xE4.
    const Case cases[] = {
        {"Time Compression", "TIME COMPRESSION", true},
        {"basic.cfg", "Basic.CFG", true},
        {"[@]", "[`]", false},            // neighbours of 'A' and 'a'
        {"\xC4rger", "\xE4rger", false},  // Windows-1252 letters are not folded
        {"key", "key ", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal);
        // Comparing and lowercasing are separate helpers and must agree on every row.
        EXPECT_EQ(AsciiLowercase(c.a) == AsciiLowercase(c.b), c.equal);
    }
    EXPECT_EQ(AsciiLowercase("SH3.EXE Zoom_9"), "sh3.exe zoom_9");
}

TEST(LetterCaseTest, StartsWithIgnoringAsciiCase)
{
    struct Case {
        std::string_view text, prefix;
        bool starts;
    };
    // "Software" is one character shorter than its prefix, so a text that ends too early is no
    // match. An empty prefix matches, but an empty text matches no prefix that has characters.
    const Case cases[] = {
        {"SOFTWARE\\Ubisoft", "software\\", true},
        {"Software", "software\\", false},
        {"%UserProfile%\\Docs", "%USERPROFILE%", true},
        {"%HOMEDRIVE%", "%USERPROFILE%", false},
        {"abc", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWithIgnoringAsciiCase(c.text, c.prefix), c.starts) << c.text << " / " << c.prefix;
}

TEST(LetterCaseTest, Latin1FoldingOfRegistryNames)
{
    // The pairs sit at the edges of the folded ranges. 0xC0 to 0xDE move up by 0x20, except the
    // multiplication sign 0xD7 in their midst; 0xDF is already a small letter, and 0x100 is a
    // capital but lies beyond Latin-1.
    const std::vector<std::pair<char16_t, char16_t>> cases = {
        {u'A', u'a'}, {u'Z', u'z'}, {u'a', u'a'}, {u'@', u'@'}, {u'[', u'['},
        {0xC0, 0xE0}, {0xDE, 0xFE}, {0xD7, 0xD7}, {0xDF, 0xDF}, {0x100, 0x100},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FoldLatin1Case(in), out) << static_cast<int>(in);
}

TEST(LetterCaseTest, FileNamesMatchInLatinGreekAndCyrillic)
{
    struct Case {
        const char* label;
        std::string_view a, b;
        bool equal;
    };
    // Folding has to work on code points, not bytes: the capital Р is D0 A0 and the small one D1
    // 80, so even the lead byte changes. Nor is the distance constant: Ί to ί is 0x25, Ό to ό is
    // 0x40 and Ё to ё is 0x50. Bad bytes match only themselves. The literals are split before 'd'
    // because a hex escape would swallow it as another digit.
    const Case cases[] = {
        {"Ascii", "SH3.EXE", "sh3.exe", true},
        {"Latin1", "\xC3\x84RGER", "\xC3\xA4rger", true},  // Ä / ä
        {"LatinExtended",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         true},  // Łódź
        {"Greek", "\xCE\xA0\xCE\x91\xCE\x99\xCE\x9D\xCE\x99\xCE\x94\xCE\x99\xCE\x91",
         "\xCF\x80\xCE\xB1\xCE\xB9\xCE\xBD\xCE\xB9\xCE\xB4\xCE\xB9\xCE\xB1", true},  // ΠΑΙΝΙΔΙΑ
        {"Cyrillic", "\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB", "\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B", true},  // ИГРЫ
        {"GreekTonos", "\xCE\x8A\xCE\x8C", "\xCE\xAF\xCF\x8C", true},  // ΊΌ / ίό
        {"CyrillicIo", "\xD0\x81", "\xD1\x91", true},                  // Ё / ё
        {"ChineseAsIs", "\xE6\xB8\xB8\xE6\x88\x8F", "\xE6\xB8\xB8\xE6\x88\x8F", true},
        {"DifferentLetters", "\xD0\x98", "\xD0\xB9", false},  // И / й
        {"Longer", "sh3.exe", "sh3.exe~", false},
        {"SameBadBytes", "a\xFF", "A\xFF", true},
        {"DifferentBadBytes", "a\xFE", "a\xFF", false},
        {"BadByteAgainstLetter", "\xC3", "\xC3\xA4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EqualFileNames(c.a, c.b), c.equal);
        // Swapping the names must not change the answer, which matters most where one is longer or
        // ends in a cut sequence.
        EXPECT_EQ(EqualFileNames(c.b, c.a), c.equal);
    }
}

TEST(TrimTest, TakesOffOnlyTheGivenCharacters)
{
    struct Case {
        std::string_view text, chars, start, end, both;
    };
    // kBlanks covers the space and the tab but no line breaks, so "\r\n value \v" stays whole:
    // '\r' and '\v' stop the trimming at once. Blanks inside the text are kept, as around the '='
    // in the first row.
    const Case cases[] = {
        {" \tkey = value\t ", kBlanks, "key = value\t ", " \tkey = value", "key = value"},
        {"\r\n value \v", kBlanks, "\r\n value \v", "\r\n value \v", "\r\n value \v"},
        {"\r\n value \v", kWhiteSpace, "value \v", "\r\n value", "value"},
        {"  C:\\Games\\ ", " ", "C:\\Games\\ ", "  C:\\Games\\", "C:\\Games\\"},
        {"\tX", " ", "\tX", "\tX", "\tX"},
        {"   ", kBlanks, "", "", ""},
        {"", kBlanks, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TrimStart(c.text, c.chars), c.start);
        EXPECT_EQ(TrimEnd(c.text, c.chars), c.end);
        EXPECT_EQ(Trim(c.text, c.chars), c.both);
    }
}

TEST(DecodeUtf8Test, StepsOverEachSequenceOrOneBadByte)
{
    struct Case {
        const char* label;
        std::string_view bytes;
        std::vector<std::optional<char32_t>> points;
    };
    // A bad sequence costs one byte, not its whole intended length. In "\xC3x" only C3 is lost and
    // 'x' is still read; in "a\xE2\x82" the lead byte fails first and then its leftover
    // continuation byte, giving two empty results.
    const Case cases[] = {
        {"Ascii", "a=", {U'a', U'='}},
        {"TwoBytes", "\xC3\xB6", {U'\u00F6'}},
        {"ThreeBytes", "\xE2\x82\xAC!", {U'\u20AC', U'!'}},
        {"FourBytes", "\xF0\x9F\x9A\xA2", {U'\U0001F6A2'}},
        {"LoneContinuation", "\x80x", {std::nullopt, U'x'}},
        {"BadLead", "\xF8x", {std::nullopt, U'x'}},
        {"BrokenSequence", "\xC3x", {std::nullopt, U'x'}},
        {"CutShort", "a\xE2\x82", {U'a', std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::optional<char32_t>> points;
        // No increment here: DecodeUtf8At moves i past what it read. It must advance on bad bytes
        // too, or this loop would never end.
        for (std::size_t i = 0; i < c.bytes.size();)
            points.push_back(DecodeUtf8At(c.bytes, i));
        EXPECT_EQ(points, c.points);
    }
}

TEST(Utf16Test, RoundTripsEveryPlaneAndReplacesWhatCannotBeEncoded)
{
    struct Case {
        const char* label;
        std::string utf8;
        std::u16string utf16;
        std::string back;  // UTF-8 again, after the trip through UTF-16
    };
    // The trip is not lossless for bad input: FF becomes U+FFFD, which returns as EF BF BD, hence
    // the separate column for the way back. ED A0 80 spells the surrogate U+D800 and yields one
    // replacement for all three bytes.
    const Case cases[] = {
        {"Ascii", "C:\\SH3", u"C:\\SH3", "C:\\SH3"},
        {"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", u"\u0418\u0433\u0440\u044B",
         "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"},
        {"Chinese", "\xE6\xB8\xB8\xE6\x88\x8F", u"\u6E38\u620F", "\xE6\xB8\xB8\xE6\x88\x8F"},
        {"SurrogatePair", "\xF0\x9F\x9A\xA2", u"\U0001F6A2", "\xF0\x9F\x9A\xA2"},
        {"BadByte",
         "a\xFF"
         "b",
         u"a\uFFFDb",
         "a\xEF\xBF\xBD"
         "b"},
        {"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.back);
    }
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', char16_t{0xD800}}), "x\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t{0xDC00}, u'y'}), "\xEF\xBF\xBDy");
}

TEST(FolderOfTest, EverythingBeforeTheLastSeparator)
{
    struct Case {
        std::string_view path, folder;
    };
    // A file in the root keeps the slash as its folder, and a bare name gives "." rather than an
    // empty path. Windows accepts both separators, even mixed; elsewhere a backslash is part of
    // the file name.
    const std::vector<Case> cases = {
        {"/home/player/SH3/data/Cfg/basic.cfg", "/home/player/SH3/data/Cfg"},
        {"/basic.cfg", "/"},
        {"basic.cfg", "."},
        {"relative/basic.cfg", "relative"},
#ifdef _WIN32
        {"C:\\SH3\\data\\Cfg\\basic.cfg", "C:\\SH3\\data\\Cfg"},
        {"C:\\SH3/data\\main.cfg", "C:\\SH3/data"},
#else
        {"/home/player/back\\slash.cfg", "/home/player"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(CaptionNameTest, WithoutTheAccessKeyMarkAndTheColon)
{
    struct Case {
        const char* caption;
        const char* name;
    };
    // A single '&' goes, a doubled one leaves one, and one with nothing after it stays. "Salt &&
    // Pepper:" thus loses one '&' and its closing colon.
    const Case cases[] = {{"&Save", "Save"},
                          {"Save to &ALL years", "Save to ALL years"},
                          {"Fore Extern 10:", "Fore Extern 10"},
                          {"Salt && Pepper:", "Salt & Pepper"},
                          {"Zoom Levels", "Zoom Levels"},
                          {"Trailing &", "Trailing &"}};
    for (const Case& c : cases)
        EXPECT_EQ(CaptionName(c.caption), c.name) << c.caption;
}

// The figures of the guidelines' own examples.
TEST(ContrastRatioTest, FromOneForTheSameColourToTwentyOneForBlackOnWhite)
{
    struct Case {
        RgbColour a;
        RgbColour b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white
    // give 1.05 / 0.05 = 21 in either order.
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},       {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // #777 on white: just too faint
        {{118, 118, 118}, {255, 255, 255}, 4.54}, {{141, 154, 156}, {141, 154, 156}, 1.0},
        {{255, 255, 255}, {141, 154, 156}, 2.90},  // white on Tubeload's grey-green
        {{0, 0, 0}, {141, 154, 156}, 7.23},
    };
    // The expected ratios are rounded to two decimals, so the tolerance is 0.01, still fine enough
    // to tell 4.48 from 4.54.
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01)
            << int(c.a.red) << "," << int(c.a.green) << "," << int(c.a.blue) << " on " << int(c.b.red);
}

}  // namespace
}  // namespace sh3
