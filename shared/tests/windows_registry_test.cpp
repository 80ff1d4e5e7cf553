// The registry reader and the game locator against the real Windows
// registry, and the profile procedures next to the platform's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/game_finding/registry.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/text/cp1252.h"
#include "shared/core/text/letter_case.h"
#include "shared/core/text/utf16.h"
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

// Kept apart from the game's key because the two are created and deleted separately: the registry
// refuses to delete a key that still has subkeys.
constexpr const char* kUbisoftKey = "SOFTWARE\\Ubisoft";
constexpr const char* kGameKey = "SOFTWARE\\Ubisoft\\Silent Hunter III";
// A text that no case stores, so getting it back shows that the reader fell through to its
// default.
const RegistryValue kDefault = std::string("<default>");

// The game's key made afresh in one registry view (KEY_WOW64_32KEY or
// KEY_WOW64_64KEY), removed again with every key it had to create. Refuses
// (`ok` false) when the key is already there, so a real installation's entry
// is never touched.
class ScratchGameKey {
public:
    // Makes the parent key first, to learn whether it was new, then the game's key below it. `ok`
    // turns true at one place, after both calls succeeded and the game's key was new; each early
    // return leaves it false.
    explicit ScratchGameKey(REGSAM view) : view_(view)
    {
        DWORD disposition = 0;
        HKEY ubisoft = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kUbisoftKey, 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr,
                            &ubisoft, &disposition) != ERROR_SUCCESS)
            return;
        // Must be read here, since the next call writes its own result into the same variable.
        createdUbisoft_ = disposition == REG_CREATED_NEW_KEY;
        // Opened relative to the parent's handle, with the view flag given again so that both keys
        // lie in the same view.
        const LONG status = RegCreateKeyExA(ubisoft, "Silent Hunter III", 0, nullptr, 0,
                                            KEY_ALL_ACCESS | view_, nullptr, &key_, &disposition);
        RegCloseKey(ubisoft);
        if (status != ERROR_SUCCESS)
            return;
        ok = disposition == REG_CREATED_NEW_KEY;
        // RegCreateKeyExA also opens a key that exists already. That handle is closed at once and
        // cleared, so nothing can be written through it.
        if (!ok) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
    }
    ~ScratchGameKey()
    {
        if (!ok)
            return;
        RegCloseKey(key_);
        // The child goes before its parent, and the view must be named again or the deletion would
        // look in the process's default view. The values in the key go with it. Should the Ubisoft
        // key hold another subkey by now, its deletion fails and the key stays.
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kGameKey, view_, 0);
        if (createdUbisoft_)
            RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUbisoftKey, view_, 0);
    }
    ScratchGameKey(const ScratchGameKey&) = delete;
    ScratchGameKey& operator=(const ScratchGameKey&) = delete;

    // Text types take UTF-8 text (NULs included), stored as the system
    // stores text: UTF-16.
    void Set(const char* name, DWORD type, const std::string& bytes) const
    {
        // Binary and number types are stored byte for byte. Text is widened first and then treated
        // as raw bytes, because the registry counts sizes in bytes: "x\0" is two characters and
        // becomes four bytes.
        std::string stored = bytes;
        if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
            const std::wstring wide = Utf8ToWide(bytes);
            stored.assign(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
        }
        // No terminator is added here, so a caller that wants one stored puts it into `bytes`. The
        // assertion returns from this function alone; the calling test runs on with a recorded
        // failure.
        ASSERT_EQ(RegSetValueExW(key_, Utf8ToWide(name).c_str(), 0, type,
                                 reinterpret_cast<const BYTE*>(stored.data()),
                                 static_cast<DWORD>(stored.size())),
                  ERROR_SUCCESS);
    }

    // To be checked before `Set`: when it is false there is no open key to write to, and the tests
    // skip.
    bool ok = false;

private:
    REGSAM view_;
    HKEY key_ = nullptr;
    bool createdUbisoft_ = false;
};

// The number's four bytes as they lie in memory, low byte first on Windows: 0x12345678 gives 78 56
// 34 12, the layout of a REG_DWORD.
std::string DwordBytes(std::uint32_t number)
{
    return std::string(reinterpret_cast<const char*>(&number), 4);
}

