// The registry reader on a Wine host: values read from the registry files
// of a Wine prefix made in a temporary folder, and the game locator on top.
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/game_finding/registry.h"
#include "shared/core/host/failure_report.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/text/cp1252.h"
#include "shared/testing/describe_registry_value.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

using testing::Describe;
using testing::RecordingToolkit;
using testing::ScopedEnvironment;
using testing::TempFolder;

constexpr const char* kGameKey = "SOFTWARE\\Ubisoft\\Silent Hunter III";
const RegistryValue kDefault = std::string("<default>");

std::string SampleSystemReg()
{
    std::ifstream in(std::string(SH3_TEST_DATA) + "/sample-system.reg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Wine prefix in a temporary folder, made the one in use for the test.
class WinePrefixTest : public ::testing::Test {
protected:
    // A registry file's text: the signature line, then `body`.
    static std::string RegFile(const std::string& body)
    {
        return "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n" + body;
    }
    RegistryValue ReadGameValue(const std::string& name) const
    {
        return RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, name, kDefault);
    }

    TempFolder prefix;
    ScopedEnvironment winePrefix{"WINEPREFIX", sh3::testing::Utf8Of(prefix.Host(""))};
};

// ---------------------------------------------------------------------------
// Every kind of value in a registry file written by Wine itself.

struct SampleCase {
    const char* label;
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.label; }
    std::string valueName;
    RegistryValue expected;
};

class SampleValueTest : public WinePrefixTest, public ::testing::WithParamInterface<SampleCase> { };

