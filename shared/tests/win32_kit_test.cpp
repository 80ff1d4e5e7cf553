// The kit both tools' Win32 windows are made with: controls placed in twips
// and found by the name they carry, choice boxes as high as laid out, the
// window procedure's handler, and the owner-drawn entries' colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <oleacc.h>

#include "shared/testing/win32_accessible_name_reader.h"
#include "shared/testing/win32_caption_strokes.h"
#include "shared/win32/win32_accessible_name.h"
#include "shared/win32/win32_control_name.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_window.h"

namespace sh3::win32 {
namespace {

// A window whose handler records what it was told; it draws entries as
// `look` says.
class RecordingWindow : public MessageHandler {
public:
    explicit RecordingWindow(const wchar_t* className = L"Sh3KitTestWindow")
    {
        window = CreateHandledWindow(*this, GetModuleHandleW(nullptr), className, L"Kit test",
                                     WS_OVERLAPPEDWINDOW, 0, {400, 300});
    }
    ~RecordingWindow() { DestroyHandledWindow(window); }

    LRESULT HandleMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCREATE)
            createdAs = handle;
        ++messages;
        LRESULT result = 0;
        if (HandleEntryMessage(message, lParam, look, 16, result) ||
            HandleButtonDrawing(message, lParam, result))
            return result;
        return DefWindowProcW(handle, message, wParam, lParam);
    }

    HWND window = nullptr;
    HWND createdAs = nullptr;
    int messages = 0;
    EntryLook look = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0x1F, 0x4E, 0x8C), false, false};
};

TEST(Win32Kit, TheHandlerHasItsWindowFromTheFirstMessageAndNothingAfterItLetsGo)
{
    auto owner = std::make_unique<RecordingWindow>();
    ASSERT_NE(owner->window, nullptr);
    EXPECT_EQ(owner->createdAs, owner->window);
    EXPECT_GT(owner->messages, 0);
    const HWND window = owner->window;
    RecordingWindow* handler = owner.get();
    const int before = handler->messages;
    owner->window = nullptr;
    DestroyHandledWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(handler->messages, before) << "the destroyed window's messages reach no handler";
}

TEST(Win32Kit, ControlsCarryTheirNamesAndGiveThemBack)
{
    RecordingWindow parent;
    const std::wstring unique = L"kitTest_" + std::to_wstring(GetCurrentProcessId());
    const std::string name(unique.begin(), unique.end());
    HWND button = nullptr;
    {
        ControlTable table;
        const ControlFactory make(parent.window, Scale(96), table);
        button = make.Button(name, 7, "Save", {150, 150, 1215, 315}, nullptr);
        HWND label = make.Label("lblTube_1", "Fore Tube 1:", {0, 0, 1005, 195}, SS_RIGHT, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);

        EXPECT_EQ(table.Find(name), button);
        EXPECT_EQ(ControlName(button), name);
        EXPECT_EQ(FindNamedControl(parent.window, name), button);
        EXPECT_EQ(FindNamedControl(parent.window, "lblTube_1"), label);
        EXPECT_EQ(FindNamedControl(parent.window, "lblTube_2"), nullptr);

        // Rows of a grid are renamed as they move.
        table.Rename(label, "lblTube_2");
        EXPECT_EQ(ControlName(label), "lblTube_2");
        EXPECT_EQ(FindNamedControl(parent.window, "lblTube_1"), nullptr);
        EXPECT_EQ(table.Find("lblTube_2"), label);

        table.Remove(label);
        EXPECT_EQ(ControlName(label), "");
        EXPECT_EQ(table.Find("lblTube_2"), nullptr);
        EXPECT_NE(GlobalFindAtomW(unique.c_str()), 0) << "the name lives as long as the table";
    }
    // The table gave back every name it held: the system's atom table keeps
    // none of them.
    EXPECT_EQ(GlobalFindAtomW(unique.c_str()), 0);
    EXPECT_EQ(ControlName(button), "");
}

