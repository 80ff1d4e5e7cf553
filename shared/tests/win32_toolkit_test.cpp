// The Win32 toolkit layer: text at the window's edge, the command line,
// real message boxes answered as a user would (Enter, Escape), and a wait
// as the window shows it.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "shared/core/game_finding/game_locator.h"
#include "shared/core/host/game_file_copies.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/text/utf16.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "shared/win32/virtual_store_check.h"
#include "shared/win32/win32_text.h"
#include "shared/win32/win32_toolkit.h"

namespace sh3::win32 {
namespace {

TEST(Win32Text, Windows1252ToUtf16AndBack)
{
    struct Case {
        std::string bytes;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"Patrol Craft", L"Patrol Craft"},
        {"Begleitzerst\xF6rer", L"Begleitzerst\u00F6rer"},
        {"K\xFCstenmotorschiff \x80 \x9F", L"K\u00FCstenmotorschiff \u20AC \u0178"},
        // The bytes that Windows-1252 leaves undefined keep their number.
        {"\x81\x8D\x8F\x90\x9D", L"\u0081\u008D\u008F\u0090\u009D"},
        {"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(FromWide(c.text), c.bytes) << c.bytes;
    }
    EXPECT_EQ(FromWide(L"\u4E2D x \u2603"), "? x ?");
}

TEST(Win32Text, ArgumentsAfterTheProgramName)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Tubeload.exe Quiver", L"Quiver"},
        {L"\"C:\\Program Files\\SH3\\Tubeload.exe\" Quiver", L"Quiver"},
        {L"\"C:\\Program Files\\SH3\\Tubeload.exe\"Quiver", L"Quiver"},
        {L"Tubeload.exe   \t Quiver  x", L"Quiver  x"},
        {L"Tubeload.exe", L""},
        {L"\"C:\\a b\\Tubeload.exe", L""},
        {L"", L""},
    };
    for (const auto& [line, arguments] : cases)
        EXPECT_EQ(std::wstring(ArgumentsOf(line)), arguments) << FromWide(line);
}

// What a message box showed, and how it was answered: Enter presses the
// default button, Escape cancels.
struct SeenBox {
    std::wstring title;
    std::wstring text;
    int defaultButton = 0;
    bool hasCancel = false;
    RECT place{};
};
SeenBox g_seen;
WPARAM g_answerKey = VK_RETURN;

// A search for the first visible window of one class.
struct ClassSearch {
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK FindOfClass(HWND window, LPARAM search)
{
    auto& s = *reinterpret_cast<ClassSearch*>(search);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == s.className && IsWindowVisible(window)) {
        s.found = window;
        return FALSE;
    }
    return TRUE;
}

