// The documents folder on a Wine host: from the prefix's registry as Wine
// resolves it, else the desktop's documents folder.
#include <gtest/gtest.h>

#include "shared/core/special_folder/special_folder.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3 {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;

std::string RegFile(const std::string& body)
{
    return "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
           "#arch=win64\n\n" +
        body;
}

// Looked at first. Its values may hold variables such as %USERPROFILE%, which the reader has to
// fill in.
const std::string kUserShellFolders =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders] 1797188666\n";
// Holds paths already filled in. It is used only when the section above gives no usable Personal
// value, as it may be out of date.
const std::string kShellFolders =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1797188666\n";
// The first place to look for USERPROFILE.
const std::string kVolatileEnvironment = "[Volatile Environment] 1797188666\n";
// Belongs in system.reg. The key ends in the same user SID as the header that RegFile writes.
const std::string kProfileList =
    "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\ProfileList\\\\S-1-5-21-0-0-0-1000] 1\n";

// A prefix in use and a home folder, both temporary; USER is "gamer".
class DocumentsTest : public ::testing::Test {
protected:
    // Both folders are declared above the variables that take their paths, since members are
    // initialised in that order.
    TempFolder prefix;
    TempFolder home;
    ScopedEnvironment winePrefix{"WINEPREFIX", sh3::testing::Utf8Of(prefix.Host(""))};
    ScopedEnvironment homeVar{"HOME", sh3::testing::Utf8Of(home.Host(""))};
    // Unset, so that user-dirs.dirs is looked for in .config below the temporary home folder and
    // not in the tester's own settings.
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnvironment user{"USER", std::string("gamer")};
};

struct PrefixCase {
    // Names the test, so it must be unique within the suite and made of letters and digits.
    const char* label;
    friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.label; }
    std::string userReg;
    std::string systemReg;  // "" for none
    // A Windows path without a trailing backslash, even when the registry's value has one.
    std::string expected;
};

// The temporary home folder stays empty in these cases, so a Windows path can only come from the
// registry.
class PrefixDocumentsTest : public DocumentsTest, public ::testing::WithParamInterface<PrefixCase> { };

TEST_P(PrefixDocumentsTest, ReadsTheRegistry)
{
    prefix.Write("user.reg", GetParam().userReg);
    // An empty text means that the file does not exist, which is not the same as an empty file.
    if (!GetParam().systemReg.empty())
        prefix.Write("system.reg", GetParam().systemReg);
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Prefix, PrefixDocumentsTest,
    ::testing::Values(
        // As a wine 8.0 prefix has it; the stale cache is not used.
        PrefixCase{"ProfileFromVolatileEnvironment",
                   RegFile(kUserShellFolders + "\"Personal\"=str(2):\"%USERPROFILE%\\\\Documents\"\n\n" +
                           kShellFolders + "\"Personal\"=\"C:\\\\users\\\\old\\\\Documents\"\n\n" +
                           kVolatileEnvironment + "\"USERPROFILE\"=\"C:\\\\users\\\\player\"\n"),
                   "", "C:\\users\\player\\Documents"},
        PrefixCase{"ProfileFromProfileList",
                   RegFile(kUserShellFolders + "\"Personal\"=str(2):\"%userprofile%\\\\My Documents\"\n"),
                   RegFile(kProfileList + "\"ProfileImagePath\"=\"C:\\\\users\\\\root\"\n"),
                   "C:\\users\\root\\My Documents"},
        PrefixCase{"ProfileFromUserName",
                   RegFile(kUserShellFolders + "\"Personal\"=str(2):\"%USERPROFILE%\\\\Documents\"\n"), "",
                   "C:\\users\\gamer\\Documents"},
        PrefixCase{"PlainTextWithoutVariables",
                   RegFile(kUserShellFolders + "\"Personal\"=\"D:\\\\J\\xf6rg\\\\Docs\\\\\"\n"), "",
                   "D:\\J\xC3\xB6rg\\Docs"},
        PrefixCase{"ShellFoldersWhenUserShellFoldersLacksIt",
                   RegFile(kUserShellFolders + "\"Desktop\"=str(2):\"%USERPROFILE%\\\\Desktop\"\n\n" +
                           kShellFolders + "\"Personal\"=\"C:\\\\users\\\\old\\\\Documents\"\n"),
                   "", "C:\\users\\old\\Documents"},
        PrefixCase{"ShellFoldersWhenAnotherVariableIsUsed",
                   RegFile(kUserShellFolders + "\"Personal\"=str(2):\"%HOMEDRIVE%\\\\Docs\"\n\n" +
                           kShellFolders + "\"Personal\"=\"C:\\\\users\\\\old\\\\Documents\"\n"),
                   "", "C:\\users\\old\\Documents"},
        PrefixCase{"ShellFoldersWhenPersonalIsEmpty",
                   RegFile(kUserShellFolders + "\"Personal\"=str(2):\"\"\n\n" + kShellFolders +
                           "\"Personal\"=\"C:\\\\users\\\\old\\\\Documents\"\n"),
                   "", "C:\\users\\old\\Documents"}),
    [](const auto& info) { return std::string(info.param.label); });