// What a screen reader reads for a control, through the accessibility
// interface: a drop-down list's own text is its chosen entry, so each
// control is given the name that says what it is for.
TEST(Win32Kit, AScreenReaderReadsTheNameGivenToAControl)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        RecordingWindow parent;
        ControlTable table;
        const ControlFactory make(parent.window, Scale(96), table);
        HWND box = make.ChoiceBox("cboMapZoom_1", 5, {1650, 450, 765, 315}, nullptr, 13, 4);
        HWND list = make.MultiList("lstMapZoom_1", 6, {1650, 900, 765, 900}, nullptr, 13);
        HWND button = make.Button("Command1", 7, "&Save", {150, 150, 1215, 315}, nullptr);
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"20"));
        SendMessageW(box, CB_SETCURSEL, 0, 0);
        ASSERT_NE(AccessibleNameOf(box), "Attack Map Initial Zoom");

        SetAccessibleName(box, "Initial Zoom");
        SetAccessibleName(box, "Attack Map Initial Zoom");
        SetAccessibleName(list, "Attack Map Zoom Levels");
        EXPECT_EQ(AccessibleNameOf(box), "Attack Map Initial Zoom");
        EXPECT_EQ(AccessibleNameOf(list), "Attack Map Zoom Levels");
        // A button is read by its caption, without the access key's mark.
        EXPECT_EQ(AccessibleNameOf(button), "Save");
        DestroyWindow(box);
        EXPECT_EQ(AccessibleNameOf(list), "Attack Map Zoom Levels");
    }
    CoUninitialize();
}

// The changes of value a screen reader was told of, by control.
std::vector<std::pair<HWND, DWORD>> g_told;

void CALLBACK HearChange(HWINEVENTHOOK, DWORD event, HWND control, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        g_told.emplace_back(control, event);
}

// A drop-down list and a list say what they are and what they hold chosen,
// without being opened; a change of entry, by key, click or the window's
// own choosing, is told to a screen reader as it happens.
TEST(Win32Kit, AScreenReaderReadsTheRoleAndChosenEntryAndHearsAChange)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        RecordingWindow parent;
        ControlTable table;
        const ControlFactory make(parent.window, Scale(96), table);
        HWND box = make.ChoiceBox("cboTC_0", 5, {1650, 450, 765, 315}, nullptr, 13, 4);
        HWND list = make.MultiList("lstMapZoom_0", 6, {1650, 900, 765, 900}, nullptr, 13);
        SetEntries(box, {"32", "64", "128"});
        SetListEntries(list, {"1", "2", "5"}, {true, false, true});
        ChooseEntry(box, 0);
        SetAccessibleName(box, "Land Proximity");
        SetAccessibleName(list, "Navigation Map Zoom Levels");
        EXPECT_EQ(AccessibleRoleOf(box), ROLE_SYSTEM_COMBOBOX);
        EXPECT_EQ(AccessibleRoleOf(list), ROLE_SYSTEM_LIST);
        EXPECT_EQ(AccessibleValueOf(box), "32");
        EXPECT_EQ(AccessibleValueOf(list), "1, 5");
        EXPECT_EQ(AccessibleNameOf(box), "Land Proximity");

        const HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, HearChange,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
        g_told.clear();
        SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);  // the arrow key, as a player chooses
        SendMessageW(box, WM_KEYUP, VK_DOWN, 0xC0000000);
        ChooseEntry(box, 2);  // the window shows another entry
        ChooseEntry(box, 2);  // the same again: nothing to tell
        SendMessageW(list, LB_SETSEL, TRUE, 1);
        MSG message;
        for (int i = 0; i < 20; ++i)
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        UnhookWinEvent(hook);
        EXPECT_EQ(AccessibleValueOf(box), "128");
        EXPECT_EQ(AccessibleValueOf(list), "1, 2, 5");
        const std::vector<std::pair<HWND, DWORD>> expected = {{box, EVENT_OBJECT_VALUECHANGE},
                                                              {box, EVENT_OBJECT_VALUECHANGE},
                                                              {list, EVENT_OBJECT_VALUECHANGE}};
        EXPECT_EQ(g_told, expected);
    }
    CoUninitialize();
}

class ChoiceBoxAtDpi : public ::testing::TestWithParam<int> { };