// The shown dialog (a message box is one) of this thread, or null.
HWND ShownDialog()
{
    ClassSearch search{L"#32770"};
    EnumThreadWindows(GetCurrentThreadId(), FindOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs in the box's own message loop: reads the box once it is shown and
// answers it with the key.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = ShownDialog();
    if (!box)
        return;
    KillTimer(nullptr, timer);
    wchar_t buffer[512] = {};
    GetWindowTextW(box, buffer, 512);
    g_seen.title = buffer;
    buffer[0] = 0;
    GetDlgItemTextW(box, 0xFFFF, buffer, 512);
    g_seen.text = buffer;
    for (int id : {IDOK, IDCANCEL})
        if (HWND button = GetDlgItem(box, id);
            button && (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            g_seen.defaultButton = id;
    g_seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
    GetWindowRect(box, &g_seen.place);
    // The key goes to the button that has the focus, as typing would.
    HWND focus = GetFocus();
    PostMessageW(focus ? focus : box, WM_KEYDOWN, g_answerKey, 0);
    PostMessageW(focus ? focus : box, WM_KEYUP, g_answerKey, 0xC0000000);
}

// While a save waits, the window's title shows it, its messages are
// handled but a click is held back; Esc gives the wait up, and its end
// gives the window its title back.
TEST(Win32Toolkit, AWaitShowsInTheTitleAndEscGivesItUp)
{
    HWND window = CreateWindowExW(0, L"BUTTON", L"Tubeload", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    Win32Toolkit toolkit;
    toolkit.SetOwnerWindow(window);
    const auto title = [window] {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return std::wstring(text);
    };
    EXPECT_TRUE(toolkit.KeepWaiting("waiting for basic.cfg"));
    EXPECT_EQ(title(), L"Tubeload - waiting for basic.cfg");
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(toolkit.KeepWaiting("waiting for basic.cfg"));
    MSG left{};
    EXPECT_FALSE(PeekMessageW(&left, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(toolkit.KeepWaiting("waiting for basic.cfg"));
    EXPECT_TRUE(toolkit.KeepWaiting(""));
    EXPECT_EQ(title(), L"Tubeload");
    DestroyWindow(window);
}

TEST(Win32Toolkit, RealMessageBoxesShowTheirTextAndAnswer)
{
    struct Case {
        MsgButtons buttons;
        WPARAM key;
        int defaultButton;
        MsgAnswer answer;
    };
    const std::vector<Case> cases = {
        {MsgButtons::Ok, VK_RETURN, IDOK, MsgAnswer::Ok},
        {MsgButtons::OkCancel, VK_RETURN, IDCANCEL, MsgAnswer::Cancel},  // Cancel is the default
        {MsgButtons::OkCancel, VK_ESCAPE, IDCANCEL, MsgAnswer::Cancel},
        // The offer to choose the game folder: Enter takes it, Escape declines.
        {MsgButtons::OkDefaultCancel, VK_RETURN, IDOK, MsgAnswer::Ok},
        {MsgButtons::OkDefaultCancel, VK_ESCAPE, IDOK, MsgAnswer::Cancel},
    };
    for (const Case& c : cases) {
        g_seen = {};
        g_answerKey = c.key;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerBox);
        ASSERT_NE(timer, 0u);
        Win32Toolkit toolkit;
        const MsgAnswer answer = toolkit.ShowMessage(
            "Missing file: C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\data\\Roster\\German.cfg! Zerst\xC3\xB6rer",
            "Tubeload", MsgIcon::Stop, c.buttons);
        KillTimer(nullptr, timer);
        EXPECT_EQ(g_seen.title, L"Tubeload");
        EXPECT_EQ(g_seen.text,
                  L"Missing file: C:\\\u0418\u0433\u0440\u044B\\data\\Roster\\German.cfg! Zerst\u00F6rer");
        EXPECT_EQ(g_seen.defaultButton, c.defaultButton);
        EXPECT_EQ(g_seen.hasCancel, c.buttons != MsgButtons::Ok);
        EXPECT_EQ(answer, c.answer);
    }
}

// A question with three answers, as a player sees and answers it: the
// texts of the box and of its buttons, then a click on the button of the
// given words, or a key ("" for the key).
struct SeenQuestion {
    std::vector<std::wstring> buttons;
    std::wstring texts;  // every other text of the box, one after the other
    std::wstring click;
    WPARAM key = VK_RETURN;
    bool answered = false;
};
SeenQuestion g_question;

BOOL CALLBACK ReadQuestionPart(HWND control, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    if (!IsWindowVisible(control))
        return TRUE;
    if (std::wstring(className) == L"Button") {
        g_question.buttons.emplace_back(text);
        if (!g_question.click.empty() && g_question.click == text) {
            PostMessageW(control, BM_CLICK, 0, 0);
            g_question.click.clear();
        }
    } else {
        g_question.texts += text;
        g_question.texts += L"\n";
    }
    return TRUE;
}

void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = ShownDialog();
    if (!box)
        return;
    KillTimer(nullptr, timer);
    g_question.answered = true;
    const bool byKey = g_question.click.empty();
    EnumChildWindows(box, ReadQuestionPart, 0);
    if (byKey || !g_question.click.empty()) {  // no button of those words: the key, or Escape
        if (!byKey)
            g_question.key = VK_ESCAPE;
        HWND focus = GetFocus();
        PostMessageW(focus ? focus : box, WM_KEYDOWN, g_question.key, 0);
        PostMessageW(focus ? focus : box, WM_KEYUP, g_question.key, 0xC0000000);
    }
}

// The questions with three answers have buttons of their own words, in the
// language of their text (not the system's Yes, No and Cancel explained in
// the text); each button gives its answer, and Enter and Escape Cancel.
TEST(Win32Toolkit, ThreeAnswerQuestionsHaveButtonsInTheirOwnWords)
{
    struct Case {
        const char* language;
        MsgButtons buttons;
        std::vector<std::wstring> shown;
        std::wstring click;  // "": Enter or Escape
        WPARAM key;
        MsgAnswer answer;
    };
    const std::vector<std::wstring> saveDiscard = {L"Save", L"Discard", L"Cancel"};
    const std::vector<std::wstring> overwriteReload = {L"Overwrite", L"Reload", L"Cancel"};
    const std::vector<std::wstring> german = {L"Speichern", L"Verwerfen", L"Abbrechen"};
    const std::vector<Case> cases = {
        {"", MsgButtons::SaveDiscardCancel, saveDiscard, L"Save", 0, MsgAnswer::Save},
        {"", MsgButtons::SaveDiscardCancel, saveDiscard, L"Discard", 0, MsgAnswer::Discard},
        {"", MsgButtons::SaveDiscardCancel, saveDiscard, L"Cancel", 0, MsgAnswer::Cancel},
        {"", MsgButtons::SaveDiscardCancel, saveDiscard, L"", VK_RETURN, MsgAnswer::Cancel},
        {"", MsgButtons::SaveDiscardCancel, saveDiscard, L"", VK_ESCAPE, MsgAnswer::Cancel},
        {"", MsgButtons::OverwriteReloadCancel, overwriteReload, L"Overwrite", 0, MsgAnswer::Overwrite},
        {"", MsgButtons::OverwriteReloadCancel, overwriteReload, L"Reload", 0, MsgAnswer::Reload},
        {"", MsgButtons::OverwriteReloadCancel, overwriteReload, L"", VK_ESCAPE, MsgAnswer::Cancel},
        {"de", MsgButtons::SaveDiscardCancel, german, L"Verwerfen", 0, MsgAnswer::Discard},
        {"de", MsgButtons::SaveDiscardCancel, german, L"Speichern", 0, MsgAnswer::Save},
        {"de",
         MsgButtons::OverwriteReloadCancel,
         {L"\u00DCberschreiben", L"Neu laden", L"Abbrechen"},
         L"Neu laden",
         0,
         MsgAnswer::Reload},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.language) + " " + FromWide(c.click) + " " +
            std::to_string(static_cast<int>(c.buttons));
        std::optional<sh3::testing::LanguageScope> language;
        if (*c.language)
            language.emplace(c.language);
        g_question = {};
        g_question.click = c.click;
        g_question.key = c.key;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerQuestion);
        ASSERT_NE(timer, 0u);
        Win32Toolkit toolkit;
        const MsgAnswer answer =
            toolkit.ShowMessage(std::string(Tr("Save the changed settings before closing?")), "Helmtune",
                                MsgIcon::Question, c.buttons);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_question.answered) << label;
        EXPECT_EQ(g_question.buttons, c.shown) << label;
        EXPECT_NE(g_question.texts.find(Utf8ToWide(Tr("Save the changed settings before closing?"))),
                  std::wstring::npos)
            << label << ": " << FromWide(g_question.texts);
        for (const wchar_t* word : {L"Yes", L"No:", L"Ja", L"Nein"})
            EXPECT_EQ(g_question.texts.find(word), std::wstring::npos)
                << label << ": " << FromWide(g_question.texts);
        EXPECT_EQ(answer, c.answer) << label;
    }
}

// A message box of a shown window opens over that window, in its middle,
// not in the middle of the screen.
TEST(Win32Toolkit, MessageBoxesOpenOverTheirWindow)
{
    const HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 520,
                                       340, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    RECT ownerPlace{};
    GetWindowRect(owner, &ownerPlace);
    for (const MsgIcon icon : {MsgIcon::Question, MsgIcon::Information}) {
        g_seen = {};
        g_answerKey = VK_ESCAPE;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerBox);
        ASSERT_NE(timer, 0u);
        Win32Toolkit toolkit;
        toolkit.SetOwnerWindow(owner);
        toolkit.ShowMessage("Save the changed settings before closing?", "Helmtune", icon,
                            MsgButtons::SaveDiscardCancel);
        KillTimer(nullptr, timer);
        ASSERT_EQ(g_seen.title, L"Helmtune");
        const auto middle = [](LONG a, LONG b) { return (a + b) / 2; };
        EXPECT_NEAR(middle(g_seen.place.left, g_seen.place.right), middle(ownerPlace.left, ownerPlace.right),
                    2);
        EXPECT_NEAR(middle(g_seen.place.top, g_seen.place.bottom), middle(ownerPlace.top, ownerPlace.bottom),
                    2);
    }
    DestroyWindow(owner);
}