// ---------------------------------------------------------------------------
// Each kind of value, written as an installer writes it.

struct ValueCase {
    const char* label;
    DWORD type;
    // A std::string with an explicit length where NULs matter; built from a plain literal it would
    // end at the first one.
    std::string bytes;
    RegistryValue expected;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.label; }
};

class WindowsValueTest : public ::testing::TestWithParam<ValueCase> { };

// The key lives in the 32-bit view although the reader is given no view, so each case also shows
// that the reader looks there.
TEST_P(WindowsValueTest, ReadsTheValue)
{
    ScratchGameKey key(KEY_WOW64_32KEY);
    if (!key.ok)
        GTEST_SKIP() << "the game's registry key exists already or cannot be created";
    key.Set("TestValue", GetParam().type, GetParam().bytes);
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "TestValue", kDefault)),
              Describe(GetParam().expected));
    // The same value asked for in lower case: value names in the registry ignore case, and the
    // reader has to keep that.
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "testvalue", kDefault)),
              Describe(GetParam().expected));
}

// Lengths count the stored terminator: "C:\Games\SH3\" has 13 characters, so 14 are written. Text
// ends at its first NUL ("C:\A", NUL, "B" gives "C:\A"), and the Cyrillic and Chinese case has no
// terminator yet must come back whole. Empty text and empty binary are values in their own right
// and do not give the default. A number is read as signed, so 0xFFFFFFFF is -1, and binary bytes
// are taken as Windows-1252 characters. Expandable text, text lists and 64-bit numbers count as if
// no value were there.
INSTANTIATE_TEST_SUITE_P(
    Registry, WindowsValueTest,
    ::testing::Values(
        ValueCase{"TextWithBackslash", REG_SZ, std::string("C:\\Games\\SH3\\\0", 14),
                  std::string("C:\\Games\\SH3\\")},
        ValueCase{"TextWithoutBackslash", REG_SZ, std::string("C:\\Games\\SH3\0", 13),
                  std::string("C:\\Games\\SH3")},
        ValueCase{"TextWithEmbeddedNul", REG_SZ, std::string("C:\\A\0B\0", 7), std::string("C:\\A")},
        ValueCase{"TextLatin1", REG_SZ, std::string("C:\\Spiele\\T\xC3\xA4st\\\0", 17),
                  std::string("C:\\Spiele\\T\xC3\xA4st\\")},
        ValueCase{"TextCyrillicAndChinese", REG_SZ,
                  std::string("C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xE6\xB8\xB8\xE6\x88\x8F\\"),
                  std::string("C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xE6\xB8\xB8\xE6\x88\x8F\\")},
        ValueCase{"TextBeyondTheBasicPlane", REG_SZ, std::string("\xF0\x9F\x9A\xA2"),
                  std::string("\xF0\x9F\x9A\xA2")},
        ValueCase{"TextEmpty", REG_SZ, std::string(), std::string()},
        ValueCase{"Dword", REG_DWORD, DwordBytes(0x12345678), std::int32_t{0x12345678}},
        ValueCase{"DwordAllBitsSet", REG_DWORD, DwordBytes(0xFFFFFFFF), std::int32_t{-1}},
        ValueCase{"Binary", REG_BINARY, std::string("\x01\x02\xab\x00\xff", 5),
                  Cp1252ToUtf8(std::string("\x01\x02\xab\x00\xff", 5))},
        ValueCase{"BinaryEmpty", REG_BINARY, std::string(), std::string()},
        ValueCase{"ExpandTextGivesDefault", REG_EXPAND_SZ, std::string("%TEMP%\\SH3\\\0", 12), kDefault},
        ValueCase{"MultiTextGivesDefault", REG_MULTI_SZ, std::string("a\0b\0\0", 5), kDefault},
        ValueCase{"QwordGivesDefault", REG_QWORD, std::string("\x88\x77\x66\x55\x44\x33\x22\x11", 8),
                  kDefault}),
    [](const auto& info) { return std::string(info.param.label); });

// Another value is written first, so the key itself exists and the lookup fails on the value's
// name. Without a default argument the result is the empty registry value, which Describe calls
// "no value".
TEST(WindowsRegistryTest, MissingValueGivesTheDefault)
{
    ScratchGameKey key(KEY_WOW64_32KEY);
    if (!key.ok)
        GTEST_SKIP() << "the game's registry key exists already or cannot be created";
    key.Set("Other", REG_SZ, std::string("x\0", 2));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "InstalledPath", kDefault)),
              Describe(kDefault));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "InstalledPath")),
              "no value");
}