TEST_P(SampleValueTest, ReadsAsTheGameSeesIt)
{
    const std::string sample = SampleSystemReg();
    ASSERT_FALSE(sample.empty());
    prefix.Write("system.reg", sample);
    EXPECT_EQ(Describe(ReadGameValue(GetParam().valueName)), Describe(GetParam().expected));
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::string CountingBytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    SampleFile, SampleValueTest,
    ::testing::Values(
        // The 32-bit view (Wow6432Node) wins over the 64-bit one in a win64 prefix.
        SampleCase{"InstalledPath", "InstalledPath", std::string("C:\\Games\\SH3\\")},
        SampleCase{"NameIgnoresCase", "iNSTALLEDpATH", std::string("C:\\Games\\SH3\\")},
        SampleCase{"UnnamedValue", "", std::string("default value")},
        SampleCase{"Dword", "Dword1", std::int32_t{0x12345678}},
        SampleCase{"DwordSmall", "DwordDec", std::int32_t{42}},
        SampleCase{"Binary", "Bin1", Cp1252ToUtf8(Bytes({0x01, 0x02, 0xab, 0xcd, 0xef, 0x00, 0xff}))},
        SampleCase{"BinaryEmpty", "BinEmpty", std::string()},
        SampleCase{"BinaryOverThreeLines", "BinLong", CountingBytes(64)},
        SampleCase{"EmptyText", "EmptySz", std::string()},
        SampleCase{"OnlyNul", "RawSzOnlyNul", std::string()},
        SampleCase{"EmbeddedNulEndsText", "RawSzEmbeddedNul", std::string("C:\\A")},
        SampleCase{"DoubleNul", "RawSzDoubleNul", std::string("A")},
        SampleCase{"HexEscapeTakesAtMostFourDigits", "Hexdigitafter",
                   std::string("\xC3\xA4"
                               "b \xC3\xA4"
                               "1 \xC3\xA4"
                               "g \xC3\xA4")},
        SampleCase{"Latin1Letter", "RawSzLatin",
                   std::string("C:\\Spiele\\T\xC3\xA4"
                               "st\\")},
        SampleCase{"ControlEscapes", "Ctrl", std::string("tab\there\tX1\x01Y\x1b[")},
        SampleCase{"OctalTakesAtMostThreeDigits", "RawCtl",
                   std::string("a\x01"
                               "7\x02x\x7f\xC2\x80"
                               "F")},
        SampleCase{"SurrogatePairIsOneCharacter", "NonBmp", std::string("\xF0\x9F\x98\x80x")},
        SampleCase{"QuotesAndBrackets", "Quote", std::string("say \"hi\" [x] ;not a comment")},
        // Escaped quote, backslash and non-ASCII letters in the name, matched in
        // another case; the text keeps a Greek capital omega and a euro sign.
        SampleCase{"EscapedNameOtherCase", "WEIRD\"N\xC3\x84ME\\X",
                   std::string("C:\\Spiele\\T\xC3\xA4\"st\\\xCE\xA9\xE2\x82\xAC\\")},
        SampleCase{"HexTextOddLengthDropsLastByte", "RawSzOdd", std::string("C:")},
        SampleCase{"HexTextWithoutNul", "RawSzNoTerm", std::string("C:\\G")},
        SampleCase{"HexTextEmpty", "RawSzZeroLen", std::string()},
        SampleCase{"ExpandTextGivesDefault", "Expand1", kDefault},
        SampleCase{"ExpandHexGivesDefault", "RawExpandNoTerm", kDefault},
        SampleCase{"MultiTextGivesDefault", "Multi", kDefault},
        SampleCase{"QwordGivesDefault", "Qword", kDefault},
        SampleCase{"NoneGivesDefault", "NoneVal", kDefault},
        SampleCase{"ThreeByteDwordGivesDefault", "RawDword3", kDefault},
        SampleCase{"MissingValueGivesDefault", "NoSuchValue", kDefault}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Which copy of the game's key is read, and how sections combine.

struct KeyCase {
    const char* label;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }
    std::string body;  // everything after the signature
    RegistryValue expected;
};

class GameKeyTest : public WinePrefixTest, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(GameKeyTest, FindsInstalledPath)
{
    prefix.Write("system.reg", RegFile(GetParam().body));
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Views, GameKeyTest,
    ::testing::Values(
        KeyCase{"Win64FallsBackToThe64BitView",
                "#arch=win64\n\n[Software\\\\Ubisoft\\\\Silent Hunter III] 1\n"
                "\"InstalledPath\"=\"C:\\\\G64\\\\\"\n",
                std::string("C:\\G64\\")},
        KeyCase{
            "Win64Present32BitKeyWithoutTheValueIsFinal",
            "#arch=win64\n\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\n\"Other\"=\"x\"\n\n"
            "[Software\\\\Ubisoft\\\\Silent Hunter III] 1\n\"InstalledPath\"=\"C:\\\\G64\\\\\"\n",
            kDefault},
        KeyCase{
            "Win32ReadsTheKeyItself",
            "#arch=win32\n\n[Software\\\\Ubisoft\\\\Silent Hunter III] 1\n\"InstalledPath\"=\"C:\\\\G32\\\\\"\n"
            "\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\n\"InstalledPath\"=\"C:\\\\Wow\\\\\"\n",
            std::string("C:\\G32\\")},
        KeyCase{
            "NoArchLineIs32Bit",
            "[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\n\"InstalledPath\"=\"C:\\\\Wow\\\\\"\n"
            "[Software\\\\Ubisoft\\\\Silent Hunter III] 1\n\"InstalledPath\"=\"C:\\\\G32\\\\\"\n",
            std::string("C:\\G32\\")},
        KeyCase{"Win32FallsBackToWow6432Node",
                "#arch=win32\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\n"
                "\"InstalledPath\"=\"C:\\\\Wow\\\\\"\n",
                std::string("C:\\Wow\\")},
        KeyCase{"KeyNamesIgnoreCase",
                "#arch=win64\n[software\\\\WOW6432NODE\\\\ubisoft\\\\SILENT hunter iii]\n"
                "\"installedpath\"=\"C:\\\\Case\\\\\"\n",
                std::string("C:\\Case\\")},
        KeyCase{"SpacesAroundEqualsAndCrLf",
                "#arch=win64\r\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\r\n"
                "  \"InstalledPath\" \t=  \"C:\\\\Crlf\\\\\"\r\n",
                std::string("C:\\Crlf\\")},
        KeyCase{
            "SectionsMergeAndTheLastValueWins",
            "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1\n"
            "\"InstalledPath\"=\"C:\\\\First\\\\\"\n\n[Software\\\\Other]\n\"InstalledPath\"=\"C:\\\\Other\\\\\"\n"
            "\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 2\n"
            "\"InstalledPath\"=\"C:\\\\Second\\\\\"\n",
            std::string("C:\\Second\\")},
        KeyCase{"StrTagIsText",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n"
                "\"InstalledPath\"=str:\"C:\\\\Str\\\\\"\n",
                std::string("C:\\Str\\")},
        KeyCase{"HexTextContinuedWithCrLf",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n"
                "\"InstalledPath\"=hex(1):43,00,3a,00,\\\r\n  5c,00,\\\r\n  47,00,00,00\r\n",
                std::string("C:\\G")},
        KeyCase{"SubkeySectionAloneDoesNotHoldTheValue",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III\\\\Sub]\n"
                "\"InstalledPath\"=\"C:\\\\Sub\\\\\"\n",
                kDefault},
        // Raw bytes are read as UTF-8 (hand-edited files); invalid ones are dropped.
        KeyCase{"RawUtf8Text",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n"
                "\"InstalledPath\"=\"C:\\\\Spiele\\\\T\xc3\xa4st\\\\\"\n",
                std::string("C:\\Spiele\\T\xC3\xA4"
                            "st\\")},
        KeyCase{"InvalidUtf8Dropped",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n"
                "\"Installed\xff\xfePath\"=\"C:\\\\G\xc3\"\n",
                std::string("C:\\G")},
        // Wine keeps a malformed value as an empty REG_NONE, replacing an earlier one.
        KeyCase{"MalformedLaterValueReplacesTheEarlier",
                "#arch=win64\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n"
                "\"InstalledPath\"=\"C:\\\\Good\\\\\"\n\"InstalledPath\"=\"C:\\\\Cut\n",
                kDefault}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Whatever the prefix holds, the reader answers the default and never fails.

struct BrokenCase {
    const char* label;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }
    std::string systemReg;
};

class BrokenFileTest : public WinePrefixTest, public ::testing::WithParamInterface<BrokenCase> { };

TEST_P(BrokenFileTest, GivesTheDefault)
{
    int failures = 0;
    const FailureReporter old =
        SetFailureReporter([&](const std::string&, const std::string&) { ++failures; });
    prefix.Write("system.reg", GetParam().systemReg);
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(kDefault));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "InstalledPath")),
              "no value");
    EXPECT_EQ(failures, 0);
    SetFailureReporter(old);
}