// The folder dialogs, answered from inside their own message loop as a
// player answers them: the folder typed into the item dialog's name box,
// or picked in the folder browser's tree, then OK; in a dialog opened on
// that folder, the name of a folder in it (item dialog) or nothing (the
// browser, which selects the folder it opens on), then OK; or Cancel.
enum class FolderDialog { Toolkit, Item, Browse };
enum class FolderAnswer { Choose, TakeStart, Cancel };
struct FolderCase {
    const char* label;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.label; }
    FolderDialog dialog;
    FolderAnswer answer;
};

// A folder inside the start folder, named as a player types it.
constexpr const wchar_t* kInside = L"Mods";

// A dialog that did not close on its answer is cancelled, so that the
// test fails instead of waiting for ever.
void CALLBACK CancelStuckDialog(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND dialog = ShownDialog())
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

struct FolderAnswering {
    bool browser = false;
    FolderAnswer answer = FolderAnswer::Cancel;
    std::wstring folder;
    std::wstring seenTitle;
    bool answered = false;
} g_folderAnswering;

void CALLBACK AnswerFolderDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = ShownDialog();
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    FolderAnswering& a = g_folderAnswering;
    wchar_t buffer[512] = {};
    if (a.browser)
        GetDlgItemTextW(dialog, 14146, buffer, 512);  // the browser's caption line
    else
        GetWindowTextW(dialog, buffer, 512);
    a.seenTitle = buffer;
    a.answered = true;
    if (a.answer == FolderAnswer::Cancel) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (a.answer == FolderAnswer::TakeStart) {
        if (!a.browser) {
            ClassSearch name{L"Edit"};
            EnumChildWindows(dialog, FindOfClass, reinterpret_cast<LPARAM>(&name));
            SetWindowTextW(name.found, kInside);
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return;
    }
    if (a.browser) {
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(a.folder.c_str()));
    } else {
        ClassSearch name{L"Edit"};
        EnumChildWindows(dialog, FindOfClass, reinterpret_cast<LPARAM>(&name));
        SetWindowTextW(name.found, a.folder.c_str());
    }
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Wine's folder browser finds a folder by walking its tree and comparing
// each folder's shell record byte for byte, last access time included. A
// folder changed since it was last read has its access time moved by the
// first read (Linux's relatime), which the walk itself makes: the record
// the browser took of the path and the one in its tree then differ, and
// it stays on the folder above. The folders made here a moment ago are
// read once first, as a game folder has been read since it last changed.
void ReadEveryFolderOnThePath(const std::filesystem::path& folder)
{
    for (std::filesystem::path p = folder;; p = p.parent_path()) {
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(p)) { }
        if (p == p.parent_path())
            break;
    }
}