// A value of the right name and type is put where a 64-bit program would write it; getting the
// default shows that the reader does not fall back to that view.
TEST(WindowsRegistryTest, The64BitViewIsNotRead)
{
    ScratchGameKey key(KEY_WOW64_64KEY);
    if (!key.ok)
        GTEST_SKIP() << "the game's registry key exists already or cannot be created";
    key.Set("InstalledPath", REG_SZ, std::string("C:\\Games\\SH3\\\0", 14));
    EXPECT_EQ(Describe(RegistryGetKeyValue(RegistryRoot::LocalMachine, kGameKey, "InstalledPath", kDefault)),
              Describe(kDefault));
}

// ---------------------------------------------------------------------------
// The game locator with the registry naming the installation.

const std::vector<std::string> kLoaderFiles = {"data\\Cfg\\basic.cfg"};

// One state of the registry and what the locator makes of it. `expectedText` matters when `found`
// is false; the found cases leave it empty and expect no message at all.
struct LocatorCase {
    const char* label;
    REGSAM view;
    DWORD type;         // REG_NONE: no InstalledPath value
    std::string value;  // "{game}" stands for the game folder without its backslash
    bool found;
    // Passed through Fill like `value`, so the marks replaced in it are "{game}" and "{other}".
    std::string expectedText;  // with "{value}" for the value as text
    friend void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.label; }
};

class WindowsLocatorTest : public ::testing::TestWithParam<LocatorCase> {
protected:
    // Sets up three places that could be confused: the game's folder with SH3.EXE and the loader's
    // file, a folder without the game, and a working folder that has an SH3.EXE but no loader
    // file. No case expects the working folder as the answer. The app folder is left empty, so the
    // game is not found beside the program either.
    void SetUp() override
    {
        game.Write("SH3.EXE", "");
        game.Write("data/Cfg/basic.cfg", "[SUBMARINE_AMMO1]\r\nNbYears=1\r\n");
        other.Write("readme.txt", "");
        workFolder.Write("SH3.EXE", "");
        testing::OverrideAppFolder(appFolder.Logical());
        oldWorkFolder = std::filesystem::current_path();
        std::filesystem::current_path(workFolder.Host(""));
    }
    void TearDown() override
    {
        // The working folder is left before the fixture's members are destroyed, because Windows
        // does not delete a folder that is a process's current one. Both this and the app folder
        // belong to the whole process and would otherwise leak into later tests.
        std::filesystem::current_path(oldWorkFolder);
        testing::OverrideAppFolder("");
    }
    // The text with "{game}" and "{other}" replaced by those folders (no trailing backslash).
    std::string Fill(std::string text) const
    {
        for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{game}", game.Logical()},
                                           std::pair<std::string, std::string>{"{other}", other.Logical()}}) {
            // Logical() ends in a backslash, which is dropped here so that a case decides about
            // it: "{game}\" gives one trailing backslash, "{game}" none.
            const std::string bare = folder.substr(0, folder.size() - 1);
            // The search resumes at the place just replaced. It ends because the folder's path
            // does not contain the mark itself.
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
                text.replace(at, mark.size(), bare);
        }
        return text;
    }

    TempFolder game;
    TempFolder other;
    TempFolder appFolder;
    TempFolder workFolder;
    std::filesystem::path oldWorkFolder;
    // No folder remembered from an earlier choice.
    TempFolder settings;
    // Declared after `settings`, whose path it needs at construction. Members are destroyed in
    // reverse, so this one goes before the folder it names.
    ScopedEnvironment appData{"APPDATA", sh3::testing::Utf8Of(settings.Host(""))};
};