std::string Garbage()
{
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

const std::string kKeyLine = "[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III]\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"Empty", ""}, BrokenCase{"OnlySignature", "WINE REGISTRY Version 2"},
        BrokenCase{"NoSignature", kKeyLine + "\"InstalledPath\"=\"C:\\\\Games\\\\SH3\\\\\"\n"},
        BrokenCase{"OtherVersion",
                   "WINE REGISTRY Version 1\n" + kKeyLine + "\"InstalledPath\"=\"C:\\\\G\\\\\"\n"},
        BrokenCase{"RandomBytes", Garbage()},
        BrokenCase{"SignatureThenRandomBytes", "WINE REGISTRY Version 2\n" + kKeyLine + Garbage()},
        BrokenCase{"CutInsideTheKeyLine", "WINE REGISTRY Version 2\n[Software\\\\Wow6432Node\\\\Ubi"},
        BrokenCase{"KeyLineWithoutBracket",
                   "WINE REGISTRY Version 2\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III\n"
                   "\"InstalledPath\"=\"C:\\\\G\\\\\"\n"},
        BrokenCase{"CutInsideTheValue",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=\"C:\\\\Ga"},
        BrokenCase{"CutAfterABackslash", "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=\"C:\\"},
        BrokenCase{"CutInsideTheName", "WINE REGISTRY Version 2\n" + kKeyLine + "\"Installed"},
        BrokenCase{"CutAfterAContinuation",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=hex(1):43,00,\\\n"},
        BrokenCase{"HexValueTooLarge",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=hex(1):143,00\n"},
        BrokenCase{"UnknownTag",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=str(1):\"C:\\\\G\\\\\"\n"},
        BrokenCase{"DwordWithoutDigits",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"InstalledPath\"=dword:\n"},
        BrokenCase{"VeryLongLine",
                   "WINE REGISTRY Version 2\n" + kKeyLine + "\"Other\"=\"" + std::string(3'000'000, 'x') +
                       "\"\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WinePrefixTest, MissingPrefixFileKeyOrValueGivesTheDefault)
{
    // No system.reg in the prefix yet.
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(kDefault));
    // A folder where the file should be cannot be read.
    prefix.MakeFolder("system.reg");
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(kDefault));
    std::filesystem::remove(prefix.Host("system.reg"));

    prefix.Write("system.reg", SampleSystemReg());
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Ubisoft\\Silent Hunter IV",
                                           "InstalledPath", kDefault)),
              Describe(kDefault));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "Installed", kDefault)),
              Describe(kDefault));
    // Roots the prefix keeps in no file of its own.
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::ClassesRoot, kGameKey, "InstalledPath", kDefault)),
              Describe(kDefault));

    // A prefix folder that does not exist.
    ScopedEnvironment gone("WINEPREFIX", sh3::testing::Utf8Of(prefix.Host("missing")));
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(kDefault));
}