class Win32FolderDialogTest : public ::testing::TestWithParam<FolderCase> { };

TEST_P(Win32FolderDialogTest, GivesTheChosenFolderInUtf8OrNothing)
{
    const FolderCase& c = GetParam();
    // A folder named outside Windows-1252, as many players' are.
    testing::TempFolder temp;
    const std::filesystem::path folder = temp.Host("x").parent_path() / L"\u0418\u0433\u0440\u044B SH3";
    std::filesystem::create_directories(folder / kInside);
    ReadEveryFolderOnThePath(folder / kInside);
    g_folderAnswering = {c.dialog == FolderDialog::Browse, c.answer, folder.wstring(), L"", false};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerFolderDialog);
    ASSERT_NE(timer, 0u);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, CancelStuckDialog);

    const std::string title = "Choose the Silent Hunter III folder";
    const std::string start = c.answer == FolderAnswer::TakeStart ? WideToUtf8(folder.wstring()) : "";
    std::string chosen;
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    switch (c.dialog) {
    case FolderDialog::Toolkit: {
        Win32Toolkit toolkit;
        chosen = toolkit.ChooseFolder(title, start);
        break;
    }
    case FolderDialog::Item: {
        const std::optional<std::string> item = ChooseFolderWithItemDialog(nullptr, title, start);
        ASSERT_TRUE(item.has_value()) << "the item dialog could not be opened";
        chosen = *item;
        break;
    }
    case FolderDialog::Browse:
        chosen = ChooseFolderWithBrowseDialog(nullptr, title, start);
        break;
    }
    CoUninitialize();
    KillTimer(nullptr, timer);
    KillTimer(nullptr, watchdog);

    ASSERT_TRUE(g_folderAnswering.answered);
    EXPECT_EQ(g_folderAnswering.seenTitle, Utf8ToWide(title));
    std::filesystem::path expected;
    if (c.answer == FolderAnswer::Choose)
        expected = folder;
    else if (c.answer == FolderAnswer::TakeStart)
        expected = c.dialog == FolderDialog::Browse ? folder : folder / kInside;
    EXPECT_EQ(chosen, expected.empty() ? "" : WideToUtf8(expected.wstring()));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, Win32FolderDialogTest,
    ::testing::Values(
        FolderCase{"ToolkitChoose", FolderDialog::Toolkit, FolderAnswer::Choose},
        FolderCase{"ToolkitCancel", FolderDialog::Toolkit, FolderAnswer::Cancel},
        FolderCase{"ToolkitOpensOnTheStartFolder", FolderDialog::Toolkit, FolderAnswer::TakeStart},
        FolderCase{"ItemOpensOnTheStartFolder", FolderDialog::Item, FolderAnswer::TakeStart},
        FolderCase{"BrowseOpensOnTheStartFolder", FolderDialog::Browse, FolderAnswer::TakeStart},
        FolderCase{"ItemChoose", FolderDialog::Item, FolderAnswer::Choose},
        FolderCase{"BrowseChoose", FolderDialog::Browse, FolderAnswer::Choose},
        FolderCase{"BrowseCancel", FolderDialog::Browse, FolderAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.label); });

