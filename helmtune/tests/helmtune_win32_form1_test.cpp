// The Win32 window as a user meets it: a copy of the sample game folder
// beside the program, the window driven through its controls' messages
// (keys in the choice boxes, clicks in the lists, button clicks), the files
// checked byte for byte after each save, message boxes and beeps seen
// through the toolkit. The scenarios it shares with the Qt window run
// through the Win32 driver; after them come the tests of what only the
// Win32 window has: dpi, arrow buttons, focus frames, button captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "helmtune/core/helmtune_window_table.h"
#include "helmtune/tests/helmtune_win32_driver.h"
#include "helmtune/tests/helmtune_window_scenarios.h"
#include "helmtune/win32/helmtune_win32_form1.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/win32_accessible_name_reader.h"
#include "shared/testing/win32_caption_strokes.h"
#include "shared/testing/window_driver_test.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::helmtune {
namespace {

using namespace testing;
using sh3::testing::RecordingToolkit;

// --- the shared scenarios ---

SH3_RUN_WINDOW_SCENARIOS(Win32WindowScenario, HelmtuneWin32Driver, HelmtuneWindowDriver,
                         HelmtuneWindowScenarios());

// The same in German, each text as the German catalogue has it.
SH3_RUN_WINDOW_SCENARIOS(Win32WindowScenarioInGerman, sh3::testing::InGerman<HelmtuneWin32Driver>,
                         HelmtuneWindowDriver, HelmtuneWindowScenarios());

// The window in every language and in the pseudo-language, at 96 and at
// 192 dots per inch: every caption and button whole, none shrunk below
// kReadableCaptionPoints, none reaching into another control or out of the
// window (a failure lists what is cut).
class Win32WindowInLanguage : public ::testing::TestWithParam<std::string> { };

TEST_P(Win32WindowInLanguage, ShowsEveryCaptionWhole)
{
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        sh3::testing::InLanguage<HelmtuneWin32Driver> language(GetParam(), dpi);
        HelmtuneWin32Driver& w = language;
        w.Open();
        const std::string cut = CaptionsCut(w);
        EXPECT_EQ(cut, "");
        EXPECT_EQ(w.TextsOverlapping({"Label1_0", "Label1_1", "Label3"}), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Win32WindowInLanguage, ::testing::ValuesIn(CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

// --- the Win32 window only ---

using Win32Window = sh3::testing::WindowDriverTest<HelmtuneWin32Driver>;

// The window itself, for the tests of what only the Win32 window has.
class Win32WindowOnly : public Win32Window {
protected:
    HWND Find(const char* name)
    {
        HWND control = form.Find(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Open() { driver().Open(); }
    static void Pump() { HelmtuneWin32Driver::Pump(); }

    Form1& form = driver().Form();
};

// Every control, its caption and class, twice the size at 192 dots per
// inch; the window has no other control.
TEST_F(Win32WindowOnly, PlacesScaleWithTheScreensDpi)
{
    const std::vector<Placement> table = Placements();
    EXPECT_EQ(form.Controls().All().size(), table.size());

    RecordingToolkit otherToolkit;
    Form1 large(otherToolkit, GetModuleHandleW(nullptr), 192, false);
    RECT client{};
    GetClientRect(large.Handle(), &client);
    EXPECT_EQ(client.right, 516 * 2);
    EXPECT_EQ(client.bottom, 290 * 2);
    for (const Placement& p : table) {
        SCOPED_TRACE(p.name);
        HWND control = large.Find(p.name);
        ASSERT_NE(control, nullptr);
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, large.Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, p.place.left * 2);
        EXPECT_EQ(r.top, p.place.top * 2);
        EXPECT_EQ(r.right, (p.place.left + p.place.width) * 2);
        // A choice box's height follows its font and may differ slightly
        // from the laid-out 315 twips at other resolutions.
        if (p.caption) {
            EXPECT_EQ(r.bottom, (p.place.top + p.place.height) * 2);
        }
    }

    EXPECT_EQ(win32::WindowClassName(Find("cboTC_0")), L"ComboBox");
    EXPECT_EQ(GetWindowLongW(Find("cboTC_0"), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    EXPECT_NE(GetWindowLongW(Find("lstMapZoom_0"), GWL_STYLE) & LBS_MULTIPLESEL, 0);
    EXPECT_EQ(GetWindowLongW(Find("lblTC_0"), GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
    EXPECT_EQ(GetWindowLongW(Find("Label2_0"), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
}

// What the screen shows of `screen` (a rectangle in screen coordinates),
// pixel by pixel.
std::vector<COLORREF> ScreenPixels(const RECT& screen)
{
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    std::vector<COLORREF> pixels;
    HDC display = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(display);
    HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, display, screen.left, screen.top, SRCCOPY);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(copy, x, y));
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, display);
    return pixels;
}

// Every choice box shows its whole arrow button on the screen, the same in
// each box: a caption that reaches under a box (the map group's captions
// begin left of the speed boxes' buttons) paints only beside it.
TEST_F(Win32WindowOnly, EveryChoiceBoxShowsItsArrowButton)
{
    Open();
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    std::optional<std::vector<COLORREF>> first;
    int boxes = 0;
    for (const auto& [name, control] : form.Controls().All()) {
        if (win32::WindowClassName(control) != L"ComboBox")
            continue;
        ++boxes;
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(control, &info)) << name;
        RECT button = info.rcButton;
        MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&button), 2);
        ASSERT_GT(button.right - button.left, 4) << name;
        const std::vector<COLORREF> pixels = ScreenPixels(button);
        if (!first)
            first = pixels;
        EXPECT_TRUE(pixels == *first) << name << "'s arrow button differs from the first box's";
    }
    int tableBoxes = 0;
    for (const BoundControl<HelmtuneControls>& row : HelmtuneWindowTable())
        tableBoxes += row.control.kind == ControlKind::ChoiceBox ? 1 : 0;
    EXPECT_EQ(boxes, tableBoxes) << "the drop-down boxes of the window's table";
}

// A list with the focus frames its entry with the focus in the captions'
// colour, an entry in sight (the first); without the focus it frames none.
TEST_F(Win32WindowOnly, AListWithTheFocusFramesItsEntryWithTheFocus)
{
    Open();
    HWND list = Find("lstMapZoom_0");
    ASSERT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), 0);
    RECT entry{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(SendMessageW(list, LB_GETCARETINDEX, 0, 0)),
                 reinterpret_cast<LPARAM>(&entry));
    auto framePixels = [&] {
        RECT client{};
        GetClientRect(list, &client);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        int white = 0;
        for (int x = entry.left; x < entry.right; ++x)
            white += (GetPixel(dc, x, entry.top) == RGB(255, 255, 255)) +
                (GetPixel(dc, x, entry.bottom - 1) == RGB(255, 255, 255));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return white;
    };
    SetFocus(Find("cboTC_0"));
    Pump();
    EXPECT_LT(framePixels(), entry.right - entry.left);
    SetFocus(list);
    Pump();
    ASSERT_EQ(GetFocus(), list);
    EXPECT_EQ(framePixels(), 2 * (entry.right - entry.left))
        << "caret " << SendMessageW(list, LB_GETCARETINDEX, 0, 0) << " entry " << entry.left << ","
        << entry.top << "," << entry.right << "," << entry.bottom;
}

// "Reload" and "Save" draw their captions as enabled buttons do, as the
// eye sees them: strokes nearly black on the light face, and plainly
// darker than the same button's disabled.
TEST_F(Win32WindowOnly, TheButtonsCaptionsReadAsEnabled)
{
    Open();
    ShowWindow(form.Handle(), SW_SHOWNA);
    Pump();
    for (const char* name : {"Command1", "Command2"}) {
        HWND button = Find(name);
        const sh3::testing::CaptionStrokes enabled = sh3::testing::CaptionStrokesOf(button, 4);
        EnableWindow(button, FALSE);
        const sh3::testing::CaptionStrokes disabled = sh3::testing::CaptionStrokesOf(button, 4);
        EnableWindow(button, TRUE);
        EXPECT_GE(enabled.darkness, 0.8) << name;
        EXPECT_LE(disabled.darkness, 0.6 * enabled.darkness) << name;
        RecordProperty(
            name, std::to_string(enabled.darkness) + " (disabled " + std::to_string(disabled.darkness) + ")");
    }
}

// A screen reader reads each box and list of the window as what it is,
// with its chosen entries, without opening it, and reads a choice at once.
TEST_F(Win32WindowOnly, AScreenReaderReadsEachBoxsChosenEntry)
{
    Open();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    EXPECT_EQ(sh3::win32::AccessibleRoleOf(Find("cboTC_0")), ROLE_SYSTEM_COMBOBOX);
    EXPECT_EQ(sh3::win32::AccessibleValueOf(Find("cboTC_0")), "32");
    EXPECT_EQ(sh3::win32::AccessibleValueOf(Find("cboAutoIdent")), "ON");
    EXPECT_EQ(sh3::win32::AccessibleRoleOf(Find("lstMapZoom_1")), ROLE_SYSTEM_LIST);
    EXPECT_EQ(sh3::win32::AccessibleValueOf(Find("lstMapZoom_1")), "1, 2, 5, 10, 20, 50, 100, 200, 500");
    driver().Choose("cboTC_0", driver().Selection("cboTC_0") + 1);
    EXPECT_EQ(sh3::win32::AccessibleValueOf(Find("cboTC_0")), "64");
    CoUninitialize();
}

// Every value shows whole in its closed box, clear of the arrow ("4096"
// in a time-compression box, "40000" in a zoom box).
TEST_F(Win32WindowOnly, EveryEntryFitsItsClosedBox)
{
    Open();
    for (const char* box : {"cboTC_9", "cboMapZoom_0", "cboUnitZoom1_1", "cboAutoIdent"})
        EXPECT_EQ(driver().EntriesTooWideForTheField(box), std::vector<std::string>()) << box;
}

}  // namespace
}  // namespace sh3::helmtune