TEST_F(WinePrefixTest, KeyNamesWithEscapesAndKeysOutsideSoftware)
{
    prefix.Write("system.reg", SampleSystemReg());
    // Escaped brackets and a non-ASCII letter in the key's name, asked for in another case.
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine,
                                           "software\\ubisoft\\WEIRD [KEY] \xC3\x84\\sub", "x", kDefault)),
              Describe(std::string("y")));
    // Keys outside Software are the same in both views.
    EXPECT_EQ(
        Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine,
                                     "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP", kDefault)),
        Describe(std::string("1252")));
}

TEST_F(WinePrefixTest, WithoutWinePrefixTheHomePrefixIsRead)
{
    TempFolder home;
    home.Write(".wine/system.reg", SampleSystemReg());
    ScopedEnvironment noPrefix("WINEPREFIX", std::nullopt);
    ScopedEnvironment homeVar("HOME", sh3::testing::Utf8Of(home.Host("")));
    EXPECT_EQ(Describe(ReadGameValue("InstalledPath")), Describe(std::string("C:\\Games\\SH3\\")));
}

TEST_F(WinePrefixTest, CurrentUserIsReadFromUserReg)
{
    prefix.Write("system.reg", SampleSystemReg());
    prefix.Write("user.reg",
                 RegFile("#arch=win64\n[Software\\\\Ubisoft\\\\Silent Hunter III]\n"
                         "\"Player\"=\"Kretschmer\"\n"));
    // The user's Software key is shared by both views.
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::CurrentUser, kGameKey, "Player", kDefault)),
              Describe(std::string("Kretschmer")));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::CurrentUser, kGameKey, "InstalledPath", kDefault)),
              Describe(kDefault));
}

TEST_F(WinePrefixTest, ReadingLeavesTheFileUntouched)
{
    const std::string sample = SampleSystemReg();
    prefix.Write("system.reg", sample);
    const auto before = std::filesystem::last_write_time(prefix.Host("system.reg"));
    ReadGameValue("InstalledPath");
    EXPECT_EQ(prefix.Read("system.reg"), sample);
    EXPECT_EQ(std::filesystem::last_write_time(prefix.Host("system.reg")), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prefix.Host("")),
                            std::filesystem::directory_iterator()),
              1);
}

// ---------------------------------------------------------------------------
// The game locator with the installation named by the prefix's registry.

const std::vector<std::string> kHelmtuneFiles = {"data\\Cfg\\main.cfg", "data\\Menu\\cfg\\maps.cfg",
                                                 "data\\Roster\\English.cfg", "data\\Roster\\German.cfg"};