// A game folder under the throw-away prefix's Program Files and the folder
// in the local application data where VirtualStore keeps a player's own
// copies of its files. Wine redirects nothing, so it stands for a tool that
// is not redirected.
class ProgramFilesGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("SH3_THROWAWAY_DOCUMENTS"))
            GTEST_SKIP() << "writes into Program Files and the local application data of a throw-away prefix";
        const std::filesystem::path programFiles = Known(L"ProgramFiles");
        const std::filesystem::path localAppData = Known(L"LOCALAPPDATA");
        ASSERT_FALSE(programFiles.empty());
        ASSERT_FALSE(localAppData.empty());
        const std::wstring name = L"sh3tools-copies-" + std::to_wstring(GetCurrentProcessId());
        game_ = programFiles / name;
        copy_ = localAppData / L"VirtualStore" / programFiles.relative_path() / name;
        gameFolder_ = WideToUtf8(game_.wstring()) + "\\";
    }

    void TearDown() override
    {
        host::UseGameFileCopies({}, {});
        sh3::testing::ForgetCachedFiles();
        if (!game_.empty()) {
            std::filesystem::remove_all(game_);
            std::filesystem::remove_all(copy_);
        }
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path game_;
    std::filesystem::path copy_;
    std::string gameFolder_;

private:
    static std::filesystem::path Known(const wchar_t* variable)
    {
        wchar_t buffer[MAX_PATH] = {};
        GetEnvironmentVariableW(variable, buffer, MAX_PATH);
        return std::filesystem::path(buffer);
    }
};

