// The real Win32 window, under wine, on files in a temporary game folder,
// driven through its controls' own messages as a user's keys and clicks
// drive them. The scenarios it shares with the Qt window run through the
// Win32 driver; after them come the tests of what only the Win32 window
// has: open lists, Tab order, the work area, the screen's dpi, bitmaps.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/utf16.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/window_driver_test.h"
#include "shared/win32/win32_control_name.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_window_class_name.h"
#include "tubeload/tests/game_folder.h"
#include "tubeload/tests/tubeload_expected_files.h"
#include "tubeload/tests/tubeload_win32_driver.h"
#include "tubeload/tests/tubeload_window_scenarios.h"
#include "tubeload/win32/tubeload_win32_form1.h"

namespace sh3::tubeload::win32 {
namespace {

using namespace sh3::tubeload::testing;
using sh3::testing::ControlPlace;
using sh3::testing::RecordingToolkit;

// --- the shared scenarios ---

SH3_RUN_WINDOW_SCENARIOS(Win32WindowScenario, TubeloadWin32Driver, TubeloadWindowDriver,
                         TubeloadWindowScenarios());

// The same in German, each text as the German catalogue has it.
SH3_RUN_WINDOW_SCENARIOS(Win32WindowScenarioInGerman, sh3::testing::InGerman<TubeloadWin32Driver>,
                         TubeloadWindowDriver, TubeloadWindowScenarios());

// The window in every language and in the pseudo-language, at 96 and at
// 192 dots per inch: every caption and button whole, none shrunk below
// kReadableCaptionPoints, none reaching into another control or out of the
// window (a failure lists what is cut).
class Win32WindowInLanguage : public ::testing::TestWithParam<std::string> { };

TEST_P(Win32WindowInLanguage, ShowsEveryCaptionWhole)
{
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        sh3::testing::InLanguage<TubeloadWin32Driver> language(GetParam(), dpi);
        TubeloadWin32Driver& w = language;
        const std::string cut = CaptionsCut(w);
        EXPECT_EQ(cut, "");
        EXPECT_EQ(w.TextsOverlapping({}), "");
    }
}

// A grid caption shows its last glyph in every language: what its glyphs
// reach as drawn ends within the caption (wine's Tahoma at 10 pixels
// draws the colon of "Tubo proa 1:" past the text's measured width).
TEST_P(Win32WindowInLanguage, EveryGridCaptionShowsItsLastGlyph)
{
    sh3::testing::InLanguage<TubeloadWin32Driver> language(GetParam());
    TubeloadWin32Driver& w = language;
    ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText));
    for (int r = 1; r <= 5; ++r) {
        const std::string name = "lblTube_" + std::to_string(r);
        HWND caption = w.Form().Control(name);
        const std::string shown = w.Text(name);
        const std::wstring text = sh3::Utf8ToWide(shown);
        const sh3::win32::DrawnWidth drawn = sh3::win32::DrawnTextWidth(
            reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)), text, DT_NOPREFIX);
        RECT inside{};
        GetClientRect(caption, &inside);
        const bool right = (GetWindowLongPtrW(caption, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT;
        const int end = right ? inside.right - drawn.measured + drawn.reach : drawn.reach;
        EXPECT_LE(end, inside.right) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Win32WindowInLanguage, ::testing::ValuesIn(CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

// --- the Win32 window only ---

using Win32Window = sh3::testing::WindowDriverTest<TubeloadWin32Driver>;

int FontHeight(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

void Key(HWND control, UINT key)
{
    SendMessageW(control, WM_KEYDOWN, key, 0);
    SendMessageW(control, WM_KEYUP, key, 0xC0000000);
}

// Opens a list, moves `steps` entries down in the open list and closes it
// with `closingKey` (Enter takes the entry, Escape does not).
void ChooseInOpenList(HWND list, int steps, UINT closingKey)
{
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    for (int i = 0; i < steps; ++i)
        Key(list, VK_DOWN);
    Key(list, closingKey);
    ASSERT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    sh3::testing::Win32WindowDriver::Pump();  // what the window posted itself for the choice
}

// The window is shown by the program once loaded; the submarine list
// carries each entry's type code; a grid list sits a little above its
// caption (1960 twips: 131 pixels).
TEST_F(Win32Window, OpensHiddenWithTypeCodesAndListsBesideTheirCaptions)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    EXPECT_FALSE(IsWindowVisible(form.Handle())) << "shown only by the program, after loading";
    EXPECT_EQ(SendMessageW(form.Control("cboSubList"), CB_GETITEMDATA, 1, 0), 1) << "the type code";
    for (int r = 1; r <= 5; ++r) {
        const std::string row = std::to_string(r);
        EXPECT_EQ(driver().Place("cboTube_" + row).top, driver().Place("lblTube_" + row).top - 2) << r;
    }
}

// Tahoma 8.25 and 6.75 points at 96 dpi; right-aligned captions; the four
// pictures as bitmaps of 256 x 32.
TEST_F(Win32Window, ControlsHaveTheirFontsStylesAndBitmaps)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    for (const char* label :
         {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label1_4", "Label1_5", "Label1_7"})
        EXPECT_TRUE(GetWindowLongPtrW(form.Control(label), GWL_STYLE) & SS_RIGHT) << label;
    EXPECT_EQ(FontHeight(form.Control("cboSubList")), -11);
    EXPECT_EQ(FontHeight(form.Control("cboTube_0")), -9);
    EXPECT_EQ(FontHeight(form.Control("cmdSave")), -9);
    for (int i = 0; i < 4; ++i) {
        HWND store = form.Control("imgSubs_" + std::to_string(i));
        BITMAP picture{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HBITMAP>(SendMessageW(store, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                               sizeof picture, &picture));
        EXPECT_EQ(picture.bmWidth, 256);
        EXPECT_EQ(picture.bmHeight, 32);
    }
}

TEST_F(Win32Window, TabGoesThroughTheControlsInReadingOrder)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    driver().Choose("cboTube_1", 3);  // enables Save
    const std::vector<std::string> order = {"cmdSave",   "Command1",     "cboSubList",  "cboYear",
                                            "cboTube_0", "cmdChangeAll", "cmdResetAll", "cboTube_1",
                                            "cboTube_4", "cboTube_2",    "cboTube_5",   "cboTube_3"};
    HWND at = form.Control(order[0]);
    for (std::size_t i = 1; i < order.size(); ++i) {
        at = GetNextDlgTabItem(form.Handle(), at, FALSE);
        EXPECT_EQ(at, form.Control(order[i])) << "after " << order[i - 1];
    }
    EXPECT_EQ(GetNextDlgTabItem(form.Handle(), at, FALSE), form.Control("cmdSave"));
}

TEST_F(Win32Window, AChoiceInAnOpenListCountsOnlyWhenTaken)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    ChooseInOpenList(form.Control("cboTube_1"), 2, VK_ESCAPE);
    EXPECT_EQ(driver().Selection("cboTube_1"), 0) << "Escape keeps the slot";
    EXPECT_FALSE(driver().Enabled("cmdSave"));
    EXPECT_EQ(form.Editor().Grid()[0].selection, 0);

    ChooseInOpenList(form.Control("cboTube_1"), 2, VK_RETURN);
    EXPECT_EQ(driver().Selection("cboTube_1"), 2);
    EXPECT_EQ(form.Editor().Grid()[0].selection, 2);
    EXPECT_TRUE(driver().Enabled("cmdSave"));

    driver().AnswerNext(sh3::MsgAnswer::Discard);  // the slot changed above is not kept
    ChooseInOpenList(form.Control("cboYear"), 2, VK_RETURN);
    EXPECT_EQ(form.Editor().SelectedYear(), 2);
    EXPECT_EQ(driver().Selection("cboTube_1"), 2) << "1941's bow tube 1";
    EXPECT_FALSE(driver().Enabled("cmdSave"));
    EXPECT_EQ(driver().Game().BasicCfg(), kBasicCfgText);
}

// A list may tell one choice twice, its close-up and its change of
// selection coming in either order: another year asks about the unsaved
// loadout once, and Cancel keeps the shown year.
TEST_F(Win32Window, AChoiceToldTwiceAsksOnce)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    ChooseInOpenList(form.Control("cboTube_1"), 2, VK_RETURN);
    ASSERT_TRUE(driver().Enabled("cmdSave"));

    HWND year = form.Control("cboYear");
    SendMessageW(year, CB_SETCURSEL, 2, 0);
    const WPARAM changed = MAKEWPARAM(GetDlgCtrlID(year), CBN_SELCHANGE);
    SendMessageW(form.Handle(), WM_COMMAND, changed, reinterpret_cast<LPARAM>(year));
    SendMessageW(form.Handle(), WM_COMMAND, changed, reinterpret_cast<LPARAM>(year));
    driver().AnswerNext(sh3::MsgAnswer::Cancel);
    sh3::testing::Win32WindowDriver::Pump();

    EXPECT_EQ(driver().Toolkit().messages.size(), 1u) << "asked once";
    EXPECT_EQ(form.Editor().SelectedYear(), 0);
    EXPECT_EQ(driver().Selection("cboYear"), 0);
    EXPECT_TRUE(driver().Enabled("cmdSave")) << "the loadout is still unsaved";
    EXPECT_EQ(driver().Game().BasicCfg(), kBasicCfgText);
}

TEST(Win32Form1Test, PlacesScaleWithTheScreensDpi)
{
    GameFolder game(kCatalogue, kBasicCfgText);
    RecordingToolkit toolkit;
    Form1 form(toolkit, 144);
    ASSERT_TRUE(form.Form_Load());
    RECT r{};
    GetWindowRect(form.Control("Command1"), &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ((ControlPlace{r.left, r.top, r.right - r.left, r.bottom - r.top}),
              (ControlPlace{510, 8, 144, 32}));
    EXPECT_EQ(FontHeight(form.Control("cboSubList")), -17);
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 659);
    EXPECT_EQ(client.bottom, (2000 + 5 * 300) / 10);
}

// The rows of an open list leave room around their text: a pointer or a
// finger picks a row without hitting the next, at any dots per inch.
TEST(Win32Form1Test, OpenListRowsHaveRoomAroundTheirText)
{
    GameFolder game(kCatalogue, kBasicCfgText);
    for (const int dpi : {96, 144}) {
        RecordingToolkit toolkit;
        Form1 form(toolkit, dpi);
        ASSERT_TRUE(form.Form_Load());
        for (const char* name : {"cboSubList", "cboYear", "cboTube_0", "cboTube_1"}) {
            HWND list = form.Control(name);
            HDC dc = GetDC(list);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(list, dc);
            const auto row = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
            EXPECT_GE(row, metrics.tmHeight + 6 * dpi / 96) << name << " at " << dpi << " dpi";
        }
    }
}

std::string FileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of the shipped catalogue shows whole in its closed list,
// clear of the arrow ("Type VIIC", "G7es (TV) Zaunkoenig").
TEST_F(Win32Window, EveryEntryFitsItsClosedList)
{
    ASSERT_TRUE(driver().Open(FileBytes(TUBELOAD_CATALOGUE), FileBytes(TUBELOAD_SAMPLE_BASIC_CFG)));
    for (const char* list : {"cboSubList", "cboYear", "cboTube_0", "cboTube_1"})
        EXPECT_EQ(driver().EntriesTooWideForTheField(list), std::vector<std::string>()) << list;
}

}  // namespace
}  // namespace sh3::tubeload::win32