// drive_c/Игры/Παιχνίδια/游戏/SH3/
const std::string kUnicodeGame =
    "drive_c/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1/\xE6\xB8\xB8\xE6\x88\x8F/SH3/";

struct LocatorCase {
    const char* label;
    friend void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.label; }
    std::string valueLine;  // the InstalledPath line, "" for none
    std::string expectedFolder;
    std::string expectedText;  // the message when nothing is found
};

class PrefixLocatorTest : public WinePrefixTest, public ::testing::WithParamInterface<LocatorCase> {
protected:
    void SetUp() override
    {
        // The game, spelt in other letter cases than the registry's value.
        prefix.Write("drive_c/GAMES/sh3/SH3.EXE", "");
        for (const auto& f : kHelmtuneFiles)
            prefix.Write("drive_c/GAMES/sh3/" + f, "");
        prefix.Write("drive_c/GAMES/sh3/data/Cfg/main.cfg", "[TIME COMPRESSION]\nTC0=1\n");
        prefix.Write("drive_c/OTHER/readme.txt", "");
        // A game in folders named in Cyrillic, Greek and Chinese.
        for (const auto& f : kHelmtuneFiles)
            prefix.Write(kUnicodeGame + f, "");
        prefix.Write(kUnicodeGame + "sh3.exe", "");
        prefix.Write(kUnicodeGame + "data/Cfg/main.cfg", "[TIME COMPRESSION]\nTC0=1\n");
        prefix.MakeFolder("dosdevices");
        std::filesystem::create_directory_symlink("../drive_c", prefix.Host("dosdevices/c:"));
        // The program's own folder holds no game; the working folder does.
        testing::OverrideAppFolder(appFolder.Logical());
        workFolder.Write("SH3.EXE", "");
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldWorkFolder = cwd;
        ASSERT_EQ(chdir(workFolder.Host("").c_str()), 0);
    }
    void TearDown() override
    {
        testing::OverrideAppFolder("");
        EXPECT_EQ(chdir(oldWorkFolder.c_str()), 0);
    }

    TempFolder appFolder;
    TempFolder workFolder;
    std::string oldWorkFolder;
    // No launcher and no remembered choice to find the game through.
    TempFolder home;
    ScopedEnvironment homeVar{"HOME", sh3::testing::Utf8Of(home.Host(""))};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", std::nullopt};
};

// Nothing found: an installed Linux command cannot be put beside the game,
// so the offer to choose the folder (or name it on the command line) is
// the advice.
const std::string kM2 = "Silent Hunter III folder not found.";