// Writes the registry entry, runs the locator, then checks either the folder it returned or the
// single message it showed.
TEST_P(WindowsLocatorTest, FindsTheGameOrSaysWhy)
{
    const LocatorCase& c = GetParam();
    ScratchGameKey key(c.view);
    if (!key.ok)
        GTEST_SKIP() << "the game's registry key exists already or cannot be created";
    const std::string value = Fill(c.value);
    // The terminator is added here because the key's Set stores exactly what it gets. For a number
    // the case's text is parsed as decimal, so "5" becomes the bytes 05 00 00 00. REG_NONE matches
    // neither branch: the key exists but has no InstalledPath.
    if (c.type == REG_SZ)
        key.Set("InstalledPath", REG_SZ, value + '\0');
    else if (c.type == REG_DWORD)
        key.Set("InstalledPath", REG_DWORD, DwordBytes(static_cast<std::uint32_t>(std::stoul(value))));

    RecordingToolkit toolkit;
    const std::string folder = LocateGameFolder(toolkit, kLoaderFiles);
    if (c.found) {
        EXPECT_EQ(folder, game.Logical());
        EXPECT_TRUE(toolkit.messages.empty());
        // Appending a relative name works because the returned folder ends in a backslash, also in
        // the case whose registry value had none.
        EXPECT_EQ(ReadINI(folder + "data\\Cfg\\basic.cfg", "SUBMARINE_AMMO1", "NbYears"), "1");
    } else {
        EXPECT_EQ(folder, "");
        // The message word for word, then where the game was looked for
        // and the offer to choose the folder, which the player declines.
        ASSERT_EQ(toolkit.messages.size(), 1u);
        const std::string& text = toolkit.messages[0].text;
        EXPECT_EQ(toolkit.messages[0].title, "SH3 Folder not found");
        // Compares the first paragraph, up to the blank line. With no blank line `find` gives npos
        // and the whole text is compared.
        EXPECT_EQ(text.substr(0, text.find("\n\n")), Fill(c.expectedText));
        EXPECT_NE(text.find("\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Ubisoft\\Silent Hunter III\n"),
                  std::string::npos)
            << text;
        // The offer's default button is OK. Declining it leaves the locator with an empty folder
        // and, as the next check shows, the program ended.
        EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::OkDefaultCancel);
        EXPECT_TRUE(toolkit.ended);
    }
}

// Expected when the registry gives no path to name, either for lack of a value or because it is in
// the other view. The two spaces after the first sentence are part of the comparison.
const std::string kM2 =
    "Silent Hunter III folder not found.  Put me in the folder with SH3.EXE or install the "
    "game properly so I can find it!";