TEST_P(ChoiceBoxAtDpi, IsAsHighAsLaidOutClosedAndShowsItsEntriesOpen)
{
    const int dpi = GetParam();
    RecordingWindow parent;
    ControlTable table;
    const Scale scale(dpi);
    const ControlFactory make(parent.window, scale, table);
    HFONT font = MakeFont(L"Tahoma", 8.25, dpi);
    const int entryHeight = 16 * dpi / 96;
    const TwipsBounds bounds{75, 600, 1215, 315};
    HWND box = make.ChoiceBox("cboSubList", 5, bounds, font, entryHeight, 8);
    ASSERT_NE(box, nullptr);

    const RECT laidOut = scale.Rect(bounds);
    RECT closed{};
    GetWindowRect(box, &closed);
    MapWindowPoints(nullptr, parent.window, reinterpret_cast<POINT*>(&closed), 2);
    EXPECT_EQ(closed.left, laidOut.left);
    EXPECT_EQ(closed.top, laidOut.top);
    EXPECT_EQ(closed.right - closed.left, laidOut.right - laidOut.left);
    EXPECT_EQ(closed.bottom - closed.top, laidOut.bottom - laidOut.top);
    EXPECT_EQ(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0), entryHeight);

    // Moved to another row, it keeps the height of its open list.
    RECT open{};
    SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
    make.Place(box, bounds.Below(300));
    RECT moved{};
    SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&moved));
    EXPECT_EQ(moved.bottom - moved.top, open.bottom - open.top);
    EXPECT_GT(open.bottom - open.top, 6 * entryHeight) << "an open list of several entries";
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ChoiceBoxAtDpi, ::testing::Values(96, 120, 144));

// The pixels of an entry drawn into a bitmap as WM_DRAWITEM asks for
// `state`, row by row, 40 by 16.
std::vector<COLORREF> PaintedEntry(const EntryLook& look, UINT state, HWND box)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = 0;
    item.itemState = state;
    item.hwndItem = box;
    item.hDC = dc;
    item.rcItem = {0, 0, 40, 16};
    PaintEntry(item, look);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The colour an entry is filled with, at its right end (clear of its
// text).
COLORREF EntryFill(const EntryLook& look, UINT state, HWND box)
{
    return PaintedEntry(look, state, box)[8 * 40 + 39];
}

TEST(Win32Kit, TheChosenEntryStandsOutWhereTheWindowsLookSaysSo)
{
    RecordingWindow parent;
    ControlTable table;
    const ControlFactory make(parent.window, Scale(96), table);
    HWND box = make.ChoiceBox("cboTC_0", 5, {1650, 450, 765, 315}, nullptr, 13, 4);
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"32"));

    const COLORREF black = RGB(0, 0, 0);
    const COLORREF blue = RGB(0x1F, 0x4E, 0x8C);
    struct Case {
        bool chosenInClosedBox;
        UINT state;
        COLORREF fill;
    };
    const std::vector<Case> cases = {
        {false, 0, black},
        {false, ODS_SELECTED, blue},                      // open list: the entry under the pointer
        {false, ODS_SELECTED | ODS_COMBOBOXEDIT, black},  // closed field: never
        {true, ODS_SELECTED | ODS_COMBOBOXEDIT, blue},
        {true, ODS_COMBOBOXEDIT, black},
    };
    for (const Case& c : cases) {
        const EntryLook look{RGB(255, 255, 255), black, blue, c.chosenInClosedBox, false};
        EXPECT_EQ(EntryFill(look, c.state, box), c.fill)
            << "chosenInClosedBox " << c.chosenInClosedBox << ", state " << c.state;
    }
}