TEST_P(PrefixLocatorTest, FindsTheGameOrSaysWhy)
{
    std::string body =
        "#arch=win64\n\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Silent Hunter III] 1797188675\n";
    if (!GetParam().valueLine.empty())
        body += GetParam().valueLine + "\n";
    prefix.Write("system.reg", RegFile(body));

    RecordingToolkit toolkit;
    const std::string folder = LocateGameFolder(toolkit, kHelmtuneFiles);
    EXPECT_EQ(folder, GetParam().expectedFolder);
    if (GetParam().expectedText.empty()) {
        EXPECT_TRUE(toolkit.messages.empty());
        EXPECT_FALSE(toolkit.ended);
        EXPECT_EQ(ReadINI(folder + "data\\Cfg\\main.cfg", "TIME COMPRESSION", "TC0"), "1");
    } else {
        // The message word for word, then where the game was looked for
        // and the offer to choose the folder, which the player declines.
        ASSERT_EQ(toolkit.messages.size(), 1u);
        const std::string& text = toolkit.messages[0].text;
        EXPECT_EQ(toolkit.messages[0].title, "SH3 Folder not found");
        EXPECT_EQ(text.substr(0, text.find("\n\n")), GetParam().expectedText);
        EXPECT_NE(text.find("\n" + sh3::testing::Utf8Of(prefix.Host("system.reg")) + "\n"), std::string::npos)
            << text;
        // The installed program's own folder is no place for a game.
        EXPECT_EQ(text.find(sh3::testing::Utf8Of(appFolder.Host(""))), std::string::npos) << text;
        // Nothing found is an ordinary first start; a registry entry that
        // names the wrong folder is an error. The offer to choose is made
        // once.
        EXPECT_EQ(toolkit.messages[0].icon,
                  GetParam().expectedText == kM2 ? MsgIcon::Information : MsgIcon::Stop);
        EXPECT_EQ(text.substr(text.rfind("\n\n") + 2),
                  "Press OK to choose the game folder (the folder that holds SH3.EXE) yourself, or Cancel to "
                  "end.  Or start me with --game-folder FOLDER.");
        EXPECT_EQ(text.find("hoose"), text.rfind("hoose")) << text;
        EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::OkDefaultCancel);
        EXPECT_EQ(toolkit.folderRequests.size(), 1u);
        // Without a launcher library, the chooser opens in the home folder.
        std::string homeFolder = sh3::testing::Utf8Of(home.Host(""));
        while (homeFolder.size() > 1 && homeFolder.back() == '/')
            homeFolder.pop_back();
        EXPECT_EQ(toolkit.folderStarts, std::vector<std::string>{homeFolder});
        EXPECT_TRUE(toolkit.ended);
        EXPECT_EQ(toolkit.exitStatus, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Registry, PrefixLocatorTest,
    ::testing::Values(
        LocatorCase{"Found", "\"InstalledPath\"=\"C:\\\\Games\\\\SH3\\\\\"", "C:\\Games\\SH3\\", ""},
        // A value without its trailing backslash still names the game.
        LocatorCase{"FoundWithoutTrailingBackslash", "\"InstalledPath\"=\"C:\\\\Games\\\\SH3\"",
                    "C:\\Games\\SH3\\", ""},
        // Wine escapes every character beyond ASCII; the folders are
        // matched in another letter case, as Windows does.
        LocatorCase{
            "FolderNamesInOtherScriptsAndCase",
            "\"InstalledPath\"=\"C:\\\\\\x418\\x413\\x420\\x42b\\\\\\x3a0\\x391\\x399\\x3a7\\x39d\\x38a\\x394\\x399\\x391\\\\\\x6e38\\x620f\\\\SH3\\\\\"",
            "C:\\\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB\\\xCE\xA0\xCE\x91\xCE\x99\xCE\xA7\xCE\x9D\xCE\x8A\xCE\x94\xCE\x99\xCE\x91\\\xE6\xB8\xB8\xE6\x88\x8F\\SH3\\",
            ""},
        // A file written by hand may hold the text as UTF-8.
        LocatorCase{
            "FolderNamesInOtherScriptsAsUtf8",
            "\"InstalledPath\"=\"C:\\\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\\\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1\\\\\xE6\xB8\xB8\xE6\x88\x8F\\\\SH3\\\\\"",
            "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1\\\xE6\xB8\xB8\xE6\x88\x8F\\SH3\\",
            ""},
        LocatorCase{"FolderWithoutTheGame", "\"InstalledPath\"=\"C:\\\\Other\\\\\"", "",
                    "Silent Hunter III folder not found.  Registry pointed to C:\\Other\\ but SH3.exe wasn't "
                    "there!"},
        LocatorCase{"FolderMissing", "\"InstalledPath\"=\"D:\\\\Games\\\\SH3\\\\\"", "",
                    "Silent Hunter III folder not found.  Registry pointed to D:\\Games\\SH3\\ but SH3.exe "
                    "wasn't there!"},
        LocatorCase{"DwordNamesItsDigits", "\"InstalledPath\"=dword:00000005", "",
                    "Silent Hunter III folder not found.  Registry pointed to 5 but SH3.exe wasn't there!"},
        // The working folder's SH3.EXE is never taken for the game.
        LocatorCase{"NoValue", "", "", kM2}, LocatorCase{"EmptyValue", "\"InstalledPath\"=\"\"", "", kM2},
        LocatorCase{"ExpandValueIsNoValue", "\"InstalledPath\"=str(2):\"C:\\\\Games\\\\SH3\\\\\"", "", kM2}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sh3