struct DesktopCase {
    // Names the test, as in PrefixCase.
    const char* label;
    friend void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.label; }
    std::string userReg;            // "" for none
    std::string userDirs;           // "" for none
    // When true, userDirs goes to a folder of its own and the home folder gets a decoy.
    bool inXdgConfigHome;           // user-dirs.dirs under $XDG_CONFIG_HOME instead of ~/.config
    // Kept relative, because the home folder's path is known only once the test runs.
    std::string expectedBelowHome;  // "" when the expected folder is `expectedAbsolute`
    std::string expectedAbsolute;
};

// WINEPREFIX is still set in these cases, but the prefix has no user.reg or one that names no
// documents folder, so the desktop's setting decides.
class DesktopDocumentsTest : public DocumentsTest, public ::testing::WithParamInterface<DesktopCase> { };

// The result is a path on the host with forward slashes, not a Windows path as in the prefix
// cases.
TEST_P(DesktopDocumentsTest, UsesTheDesktopsFolder)
{
    const DesktopCase& c = GetParam();
    if (!c.userReg.empty())
        prefix.Write("user.reg", c.userReg);
    // Made for each case but used by only one. It stands above xdgConfig so that it outlives the
    // variable that points to it.
    TempFolder config;
    // An optional, because the variable is set in some cases only and must stay set until
    // GetSpecialFolder has run. An object local to the if block would end too soon.
    std::optional<ScopedEnvironment> xdgConfig;
    if (c.inXdgConfigHome) {
        xdgConfig.emplace("XDG_CONFIG_HOME", sh3::testing::Utf8Of(config.Host("")));
        config.Write("user-dirs.dirs", c.userDirs);
        // A decoy in the usual place: if ~/.config were still read first, the answer would end in
        // NotThis.
        home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/NotThis\"\n");
    } else if (!c.userDirs.empty()) {
        home.Write(".config/user-dirs.dirs", c.userDirs);
    }
    const std::string expected = c.expectedAbsolute.empty()
        ? sh3::testing::Utf8Of(home.Host("")) + "/" + c.expectedBelowHome
        : c.expectedAbsolute;
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), expected);
}

// Without a usable XDG_DOCUMENTS_DIR the answer is Documents in the home folder. A value has to
// start with $HOME or be absolute, so the bare "Dokumente" is passed over, and "/srv/docs/" loses
// its last slash.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DesktopDocumentsTest,
    ::testing::Values(
        DesktopCase{"NoPrefixNoUserDirs", "", "", false, "Documents", ""},
        DesktopCase{"PrefixWithoutDocuments",
                    RegFile(kVolatileEnvironment + "\"USERPROFILE\"=\"C:\\\\users\\\\x\"\n"), "", false,
                    "Documents", ""},
        DesktopCase{"UserDirsBelowHome", "",
                    "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                    false, "Dokumente", ""},
        DesktopCase{"UserDirsAbsoluteWithTrailingSlash", "", "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", false, "",
                    "/srv/docs"},
        DesktopCase{"UserDirsNonAscii", "", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente \xc3\xa4\"\n", false,
                    "Dokumente \xc3\xa4", ""},
        DesktopCase{"UserDirsRelativeValueIgnored", "", "XDG_DOCUMENTS_DIR=\"Dokumente\"\n", false,
                    "Documents", ""},
        DesktopCase{"XdgConfigHomeFirst", "", "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n", true, "Papiere", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// With neither variable set there is no prefix and no home folder to build a path from. The answer
// is then empty rather than a relative path.
TEST_F(DocumentsTest, WithoutHomeThereIsNoFolder)
{
    ScopedEnvironment noPrefix("WINEPREFIX", std::nullopt);
    ScopedEnvironment noHome("HOME", std::nullopt);
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), "");
}

TEST_F(DocumentsTest, OtherFoldersAreUnknown)
{
    // A working documents folder is set up and checked first, so the empty answers below come from
    // the id and not from a prefix that gives nothing.
    prefix.Write("user.reg", RegFile(kUserShellFolders + "\"Personal\"=\"C:\\\\users\\\\p\\\\Documents\"\n"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), "C:\\users\\p\\Documents");
    // Ids on both sides of the documents folder's, and a negative one: an id that is not handled
    // gives an empty text.
    for (std::int32_t id : {0, 2, 16, 26, 0x28, -1})
        EXPECT_EQ(GetSpecialFolder(id), "") << id;
}

}  // namespace
}  // namespace sh3