// A closed box with the focus shows an unbroken frame in the text's colour
// inside its field, also before the keyboard was used (when the system
// asks for no focus rectangle); a box without the focus shows none.
TEST(Win32Kit, AClosedBoxWithTheFocusShowsASolidFrame)
{
    RecordingWindow parent;
    ControlTable table;
    const ControlFactory make(parent.window, Scale(96), table);
    HWND box = make.ChoiceBox("cboTC_0", 5, {1650, 450, 765, 315}, nullptr, 13, 4);
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"1024"));
    const COLORREF white = RGB(255, 255, 255);
    const EntryLook look{white, RGB(0, 0, 0), RGB(0x1F, 0x4E, 0x8C), true, true};
    auto frameIsWhite = [&](UINT state) {
        const std::vector<COLORREF> pixels = PaintedEntry(look, state, box);
        for (int x = 1; x < 39; ++x)
            if (pixels[40 * 1 + x] != white || pixels[40 * 14 + x] != white)
                return false;
        for (int y = 1; y < 15; ++y)
            if (pixels[40 * y + 1] != white || pixels[40 * y + 38] != white)
                return false;
        return true;
    };
    EXPECT_TRUE(frameIsWhite(ODS_COMBOBOXEDIT | ODS_FOCUS));
    EXPECT_TRUE(frameIsWhite(ODS_COMBOBOXEDIT | ODS_FOCUS | ODS_NOFOCUSRECT));
    EXPECT_TRUE(frameIsWhite(ODS_COMBOBOXEDIT | ODS_FOCUS | ODS_SELECTED));
    EXPECT_FALSE(frameIsWhite(ODS_COMBOBOXEDIT));
}

// A button's caption reads as dark and as heavy as a caption of the same
// words beside it, and a disabled button's plainly lighter, at 96 and at
// 144 dots per inch.
// Each window's fonts: Helmtune's captions and buttons in one, Tubeload's
// buttons in a smaller one than its captions.
struct ButtonFontCase {
    const char* name;
    const wchar_t* face;
    double captionPoints;
    double buttonPoints;
    int dpi;
};

class ButtonCaptionAtDpi : public ::testing::TestWithParam<ButtonFontCase> { };

TEST_P(ButtonCaptionAtDpi, IsAsDarkAndHeavyAsALabelAndDisabledPlainlyLighter)
{
    const ButtonFontCase& c = GetParam();
    const int dpi = c.dpi;
    RecordingWindow parent;
    ControlTable table;
    const Scale scale(dpi);
    const ControlFactory make(parent.window, scale, table);
    const std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> font(
        MakeFont(c.face, c.buttonPoints, dpi), &DeleteObject);
    const std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> labelFont(
        MakeFont(c.face, c.captionPoints, dpi), &DeleteObject);
    HWND label =
        make.Label("lblCaption", "Save to ALL years", {150, 150, 2400, 345}, SS_CENTER, labelFont.get());
    HWND button = make.Button("cmdSave", 7, "Save to ALL years", {150, 600, 2400, 345}, font.get());
    ShowWindow(parent.window, SW_SHOWNA);
    UpdateWindow(parent.window);
    const int margin = scale(60);
    const sh3::testing::CaptionStrokes written = sh3::testing::CaptionStrokesOf(label, 0);
    const sh3::testing::CaptionStrokes enabled = sh3::testing::CaptionStrokesOf(button, margin);
    EnableWindow(button, FALSE);
    const sh3::testing::CaptionStrokes disabled = sh3::testing::CaptionStrokesOf(button, margin);
    RecordProperty("caption_darkness", std::to_string(written.darkness));
    RecordProperty("button_darkness", std::to_string(enabled.darkness));
    RecordProperty("disabled_darkness", std::to_string(disabled.darkness));
    RecordProperty("caption_ink", std::to_string(written.ink));
    RecordProperty("button_ink", std::to_string(enabled.ink));
    ASSERT_GT(written.pixels, 0);
    EXPECT_GE(enabled.darkness, 0.95 * written.darkness)
        << "label " << written.darkness << ", button " << enabled.darkness;
    EXPECT_GE(enabled.ink, 0.95 * written.ink) << "label " << written.ink << ", button " << enabled.ink;
    EXPECT_LE(disabled.darkness, 0.6 * enabled.darkness)
        << "enabled " << enabled.darkness << ", disabled " << disabled.darkness;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ButtonCaptionAtDpi,
                         ::testing::Values(ButtonFontCase{"Helmtune96", L"MS Sans Serif", 8, 8, 96},
                                           ButtonFontCase{"Helmtune144", L"MS Sans Serif", 8, 8, 144},
                                           ButtonFontCase{"Tubeload96", L"Tahoma", 8.25, 6.75, 96},
                                           ButtonFontCase{"Tubeload144", L"Tahoma", 8.25, 6.75, 144}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sh3::win32