// With a VirtualStore copy of one of its files the player is told; without
// the copy nothing is said.
TEST_F(ProgramFilesGame, ToldWhenTheGameReadsCopies)
{
    Write(game_ / L"data" / L"Cfg" / L"main.cfg", "[TIME COMPRESSION]\r\n");
    const std::vector<std::string> files = {"data\\Cfg\\main.cfg"};

    testing::RecordingToolkit toolkit;
    TellWhereTheGameReads(toolkit, "Helmtune", gameFolder_, files);
    EXPECT_TRUE(toolkit.messages.empty());

    Write(copy_ / L"data" / L"Cfg" / L"main.cfg", "[TIME COMPRESSION]\r\n");
    TellWhereTheGameReads(toolkit, "Helmtune", gameFolder_, files);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
    EXPECT_NE(toolkit.messages[0].text.find(FromWide(copy_.wstring()) + "\\"), std::string::npos)
        << toolkit.messages[0].text;
    EXPECT_NE(toolkit.messages[0].text.find(gameFolder_), std::string::npos);
}

// The game with a VirtualStore copy of main.cfg, found as the tools find
// it: main.cfg is read and saved in the copy the game reads, maps.cfg (no
// copy) in the game folder, and the player is told once which folder is
// edited and why.
TEST_F(ProgramFilesGame, EditsTheCopiesTheGameReads)
{
    Write(game_ / L"SH3.EXE", "MZ");
    Write(game_ / L"data" / L"Cfg" / L"main.cfg", "[TIME COMPRESSION]\r\nTC0=1\r\n");
    Write(game_ / L"data" / L"Menu" / L"cfg" / L"maps.cfg", "[Map0]\r\nInitialZoom=2\r\n");
    Write(copy_ / L"data" / L"Cfg" / L"main.cfg", "[TIME COMPRESSION]\r\nTC0=8\r\n");
    const std::vector<std::string> files = {"data\\Cfg\\main.cfg", "data\\Menu\\cfg\\maps.cfg"};

    testing::RecordingToolkit toolkit;
    toolkit.commandLine = "--game-folder \"" + WideToUtf8(game_.wstring()) + "\"";
    ASSERT_EQ(LocateGameFolder(toolkit, files), gameFolder_);
    EXPECT_EQ(ReadINI(gameFolder_ + files[0], "TIME COMPRESSION", "TC0"), "8");
    EXPECT_EQ(ReadINI(gameFolder_ + files[1], "Map0", "InitialZoom"), "2");
    WriteINI(gameFolder_ + files[0], "TIME COMPRESSION", "TC0", "16");
    WriteINI(gameFolder_ + files[1], "Map0", "InitialZoom", "4");
    EXPECT_EQ(Read(copy_ / L"data" / L"Cfg" / L"main.cfg"), "[TIME COMPRESSION]\r\nTC0=16\r\n");
    EXPECT_EQ(Read(game_ / L"data" / L"Cfg" / L"main.cfg"), "[TIME COMPRESSION]\r\nTC0=1\r\n");
    EXPECT_EQ(Read(game_ / L"data" / L"Menu" / L"cfg" / L"maps.cfg"), "[Map0]\r\nInitialZoom=4\r\n");
    EXPECT_FALSE(std::filesystem::exists(copy_ / L"data" / L"Menu" / L"cfg" / L"maps.cfg"));

    TellWhereTheGameReads(toolkit, "Helmtune", gameFolder_, files);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text.rfind("Helmtune edits your own copies of the game's files in\r\n" +
                                                 WideToUtf8(copy_.wstring()) + "\\\r\n",
                                             0),
              0u)
        << toolkit.messages[0].text;
}

}  // namespace
}  // namespace sh3::win32