// A number in InstalledPath is not ignored: it is turned into its digits and tried as a path, so 5
// ends in the message that names "5". The 64-bit case uses a path that would succeed in the other
// view, which leaves the view as the sole reason for failing.
INSTANTIATE_TEST_SUITE_P(
    Registry, WindowsLocatorTest,
    ::testing::Values(
        LocatorCase{"Found", KEY_WOW64_32KEY, REG_SZ, "{game}\\", true, ""},
        LocatorCase{"FoundWithoutTrailingBackslash", KEY_WOW64_32KEY, REG_SZ, "{game}", true, ""},
        LocatorCase{
            "FolderWithoutTheGame", KEY_WOW64_32KEY, REG_SZ, "{other}\\", false,
            "Silent Hunter III folder not found.  Registry pointed to {other}\\ but SH3.exe wasn't there!"},
        LocatorCase{"DwordNamesItsDigits", KEY_WOW64_32KEY, REG_DWORD, "5", false,
                    "Silent Hunter III folder not found.  Registry pointed to 5 but SH3.exe wasn't there!"},
        LocatorCase{"NoValue", KEY_WOW64_32KEY, REG_NONE, "", false, kM2},
        LocatorCase{"Only64BitView", KEY_WOW64_64KEY, REG_SZ, "{game}\\", false, kM2}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// A Steam copy of the game, which has no InstalledPath entry: found through
// Steam's own registry entry and its library list.

// Steam's key made afresh under `root` in `view`, removed again with the
// Valve key when that was made too. Refuses (`ok` false) when Steam's key
// is already there.
class ScratchSteamKey {
public:
    // Works under either root, since Steam's entry may belong to the player or to the machine.
    // `ok` needs both success and a new key; a key that was there already stays open in `key_`
    // until the destructor.
    ScratchSteamKey(HKEY root, REGSAM view) : root_(root), view_(view)
    {
        DWORD disposition = 0;
        HKEY valve = nullptr;
        if (RegCreateKeyExA(root_, "Software\\Valve", 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &valve,
                            &disposition) != ERROR_SUCCESS)
            return;
        createdValve_ = disposition == REG_CREATED_NEW_KEY;
        const LONG status = RegCreateKeyExA(valve, "Steam", 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr,
                                            &key_, &disposition);
        RegCloseKey(valve);
        ok = status == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    }
    ~ScratchSteamKey()
    {
        // Closing does not depend on `ok`, because an existing Steam key was opened too. Deleting
        // does, so that an existing one is left in place.
        if (key_)
            RegCloseKey(key_);
        if (!ok)
            return;
        RegDeleteKeyExA(root_, "Software\\Valve\\Steam", view_, 0);
        if (createdValve_)
            RegDeleteKeyExA(root_, "Software\\Valve", view_, 0);
    }
    ScratchSteamKey(const ScratchSteamKey&) = delete;
    ScratchSteamKey& operator=(const ScratchSteamKey&) = delete;

    // Takes text without a terminator and stores one itself by counting size + 1 characters,
    // unlike the game key's Set, where the caller supplies it.
    void Set(const char* name, const std::string& text) const
    {
        const std::wstring wide = Utf8ToWide(text);
        ASSERT_EQ(RegSetValueExW(key_, Utf8ToWide(name).c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(wide.c_str()),
                                 static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    bool ok = false;

private:
    HKEY root_;
    REGSAM view_;
    HKEY key_ = nullptr;
    bool createdValve_ = false;
};

struct SteamCase {
    const char* label;
    friend void PrintTo(const SteamCase& c, std::ostream* os) { *os << c.label; }
    bool machineEntry;  // HKLM InstallPath (32-bit view) instead of the player's SteamPath
    bool gameInstalled;
};

class WindowsSteamTest : public ::testing::TestWithParam<SteamCase> {
protected:
    void SetUp() override { testing::OverrideAppFolder(appFolder.Logical()); }
    void TearDown() override { testing::OverrideAppFolder(""); }

    // The folder without its closing backslash, the form in which the tests write paths to the
    // registry and the library list.
    static std::string Bare(const TempFolder& folder)
    {
        const std::string logical = folder.Logical();
        return logical.substr(0, logical.size() - 1);
    }

    TempFolder steam;    // Steam itself, with its first library
    TempFolder library;  // a second library, on another drive for all Steam knows
    TempFolder appFolder;
    TempFolder settings;
    ScopedEnvironment appData{"APPDATA", sh3::testing::Utf8Of(settings.Host(""))};
};

TEST_P(WindowsSteamTest, FindsTheGameInASteamLibrary)
{
    const SteamCase& c = GetParam();
    // Holds an empty game key for the length of the test. That proves no real InstalledPath is in
    // this view, so the locator has to go on to Steam.
    ScratchGameKey noGameEntry(KEY_WOW64_32KEY);
    if (!noGameEntry.ok)
        GTEST_SKIP() << "the game's registry key exists already or cannot be created";
    // The machine's entry is split into views and is made in the 32-bit one; the player's Software
    // key is shared by both, so it needs no view flag.
    ScratchSteamKey key(c.machineEntry ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                        c.machineEntry ? KEY_WOW64_32KEY : 0);
    if (!key.ok)
        GTEST_SKIP() << "Steam's registry key exists already or cannot be created";
    std::string steamPath = Bare(steam);
    // The file system ignores case, so the altered path still leads to the folder. The cast to
    // unsigned char is required: tolower is undefined for negative values, which a plain char
    // above 0x7F can have.
    if (!c.machineEntry) {
        // Steam writes its own path with "/", in lower case.
        for (char& ch : steamPath)
            ch = ch == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    key.Set(c.machineEntry ? "InstallPath" : "SteamPath", steamPath);
    // Backslashes are doubled inside the quoted strings of Steam's library list: C:\Lib is written
    // C:\\Lib.
    std::string escaped;
    for (char ch : Bare(library))
        escaped += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    // The list names the second library alone. Steam's own folder is missing from it, so the
    // locator can know that one from the registry entry only.
    steam.Write("steamapps/libraryfolders.vdf",
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n}\n");
    // Gives the first library a game folder with another game in it, which must not be taken for
    // the right one.
    steam.Write("steamapps/common/Another Game/game.exe", "MZ");
    const std::string game = library.Logical() + "steamapps\\common\\Silent Hunter III\\";
    if (c.gameInstalled) {
        library.Write("steamapps/common/Silent Hunter III/SH3.EXE", "MZ");
        library.Write("steamapps/common/Silent Hunter III/data/Cfg/basic.cfg",
                      "[SUBMARINE_AMMO1]\r\nNbYears=1\r\n");
    } else {
        // The library is there but has no game, and its existing "common" folder is what the
        // chooser is expected to open on.
        library.MakeFolder("steamapps/common");
    }

    RecordingToolkit toolkit;
    const std::string folder = LocateGameFolder(toolkit, kLoaderFiles);
    if (c.gameInstalled) {
        // The path has the spelling of the library list, so the comparison is exact even when the
        // registry holds Steam's path in lower case.
        EXPECT_EQ(folder, game);
        EXPECT_TRUE(toolkit.messages.empty());
        EXPECT_EQ(ReadINI(folder + "data\\Cfg\\basic.cfg", "SUBMARINE_AMMO1", "NbYears"), "1");
        return;
    }
    // Not there: the libraries are named among the places looked at, and
    // the chooser opens in the first one's game folders.
    EXPECT_EQ(folder, "");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    const std::string& text = toolkit.messages[0].text;
    EXPECT_NE(text.find("\n" + Bare(library) + "\n"), std::string::npos) << text;
    // Both sides are put in lower case because the player's entry was written that way. The
    // backslashes are still compared, so the "/" of the registry value must have been turned back
    // before it is shown.
    EXPECT_NE(AsciiLowercase(text).find("\n" + AsciiLowercase(Bare(steam)) + "\n"), std::string::npos)
        << text;
    // The whole list is compared: the chooser opened exactly once, in the listed library and not
    // in Steam's own folder, although both have a "common" folder.
    EXPECT_EQ(toolkit.folderStarts, std::vector<std::string>{library.Logical() + "steamapps\\common"});
}

INSTANTIATE_TEST_SUITE_P(Steam, WindowsSteamTest,
                         ::testing::Values(SteamCase{"PlayersSteamPath", false, true},
                                           SteamCase{"MachinesInstallPath", true, true},
                                           SteamCase{"NotInAnyLibrary", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// The profile procedures next to the platform's own, in plain cases where
// both must agree. They part elsewhere (seen under wine), where our own rules hold: the
// platform removes quotes around a value, reads CR-only line ends and skips
// a UTF-8 byte order mark, writes every line end as CR LF, keeps the key
// name's case found in the file, drops blank lines in front of the next
// section, and trims leading spaces off a written value.

std::string PlatformRead(const std::string& file, const char* section, const char* key, const char* fallback)
{
    wchar_t buffer[500] = {};
    GetPrivateProfileStringW(Utf8ToWide(section).c_str(), Utf8ToWide(key).c_str(),
                             Utf8ToWide(fallback).c_str(), buffer, 500, Utf8ToWide(file).c_str());
    return WideToUtf8(buffer);
}

// No expected value is kept: the platform's answer for the same file is the expectation.
struct ProfileReadCase {
    const char* label;
    std::string content;
    const char* section;
    const char* key;
    friend void PrintTo(const ProfileReadCase& c, std::ostream* os) { *os << c.label; }
};

class PlatformProfileReadTest : public ::testing::TestWithParam<ProfileReadCase> { };

TEST_P(PlatformProfileReadTest, ReadsWhatThePlatformReads)
{
    TempFolder dir;
    dir.Write("main.cfg", GetParam().content);
    const std::string file = dir.Logical() + "main.cfg";
    // The fallback "dflt" appears in no file, which keeps a missing key ("dflt") apart from a key
    // with an empty value ("").
    EXPECT_EQ(ReadINI(file, GetParam().section, GetParam().key, "dflt"),
              PlatformRead(file, GetParam().section, GetParam().key, "dflt"));
}

// TC0 stands in both sections with different values, so a reader that ignored section borders
// would be caught. TC1 and TC2 have blanks and tabs to trim, and TC3 is behind a semicolon.
const std::string kMainCfg = "[TIME COMPRESSION]\r\nTC0=1\r\nTC1 = 8 \r\n\tTC2=\t32\r\n; TC3=64\r\n\r\n"
                             "[GRAPHICS]\r\nTC0=other\r\nEmpty=\r\n";

INSTANTIATE_TEST_SUITE_P(
    Profiles, PlatformProfileReadTest,
    ::testing::Values(ProfileReadCase{"PlainKey", kMainCfg, "TIME COMPRESSION", "TC0"},
                      ProfileReadCase{"SpacesAroundEquals", kMainCfg, "TIME COMPRESSION", "TC1"},
                      ProfileReadCase{"TabsAroundKeyAndValue", kMainCfg, "TIME COMPRESSION", "TC2"},
                      ProfileReadCase{"CommentedKeyIsMissing", kMainCfg, "TIME COMPRESSION", "TC3"},
                      ProfileReadCase{"NamesIgnoreCase", kMainCfg, "time compression", "tc1"},
                      ProfileReadCase{"SameKeyInOtherSection", kMainCfg, "GRAPHICS", "TC0"},
                      ProfileReadCase{"EmptyValue", kMainCfg, "GRAPHICS", "Empty"},
                      ProfileReadCase{"MissingSection", kMainCfg, "SOUND", "TC0"},
                      ProfileReadCase{"LfLineEnds", "[S]\nA=1\nB=2\n", "S", "B"}),
    [](const auto& info) { return std::string(info.param.label); });

struct ProfileWriteCase {
    const char* label;
    std::string content;
    const char* section;
    const char* key;
    // The test hands a null to WriteINI as an empty value, which is how WriteINI is told to
    // delete, while the platform's function takes the null itself.
    const char* value;  // nullptr deletes the key
    friend void PrintTo(const ProfileWriteCase& c, std::ostream* os) { *os << c.label; }
};

class PlatformProfileWriteTest : public ::testing::TestWithParam<ProfileWriteCase> { };

// Two files start out with the same content, each is changed by one of the two writers, and the
// results are compared whole. A difference in untouched lines therefore fails as well as one in
// the written key.
TEST_P(PlatformProfileWriteTest, LeavesTheFileThePlatformLeaves)
{
    const ProfileWriteCase& c = GetParam();
    TempFolder dir;
    dir.Write("ours.cfg", c.content);
    dir.Write("platform.cfg", c.content);
    WriteINI(dir.Logical() + "ours.cfg", c.section, c.key, c.value ? c.value : "");
    // The wide strings are temporaries that live until the full expression ends, so their pointers
    // stay valid for the call.
    ASSERT_TRUE(WritePrivateProfileStringW(Utf8ToWide(c.section).c_str(), Utf8ToWide(c.key).c_str(),
                                           c.value ? Utf8ToWide(c.value).c_str() : nullptr,
                                           Utf8ToWide(dir.Logical() + "platform.cfg").c_str()));
    EXPECT_EQ(dir.Read("ours.cfg"), dir.Read("platform.cfg"));
}

// The contents have CR LF line ends, no quoted values and no blank lines, and key names are given
// in the file's own case; this keeps them clear of the differences listed above. How "A = 1" looks
// after the change to 7 is left to the platform to decide.
INSTANTIATE_TEST_SUITE_P(
    Profiles, PlatformProfileWriteTest,
    ::testing::Values(
        ProfileWriteCase{"ReplaceExistingKey",
                         "[TIME COMPRESSION]\r\nTC0=1\r\nTC1=8\r\n[GRAPHICS]\r\nA=1\r\n", "TIME COMPRESSION",
                         "TC1", "16"},
        ProfileWriteCase{"ReplaceKeyWithSpaces", "[S]\r\nA = 1\r\nB=2\r\n", "S", "A", "7"},
        ProfileWriteCase{"ReplaceKeyInLastSection", "[S]\r\nA=1\r\n[T]\r\nA=1\r\nB=2\r\n", "T", "B", "3"},
        ProfileWriteCase{"AddSectionAtTheEnd", "[S]\r\nA=1\r\n", "T", "K", "v"},
        ProfileWriteCase{"DeleteKey", "[S]\r\nA=1\r\nB=2\r\n[T]\r\nA=1\r\n", "S", "A", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sh3
