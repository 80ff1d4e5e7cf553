// The Win32 window as a user meets it: a copy of the sample game folder
// beside the program, the window driven through its controls' messages
// (keys in the choice boxes, clicks in the lists, button clicks), the files
// checked byte for byte after each save, message boxes and beeps seen
// through the toolkit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "helmtune/win32/helmtune_win32_form1.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/core/special_folder/special_folder.h"
#include "helmtune/core/target_identification.h"
#include "shared/testing/temp_folder.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/win32/win32_text.h"

namespace sh3::helmtune {
namespace {

using sh3::testing::RecordingToolkit;
using sh3::testing::TempFolder;

// Paths relative to the game folder, valid both in the sample folder and in its copy, so one entry
// serves SampleFile and game.Read. Comparing the two over this list shows that an action wrote
// nothing.
const char* const kGameFiles[] = {"data/Cfg/main.cfg", "data/Menu/cfg/maps.cfg", "data/Roster/English.cfg",
                                  "data/Roster/German.cfg"};

// Reads the sample itself, not the test's copy, so expected texts are unaffected by what a test
// saves. Binary mode keeps the \r\n line ends that the byte comparisons depend on. A file that
// cannot be opened gives an empty string.
std::string SampleFile(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(HELMTUNE_SAMPLE_GAME) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only, so the search text must be long enough to hit the right line. A
// text that is not found fails the test but comes back unchanged, because replacing at npos would
// throw.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string TextOf(HWND control)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(control, buffer, 256);
    return win32::FromWide(buffer);
}

// Runs what the window has queued, as its message loop would.
void Pump()
{
    MSG message;
    // The null window handle takes messages for every window of this thread, and PeekMessageW
    // returns at once when the queue is empty, where GetMessageW would wait.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A copy of the sample game folder beside the program (SH3.EXE included).
// The documents copy lands in the documents folder of the throw-away wine
// prefix that the test run makes; elsewhere the tests that need it skip.
class Form1WindowTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so form is constructed while the game folder is
    // still unfilled. The files are in place by the time a test calls Form_Load.
    Form1WindowTest()
    {
        std::filesystem::copy(HELMTUNE_SAMPLE_GAME, game.Host(""), std::filesystem::copy_options::recursive);
        sh3::testing::OverrideAppFolder(game.Logical());
    }
    // This body runs while form, toolkit and game still exist. The members go afterwards in
    // reverse order of declaration: form before the toolkit it was given, and the game folder
    // last.
    ~Form1WindowTest() override
    {
        sh3::testing::OverrideAppFolder("");
        sh3::testing::ForgetCachedFiles();  // no watch holds the documents copy's folder open
        if (!documentsCopy_.empty())
            std::filesystem::remove_all(documentsCopy_);
    }

    // An assertion that returns early is not possible in a function with a result, so a missing
    // control is recorded as a failure and the null handle goes on to the caller.
    HWND Find(const char* name)
    {
        HWND control = form.Find(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A failed ASSERT leaves only this function, not the test that called it. The window is shown
    // without being activated, and its painting is done before the test starts sending input.
    void Open()
    {
        form.Form_Load();
        ASSERT_TRUE(form.IsLoaded());
        ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(form.Handle());
        Pump();
    }

    // A key pressed in a closed choice box.
    void Key(const char* box, WPARAM key)
    {
        HWND control = Find(box);
        // Sent straight to the box's window procedure, so the box needs no keyboard focus.
        SendMessageW(control, WM_KEYDOWN, key, 0);
        // The two top bits mark a key that was down before and is now being released, as Windows
        // sets them for a real WM_KEYUP.
        SendMessageW(control, WM_KEYUP, key, 0xC0000000);
        Pump();
    }

    std::string Chosen(const char* box)
    {
        HWND control = Find(box);
        return win32::EntryText(control, win32::ChosenEntry(control));
    }

    // Clicks one entry of a multi-selection list, scrolled into view.
    void ClickEntry(const char* list, const char* entry)
    {
        HWND control = Find(list);
        // Starting at -1 searches the whole list from the top. The match must be exact, or "1"
        // could find "10" or "100". The temporary wide string lives until the call has returned.
        const LRESULT index = SendMessageW(control, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(win32::ToWide(entry).c_str()));
        ASSERT_NE(index, LB_ERR) << entry;
        // The entry must be in view before its rectangle is asked for: the rectangle is relative
        // to the list's client area, and an entry scrolled out would give a point outside it.
        SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT r{};
        SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Real mouse messages make the list notify its parent as it does for a user; setting the
        // selection with LB_SETSEL would send no such notification.
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(control, WM_LBUTTONUP, 0, at);
        Pump();
    }

    std::vector<std::string> SelectedEntries(const char* list)
    {
        HWND control = Find(list);
        std::vector<std::string> out;
        // One flag per entry in list order, so the texts come out in the order of the list and not
        // in the order of the clicks.
        const std::vector<bool> selected = win32::SelectedEntries(control);
        for (std::size_t i = 0; i < selected.size(); ++i) {
            if (!selected[i])
                continue;
            // LB_GETTEXT takes no buffer size, so each entry must fit in 31 characters and the
            // terminator. The zoom levels are far shorter, "40000" for example.
            wchar_t buffer[32] = {};
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
            out.push_back(win32::FromWide(buffer));
        }
        return out;
    }

    void Click(const char* button)
    {
        // BM_CLICK is handled before SendMessageW returns, so the button's work is done by then;
        // Pump runs only what that work posted.
        SendMessageW(Find(button), BM_CLICK, 0, 0);
        Pump();
    }

    std::map<std::string, std::string> GameFiles()
    {
        std::map<std::string, std::string> files;
        for (const char* f : kGameFiles)
            files[f] = game.Read(f);
        return files;
    }

    // The folder of the documents copy, made empty for this test; "" when
    // the documents folder is not a throw-away one.
    std::filesystem::path DocumentsCopyFolder()
    {
        const char* throwAway = std::getenv("SH3_THROWAWAY_DOCUMENTS");
        const std::string documents = GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
        // This check guards the remove_all below, which would otherwise delete an SH3 folder in
        // someone's real documents. Returning here also leaves documentsCopy_ empty, so the
        // destructor deletes nothing.
        if (!throwAway || documents.empty())
            return {};
        // Remembers the SH3 folder itself, two levels above the returned data/cfg, so that the
        // destructor removes the whole tree.
        documentsCopy_ = std::filesystem::path(win32::ToWide(documents)) / L"SH3";
        std::filesystem::remove_all(documentsCopy_);
        std::filesystem::create_directories(documentsCopy_ / L"data" / L"cfg");
        return documentsCopy_ / L"data" / L"cfg";
    }

    TempFolder game;
    RecordingToolkit toolkit;
    // Must stay declared after toolkit, because members are built in this order and the
    // constructor takes the toolkit.
    Form1 form{toolkit, GetModuleHandleW(nullptr), 96, false};

private:
    std::filesystem::path documentsCopy_;
};

// Unlike SampleFile, tells a file that was not written from one that was written empty.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every control at its place in pixels at 96 dots per inch (twips / 15),
// with its caption; twice the size at 192.
TEST_F(Form1WindowTest, EveryControlAtItsPlace)
{
    struct Placement {
        std::string name;
        // Also decides whether the height is checked at double size: controls without a caption,
        // the lists among them, have their bottom edge compared at 96 dots per inch only.
        const char* caption;  // nullptr for boxes and lists
        RECT pixels;          // left, top, right, bottom
    };
    std::vector<Placement> table = {
        {"Label1_0", "Speed Settings", {5, 5, 166, 236}},
        {"Label1_1", "Map Zoom Settings", {175, 5, 511, 231}},
        {"Label3", "Target Auto Identify", {5, 240, 166, 286}},
        {"Label2_0", "Navigation Map", {230, 25, 305, 38}},
        {"Label2_1", "Attack Map", {415, 25, 470, 38}},
        {"lblMap1_0", "Zoom Levels", {145, 45, 246, 61}},
        {"lblMap1_1", "Zoom Levels", {330, 45, 431, 61}},
        {"lblMap1_2", "Initial Zoom", {145, 120, 246, 136}},
        {"lblMap1_3", "Initial Zoom", {330, 120, 431, 136}},
        {"lstMapZoom_0", nullptr, {250, 45, 321, 122}},
        {"lstMapZoom_1", nullptr, {435, 45, 506, 122}},
        {"cboMapZoom_0", nullptr, {250, 120, 321, 141}},
        {"cboMapZoom_1", nullptr, {435, 120, 506, 141}},
        {"lblMapUnit0_0", "Symbol Zoom", {145, 150, 246, 166}},
        {"lblMapUnit0_1", "Groups Zoom", {145, 170, 246, 186}},
        {"lblMapUnit0_2", "City Zoom", {145, 190, 246, 206}},
        {"lblMapUnit0_3", "Krieg Zoom", {145, 210, 246, 226}},
        {"lblMapUnit1_0", "Symbol Zoom", {330, 150, 431, 166}},
        {"lblMapUnit1_1", "Groups Zoom", {330, 170, 431, 186}},
        {"cboUnitZoom0_0", nullptr, {250, 145, 321, 166}},
        {"cboUnitZoom0_1", nullptr, {250, 165, 321, 186}},
        {"cboUnitZoom0_2", nullptr, {250, 185, 321, 206}},
        {"cboUnitZoom0_3", nullptr, {250, 205, 321, 226}},
        {"cboUnitZoom1_0", nullptr, {435, 145, 506, 166}},
        {"cboUnitZoom1_1", nullptr, {435, 165, 506, 186}},
        {"cboAutoIdent", nullptr, {55, 260, 106, 281}},
        {"Command2", "Reload", {345, 265, 426, 286}},
        {"Command1", "Save", {430, 265, 511, 286}},
    };
    const char* tc[] = {"Land Proximity", "Critical Damage", "Crew Efficiency", "Air Enemy Detected",
                        "Enemy Detected", "Radio Report",    "Pray State",      "Hunter State",
                        "3D Render",      "Maximum"};
    for (int i = 0; i < 10; ++i) {
        // Rows are 20 pixels apart, and label and box share a bottom edge. For row 3 the label
        // spans 35 + 60 = 95 to 111 and the box 30 + 60 = 90 to 111.
        table.push_back({"lblTC_" + std::to_string(i), tc[i], {10, 35 + 20 * i, 106, 51 + 20 * i}});
        table.push_back({"cboTC_" + std::to_string(i), nullptr, {110, 30 + 20 * i, 161, 51 + 20 * i}});
    }
    // The 28 entries above and 20 from the loop make 48. Together with finding each name below,
    // the equal count shows that the window has no further control.
    EXPECT_EQ(form.Controls().All().size(), table.size());

    RecordingToolkit otherToolkit;
    // A second window with a toolkit of its own. Neither window is loaded here, so the layout has
    // to be complete once the constructor is done.
    Form1 large(otherToolkit, GetModuleHandleW(nullptr), 192, false);
    for (const auto& [window, factor] : {std::pair{&form, 1}, std::pair{&large, 2}}) {
        EXPECT_EQ(TextOf(window->Handle()), "Helmtune");
        RECT client{};
        GetClientRect(window->Handle(), &client);
        EXPECT_EQ(client.right, 516 * factor);
        EXPECT_EQ(client.bottom, 290 * factor);
        for (const Placement& p : table) {
            SCOPED_TRACE(p.name + " x" + std::to_string(factor));
            HWND control = window->Find(p.name);
            ASSERT_NE(control, nullptr);
            RECT r{};
            GetWindowRect(control, &r);
            // GetWindowRect answers in screen coordinates, while the table counts from the
            // window's client area. Passing 2 points converts both corners of the rectangle.
            MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.left, p.pixels.left * factor);
            EXPECT_EQ(r.top, p.pixels.top * factor);
            EXPECT_EQ(r.right, p.pixels.right * factor);
            // A choice box's height follows its font and may differ slightly
            // from the laid-out 315 twips at other resolutions.
            if (factor == 1 || p.caption) {
                EXPECT_EQ(r.bottom, p.pixels.bottom * factor);
            }
            if (p.caption) {
                EXPECT_EQ(TextOf(control), p.caption);
            }
        }
    }

    wchar_t className[32] = {};
    GetClassNameW(Find("cboTC_0"), className, 32);
    EXPECT_STREQ(className, L"ComboBox");
    // The drop-down styles are the numbers 1 to 3 in the two lowest bits, not separate flags, so
    // both bits are masked and compared. Testing with CBS_DROPDOWNLIST alone would also accept
    // CBS_DROPDOWN.
    EXPECT_EQ(GetWindowLongW(Find("cboTC_0"), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    EXPECT_NE(GetWindowLongW(Find("lstMapZoom_0"), GWL_STYLE) & LBS_MULTIPLESEL, 0);
    EXPECT_EQ(GetWindowLongW(Find("lblTC_0"), GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
    // SS_LEFT is zero, so it can only be recognised by comparing the masked type, not by testing a
    // bit.
    EXPECT_EQ(GetWindowLongW(Find("Label2_0"), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
}

// What the screen shows of `screen` (a rectangle in screen coordinates),
// pixel by pixel.
std::vector<COLORREF> ScreenPixels(const RECT& screen)
{
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    std::vector<COLORREF> pixels;
    // The device context of the whole screen, so the copy holds what is really visible, including
    // anything another control painted over the place.
    HDC display = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(display);
    // Made compatible with the display and not with the memory context, which starts with a
    // one-pixel monochrome bitmap and would give a bitmap without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, display, screen.left, screen.top, SRCCOPY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(copy, x, y));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, display);
    return pixels;
}

// Every choice box shows its whole arrow button on the screen, the same in
// each box: a caption that reaches under a box (the map group's captions
// begin left of the speed boxes' buttons) paints only beside it.
TEST_F(Form1WindowTest, EveryChoiceBoxShowsItsArrowButton)
{
    Open();
    // Erases and repaints the window and all its children at once, so that a caption overlapping a
    // box has had its chance to paint over it before the pixels are read.
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    std::optional<std::vector<COLORREF>> first;
    int boxes = 0;
    for (const auto& [name, control] : form.Controls().All()) {
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        if (std::wstring(className) != L"ComboBox")
            continue;
        ++boxes;
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the structure's size is filled in beforehand.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(control, &info)) << name;
        RECT button = info.rcButton;
        MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&button), 2);
        // Without a real width the pixel lists would be empty, and empty lists compare equal.
        ASSERT_GT(button.right - button.left, 4) << name;
        const std::vector<COLORREF> pixels = ScreenPixels(button);
        // The first box found is the reference for the rest. Were its own button the one painted
        // over, the intact ones after it would differ and the test would still fail.
        if (!first)
            first = pixels;
        EXPECT_TRUE(pixels == *first) << name << "'s arrow button differs from the first box's";
    }
    // Ten speed boxes, two for the initial zoom, six for the unit zooms and the one for the target
    // setting. The count keeps the loop from passing because it matched too few.
    EXPECT_EQ(boxes, 19);
}

// Every caption fits its label in the font the window found on this
// system: none is cut off, as they were where a wider font stood in.
TEST_F(Form1WindowTest, EveryCaptionFitsItsLabel)
{
    int captions = 0;
    for (const auto& [name, control] : form.Controls().All()) {
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        if (std::wstring(className) != L"Static")
            continue;
        ++captions;
        wchar_t text[256] = {};
        const int length = GetWindowTextW(control, text, 256);
        HDC dc = GetDC(control);
        // A fresh device context has the system font selected, so the label's own font must be put
        // in before measuring, or the width would belong to another font.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, length, &size);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        RECT client{};
        GetClientRect(control, &client);
        EXPECT_LE(size.cx, client.right) << name;
    }
    EXPECT_EQ(captions, 25);
}

// Tab goes through the boxes, lists and buttons in reading order.
TEST_F(Form1WindowTest, TabOrderIsReadingOrder)
{
    // The two maps are walked row by row, so their unit zoom boxes alternate. Rows three and four
    // exist for the first map only, hence cboUnitZoom0_2 followed directly by cboUnitZoom0_3.
    const std::vector<std::string> expected = {
        "cboTC_0",        "cboTC_1",        "cboTC_2",        "cboTC_3",        "cboTC_4",
        "cboTC_5",        "cboTC_6",        "cboTC_7",        "cboTC_8",        "cboTC_9",
        "lstMapZoom_0",   "lstMapZoom_1",   "cboMapZoom_0",   "cboMapZoom_1",   "cboUnitZoom0_0",
        "cboUnitZoom1_0", "cboUnitZoom0_1", "cboUnitZoom1_1", "cboUnitZoom0_2", "cboUnitZoom0_3",
        "cboAutoIdent",   "Command2",       "Command1"};
    std::vector<std::string> order;
    // With no starting control this gives the first tab stop. Asking the dialog functions for the
    // order needs neither key presses nor the focus.
    HWND first = GetNextDlgTabItem(form.Handle(), nullptr, FALSE);
    HWND control = first;
    do {
        for (const auto& [name, handle] : form.Controls().All())
            if (handle == control)
                order.push_back(name);
        // The walk normally ends when it wraps round to the first control. The size limit stops a
        // cycle that misses the first one: it lets in one name more than the 23 expected, enough
        // for the comparison to fail.
        control = GetNextDlgTabItem(form.Handle(), control, FALSE);
    } while (control && control != first && order.size() <= expected.size());
    EXPECT_EQ(order, expected);
}

TEST_F(Form1WindowTest, LoadShowsTheGameSettings)
{
    Open();
    // One value per speed row, in the order of the keys in main.cfg: index 2 is CrewEfficiency
    // with 256, index 9 is Maximum with 1024.
    const char* tc[] = {"32", "1", "256", "1", "1", "32", "8", "8", "32", "1024"};
    for (int i = 0; i < 10; ++i) {
        const std::string name = "cboTC_" + std::to_string(i);
        EXPECT_EQ(SendMessageW(Find(name.c_str()), CB_GETCOUNT, 0, 0), 14);
        EXPECT_EQ(Chosen(name.c_str()), tc[i]) << i;
    }
    EXPECT_EQ(SelectedEntries("lstMapZoom_0"),
              std::vector<std::string>(
                  {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000", "2000", "4000"}));
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              std::vector<std::string>({"1", "2", "5", "10", "20", "50", "100", "200", "500"}));
    EXPECT_EQ(SendMessageW(Find("lstMapZoom_1"), LB_GETCOUNT, 0, 0), 15);
    EXPECT_EQ(Chosen("cboMapZoom_0"), "200");
    EXPECT_EQ(Chosen("cboMapZoom_1"), "20");
    EXPECT_EQ(Chosen("cboUnitZoom0_0"), "100");
    EXPECT_EQ(Chosen("cboUnitZoom0_1"), "2000");
    EXPECT_EQ(Chosen("cboUnitZoom0_2"), "500");
    EXPECT_EQ(Chosen("cboUnitZoom0_3"), "1000");
    EXPECT_EQ(Chosen("cboUnitZoom1_0"), "50");
    EXPECT_EQ(Chosen("cboUnitZoom1_1"), "200");
    EXPECT_EQ(Chosen("cboAutoIdent"), "ON");
    EXPECT_TRUE(toolkit.messages.empty());
}

// One click toggles one entry; the others keep their state.
TEST_F(Form1WindowTest, OneClickTogglesOneZoomLevel)
{
    Open();
    ClickEntry("lstMapZoom_1", "40000");
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              std::vector<std::string>({"1", "2", "5", "10", "20", "50", "100", "200", "500", "40000"}));
    // The second click on "40000" undoes the first, and "1" was selected from the start, so its
    // click takes it out. Eight of the nine loaded levels remain.
    ClickEntry("lstMapZoom_1", "40000");
    ClickEntry("lstMapZoom_1", "1");
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              std::vector<std::string>({"2", "5", "10", "20", "50", "100", "200", "500"}));
}

// The user changes boxes and list entries and saves: every file ends byte
// for byte as expected, the documents copy included, and one beep sounds.
TEST_F(Form1WindowTest, SaveWritesTheUsersChoices)
{
    // Called before Open so that the documents copy starts from an empty folder; the skip has to
    // stand in the test body, since it works by returning.
    const std::filesystem::path documents = DocumentsCopyFolder();
    if (documents.empty())
        GTEST_SKIP() << "the documents folder is not a throw-away one";
    Open();
    Key("cboTC_2", VK_DOWN);              // 256 -> 512
    Key("cboTC_9", VK_UP);                // 1024 -> 512
    Key("cboMapZoom_1", VK_DOWN);         // 20 -> 50
    Key("cboUnitZoom0_3", VK_END);        // 1000 -> 40000
    Key("cboAutoIdent", VK_UP);           // ON -> OFF
    ClickEntry("lstMapZoom_0", "1");      // deselect
    ClickEntry("lstMapZoom_0", "20000");  // select
    ClickEntry("lstMapZoom_1", "4000");   // select
    ClickEntry("lstMapZoom_1", "500");    // deselect
    Click("Command1");

    std::string mainCfg = SampleFile("data/Cfg/main.cfg");
    mainCfg = Replaced(mainCfg, "CrewEfficiency=256", "CrewEfficiency=512");
    mainCfg = Replaced(mainCfg, "Maximum=1024", "Maximum=512");
    // Unchanged settings keep their lines, comments included.
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), mainCfg);
    // No file was there before, so this is the whole text a save creates: each key of the section
    // in order, without the comments that the game folder's file keeps.
    EXPECT_EQ(ReadFile(documents / L"main.cfg"),
              "[TIME COMPRESSION]\r\nLandProximity=32\r\nCriticalDamage=1\r\nCrewEfficiency=512\r\n"
              "AirEnemyDetected=1\r\nEnemyDetected=1\r\nRadioReport=32\r\nPrayState=8\r\nHunterState=8\r\n"
              "3DRender=32\r\nMaximum=512\r\n");

    std::string maps = SampleFile("data/Menu/cfg/maps.cfg");
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500,1000,2000,4000",
                    "ZoomLevels=2,5,10,20,50,100,200,500,1000,2000,4000,20000");
    // The remark after the semicolon is part of the search text because it disappears with the
    // changed value. Deselecting 500 and selecting 4000 turns the end "200,500" into "200,4000".
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500;the attack map stays close",
                    "ZoomLevels=1,2,5,10,20,50,100,200,4000");
    // The line end in the search text keeps the first map's "InitialZoom=200" from matching.
    maps = Replaced(maps, "InitialZoom=20\r\n", "InitialZoom=50\r\n");
    maps = Replaced(maps, "KriegZoom=1000", "KriegZoom=40000");
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"), maps);

    for (const char* roster : {"data/Roster/English.cfg", "data/Roster/German.cfg"}) {
        std::string expected = SampleFile(roster);
        // 14 is the length of "[ClassNames]" plus \r\n, so the replaced part runs from the first
        // line below the heading to the blank line before [Ranks]. With the setting OFF, each ship
        // class there gets a line of its key and "=-".
        const auto from = expected.find("[ClassNames]\r\n") + 14;
        const auto to = expected.find("\r\n\r\n[Ranks]");
        std::string dashes;
        for (const ShipClass& c : kShipClasses)
            dashes += (dashes.empty() ? "" : "\r\n") + std::string(c.key) + "=-";
        expected.replace(from, to - from, dashes);
        EXPECT_EQ(game.Read(roster), expected) << roster;
    }
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_TRUE(toolkit.messages.empty());
    EXPECT_EQ(Chosen("cboTC_2"), "512");

    // "ON" again writes the class names, the German ones in Windows-1252.
    Key("cboAutoIdent", VK_DOWN);
    Click("Command1");
    EXPECT_EQ(game.Read("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));
    EXPECT_EQ(toolkit.beeps, 2);
}

// A value that is none of the zoom choices leaves its box blank; saving
// keeps the stored value.
TEST_F(Form1WindowTest, BlankZoomBoxKeepsItsStoredValue)
{
    // 3 and 750 are not among the choices, and several keys and the whole [Map1] section are
    // absent, so one save covers both kept and added values.
    game.Write("data/Menu/cfg/maps.cfg", "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\n");
    Open();
    EXPECT_EQ(win32::ChosenEntry(Find("cboMapZoom_0")), -1);
    EXPECT_EQ(SendMessageW(Find("cboMapZoom_0"), CB_GETCOUNT, 0, 0), 15);
    EXPECT_EQ(win32::ChosenEntry(Find("cboUnitZoom0_2")), -1);
    Click("Command1");
    // The stored 3 and 750 survive, while each absent key is added with the value 1 and [Map1]
    // follows as a new section. CityZoom and KriegZoom belong to the first map only.
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"),
              "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n"
              "KriegZoom=1\r\n[Map1]\r\nZoomLevels=1\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n");
    EXPECT_EQ(toolkit.beeps, 1);
}

TEST_F(Form1WindowTest, ReloadDropsUnsavedChangesAndShowsFilesChangedMeanwhile)
{
    Open();
    Key("cboTC_5", VK_HOME);
    Key("cboAutoIdent", VK_UP);
    ClickEntry("lstMapZoom_1", "40000");
    // Proves that the change reached the box; without it, the check for "32" after the reload
    // could pass though nothing had been changed.
    ASSERT_EQ(Chosen("cboTC_5"), "0");
    Click("Command2");
    EXPECT_EQ(Chosen("cboTC_5"), "32");
    // A reload must not append the choices a second time, so the box still has 14 entries and the
    // ON/OFF box below still has 2.
    EXPECT_EQ(SendMessageW(Find("cboTC_5"), CB_GETCOUNT, 0, 0), 14);
    EXPECT_EQ(Chosen("cboAutoIdent"), "ON");
    EXPECT_EQ(SendMessageW(Find("cboAutoIdent"), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              std::vector<std::string>({"1", "2", "5", "10", "20", "50", "100", "200", "500"}));
    for (const char* f : kGameFiles)
        EXPECT_EQ(game.Read(f), SampleFile(f)) << f;

    // Changes made outside the window: the class name "-" must turn the setting to OFF, and speed
    // keys absent from main.cfg must show 1.
    game.Write("data/Roster/English.cfg", "[ClassNames]\r\nType0=-\r\n");
    game.Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\nMaximum=4096\r\n");
    Click("Command2");
    EXPECT_EQ(Chosen("cboAutoIdent"), "OFF");
    EXPECT_EQ(Chosen("cboTC_9"), "4096");
    EXPECT_EQ(Chosen("cboTC_0"), "1");
    EXPECT_EQ(toolkit.beeps, 0);
}

TEST_F(Form1WindowTest, ReloadWithoutMapsCfgEndsWithTheMissingFileMessage)
{
    Open();
    std::filesystem::remove(game.Host("data/Menu/cfg/maps.cfg"));
    Click("Command2");
    // Has to be an ASSERT, because the lines below index the first message.
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "SH3 CFG file not found");
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not correct, missing " + game.Logical() +
                  "data\\Menu\\cfg\\maps.cfg!");
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    // The toolkit only records the request to end the program, so the test runs on and can look at
    // the exit status.
    EXPECT_TRUE(toolkit.ended);
    EXPECT_NE(toolkit.exitStatus, 0);
    EXPECT_EQ(toolkit.beeps, 0);
}

TEST_F(Form1WindowTest, MissingGameFileAtStartLeavesTheWindowUnloaded)
{
    std::filesystem::remove(game.Host("data/Roster/German.cfg"));
    // Called directly instead of through Open, which asserts that the window is loaded.
    form.Form_Load();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(toolkit.ended);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not correct, missing " + game.Logical() +
                  "data\\Roster\\German.cfg!");
}

// One way to close the window. An answer is given exactly where change is set, since only changed
// settings lead to the question.
struct CloseCase {
    const char* name;
    bool change;
    std::optional<MsgAnswer> answer;  // nothing: no question expected
    bool closes;
    bool saved;
};

class Form1WindowCloseTest : public Form1WindowTest, public ::testing::WithParamInterface<CloseCase> { };

// Closing the window: unchanged settings close at once; changed ones ask
// whether to save, discard or stay.
TEST_P(Form1WindowCloseTest, AsksOnlyWithUnsavedChanges)
{
    const CloseCase& c = GetParam();
    Open();
    if (c.change) {
        Key("cboTC_1", VK_DOWN);  // 1 -> 2
        ClickEntry("lstMapZoom_0", "1");
    } else {
        // Changed and changed back is unchanged.
        Key("cboTC_1", VK_DOWN);
        Key("cboTC_1", VK_UP);
        for (const char* entry : {"1", "1"})
            ClickEntry("lstMapZoom_0", entry);
    }
    // Queued before the close message, because SendMessageW returns only after the window has
    // asked its question and acted on the answer.
    if (c.answer)
        toolkit.answers.push_back(*c.answer);
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    Pump();
    // The handle stops being a window once the form is destroyed; after "Cancel" it must still be
    // one.
    EXPECT_EQ(IsWindow(form.Handle()) == FALSE, c.closes);
    if (c.answer) {
        ASSERT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(toolkit.messages[0].text, "Save the changed settings before closing?");
        EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
        EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(toolkit.messages.empty());
    }
    if (c.saved) {
        // The key press moved the second speed box from 1 to 2, and that must be the only
        // difference in main.cfg.
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"),
                  Replaced(SampleFile("data/Cfg/main.cfg"), "CriticalDamage=1", "CriticalDamage=2"));
        EXPECT_EQ(toolkit.beeps, 1);
    } else {
        for (const char* f : kGameFiles)
            EXPECT_EQ(game.Read(f), SampleFile(f)) << f;
        EXPECT_EQ(toolkit.beeps, 0);
    }
    if (!c.closes) {
        EXPECT_EQ(Chosen("cboTC_1"), "2");  // the choices stay as they were
    }
}

// The names given by the last argument become part of the test names, so each must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, Form1WindowCloseTest,
                         ::testing::Values(CloseCase{"Unchanged", false, std::nullopt, true, false},
                                           CloseCase{"Save", true, MsgAnswer::Save, true, true},
                                           CloseCase{"Discard", true, MsgAnswer::Discard, true, false},
                                           CloseCase{"Cancel", true, MsgAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sh3::helmtune
