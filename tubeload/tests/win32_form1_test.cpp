// The real Win32 window, under wine, on files in a temporary game folder,
// driven through its controls' own messages as a user's keys and clicks
// drive them: arrow keys in the drop-down lists, clicks on the buttons,
// characters typed into the count boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form1.h"
#include "game_folder.h"
#include "recording_toolkit.h"
#include "win32_control_name.h"

namespace sh3::tubeload::win32 {
namespace {

using sh3::testing::RecordingToolkit;
using testing::Edited;
using testing::GameFolder;
using testing::kBasicCfgText;
using testing::kCatalogue;

// Puts one form at 96 dpi on its own copy of the two files and keeps the result of loading.
// Members are destroyed in reverse order of declaration, so the form goes first, while the toolkit
// it was built on still exists. Keep `form` below `game` and `toolkit`.
struct Window {
    Window(std::string_view catalogue, std::string_view basicCfg, std::string commandLine = "")
        : game(catalogue, basicCfg)
    {
        // The command line must be in place before the form is built and loaded, because hidden
        // mode is decided from it.
        toolkit.commandLine = std::move(commandLine);
        form = std::make_unique<Form1>(toolkit, 96);
        loaded = form->Form_Load();
    }

    // A missing control is reported as a test failure by name, but the null handle is still
    // returned, so the test runs on unless it asserts.
    HWND Get(const std::string& name) const
    {
        HWND control = form->Control(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Looks up a grid row's list without complaint when there is none, so that tests can check
    // that a row does not exist. Grid rows count from 1; number 0 is the fixed list beside "Change
    // All".
    HWND Slot(int row) const { return form->Control("cboTube_" + std::to_string(row)); }
    // SendMessageW returns only after the window has handled the click, so results can be checked
    // on the next line.
    void Click(const std::string& button) const { SendMessageW(Get(button), BM_CLICK, 0, 0); }

    GameFolder game;
    RecordingToolkit toolkit;
    std::unique_ptr<Form1> form;
    bool loaded = false;
};

// Narrows each UTF-16 unit to one char, which is right only for ASCII text, and cuts anything
// after 255 characters.
std::string Text(HWND control)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(control, buffer, 256);
    std::string text;
    for (const wchar_t* c = buffer; *c != 0; ++c)
        text += static_cast<char>(*c);
    return text;
}

// Returns CB_ERR, which is -1, when nothing is selected.
int Selection(HWND list)
{
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

// CB_GETLBTEXT is given no buffer size, so each entry must fit in 255 characters and its
// terminator. As in Text, only ASCII survives the narrowing.
std::vector<std::string> Items(HWND list)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[256] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        std::string item;
        for (const wchar_t* c = buffer; *c != 0; ++c)
            item += static_cast<char>(*c);
        items.push_back(item);
    }
    return items;
}

// An empty string stands for no selection, which keeps -1 from being used as an index.
std::string SelectedText(HWND list)
{
    const int i = Selection(list);
    return i < 0 ? "" : Items(list)[static_cast<std::size_t>(i)];
}

// A control's place in its window's client area, in pixels.
RECT Place(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    // GetWindowRect gives screen coordinates. Mapping from the null window, the screen, to the
    // parent converts them, with the RECT passed as two points: its top left and bottom right
    // corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ExpectPlace(HWND control, int left, int top, int width, int height, const std::string& what)
{
    const RECT r = Place(control);
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right - r.left, width) << what;
    EXPECT_EQ(r.bottom - r.top, height) << what;
}

// A client rectangle starts at 0, 0, so its right and bottom are already the width and height.
SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

// Reads the control's own style bit. IsWindowVisible would also require the parent to be shown,
// and these tests leave the main window hidden, so it would be false for every control.
bool Visible(HWND control)
{
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Sends the key straight to the control, past the message queue and without needing the focus. The
// key-up value sets the two top bits that Windows sets for a release: the key was down before, and
// it is now going up.
void Key(HWND control, UINT key)
{
    SendMessageW(control, WM_KEYDOWN, key, 0);
    SendMessageW(control, WM_KEYUP, key, 0xC0000000);
}

// Moves a closed drop-down list to `index` with the arrow keys.
void Choose(HWND list, int index)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(list, nullptr);
    if (Selection(list) < 0)
        Key(list, VK_HOME);
    // Steps one entry per key press, so the window sees each entry on the way: going from year 0
    // to year 2 also selects year 1. The guard ends the loop after 200 presses if the selection
    // never arrives, for example when the list is too short.
    for (int guard = 0; Selection(list) < index && guard < 200; ++guard)
        Key(list, VK_DOWN);
    for (int guard = 0; Selection(list) > index && guard < 200; ++guard)
        Key(list, VK_UP);
    ASSERT_EQ(Selection(list), index);
}

// Opens a list, moves `steps` entries down in the open list and closes it
// with `closingKey` (Enter takes the entry, Escape does not).
void ChooseInOpenList(HWND list, int steps, UINT closingKey)
{
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    // The list must really be open here, since in a closed one the arrow keys would change the
    // selection at once and the closing key would decide nothing.
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    for (int i = 0; i < steps; ++i)
        Key(list, VK_DOWN);
    Key(list, closingKey);
    ASSERT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
}

// The colour that the window paints a control's background with.
COLORREF BackgroundOf(HWND control)
{
    // An edit box asks its parent for colours with WM_CTLCOLORSTATIC when it is read-only and with
    // WM_CTLCOLOREDIT when it can be edited. Sending the matching message gets the brush that real
    // painting would use.
    const bool readOnly = (GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) != 0;
    HDC dc = GetDC(control);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(control), readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    ReleaseDC(control, dc);
    // Reads the colour out of the brush. The brush is the window's answer to a paint query, so it
    // is not deleted here.
    LOGBRUSH look{};
    GetObjectW(brush, sizeof look, &look);
    return look.lbColor;
}

// A negative height is the character height in pixels, without the internal leading that a
// positive one would include.
int FontHeight(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

TEST(Win32Form1Test, OpensOnTheFirstSubmarineAndYear)
{
    Window w(kCatalogue, kBasicCfgText);
    ASSERT_TRUE(w.loaded);
    EXPECT_EQ(Text(w.form->Handle()), "Tubeload");
    EXPECT_EQ(Items(w.Get("cboSubList")), (std::vector<std::string>{"Small boat", "Medium boat"}));
    EXPECT_EQ(Selection(w.Get("cboSubList")), 0);
    EXPECT_EQ(SendMessageW(w.Get("cboSubList"), CB_GETITEMDATA, 1, 0), 1) << "the type code";
    EXPECT_EQ(Items(w.Get("cboYear")), (std::vector<std::string>{"1939", "1940", "1941"}));
    EXPECT_EQ(Selection(w.Get("cboYear")), 0);
    EXPECT_EQ(Items(w.Get("cboTube_0")).size(), 5u);
    EXPECT_EQ(Selection(w.Get("cboTube_0")), 0);
    EXPECT_EQ(Text(w.Get("lblForeTubes")), "2");
    EXPECT_EQ(Text(w.Get("lblAftTubes")), "1");
    EXPECT_EQ(Text(w.Get("txtForeReserve")), "1");
    EXPECT_EQ(Text(w.Get("txtAftExternal")), "1");
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
    // Caption 0 exists but stays hidden; the captions of the grid start at 1.
    EXPECT_FALSE(Visible(w.Get("lblTube_0")));
    // The picture box must hold the very same bitmap handle as the store for the first submarine,
    // so comparing the handles is enough.
    const LRESULT shown = SendMessageW(w.Get("imbSub"), STM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(shown, 0);
    EXPECT_EQ(shown, SendMessageW(w.Get("imgSubs_0"), STM_GETIMAGE, IMAGE_BITMAP, 0));

    // Five grid rows: three bow rows on the left, two stern rows on the right.
    struct Row {
        const char* caption;
        int left, top;
        int selection;
    };
    // Rows are numbered down the bow column first and then down the stern column, and each column
    // starts again at 133. The selections are the first year's file values: ForeTube00=0,
    // ForeTube01=1, ForeResIntern00=1, AftTubes00=2 and AftResExtern00=-1, the last meaning an
    // empty slot. Rows lie 300 twips apart, which is 20 pixels at 15 twips to the pixel.
    const Row rows[] = {{"Fore Tube 1:", 3, 133, 0},
                        {"Fore Tube 2:", 3, 153, 1},
                        {"Fore Res 1:", 3, 173, 1},
                        {"Aft Tube 1:", 210, 133, 2},
                        {"Aft Extern 1:", 210, 153, -1}};
    for (int r = 1; r <= 5; ++r) {
        const Row& row = rows[r - 1];
        HWND caption = w.Get("lblTube_" + std::to_string(r));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(Text(caption), row.caption);
        ExpectPlace(caption, row.left, row.top, 67, 13, row.caption);
        EXPECT_TRUE(Visible(caption));
        ASSERT_NE(w.Slot(r), nullptr) << r;
        EXPECT_EQ(Selection(w.Slot(r)), row.selection) << r;
        // The list begins where the 67 pixel wide caption ends.
        EXPECT_EQ(Place(w.Slot(r)).left, row.left + 67) << r;
        EXPECT_EQ(Place(w.Slot(r)).top, row.top - 2) << r;  // 1960 twips: 131 pixels
        EXPECT_EQ(Items(w.Slot(r)).size(), 5u);
    }
    EXPECT_EQ(w.Slot(6), nullptr);
    EXPECT_FALSE(IsWindowVisible(w.form->Handle())) << "shown only by the program, after loading";
    EXPECT_EQ(ClientSize(w.form->Handle()).cx, 439);
    // The height counts all five rows, although the longer column has only three: 3500 twips / 15
    // gives 233 pixels.
    EXPECT_EQ(ClientSize(w.form->Handle()).cy, (2000 + 5 * 300) / 15);
}

TEST(Win32Form1Test, FixedControlsSitInPlaceWithTheirFonts)
{
    Window w(kCatalogue, kBasicCfgText);
    // A null text means that the control's text is not compared, because it depends on the loaded
    // files or is a picture.
    struct Place {
        const char* name;
        const char* text;
        int left, top, width, height;
    };
    const Place places[] = {
        {"cmdSave", "Save", 285, 5, 51, 21},
        {"Command1", "Save to ALL years", 345, 5, 91, 21},
        {"cmdChangeAll", "Change All", 350, 40, 61, 21},
        {"cmdResetAll", "Default All", 350, 65, 61, 21},
        {"cboSubList", nullptr, 5, 40, 81, 21},
        {"cboYear", nullptr, 90, 40, 81, 21},
        {"cboTube_0", nullptr, 205, 40, 131, 19},
        {"Label1_0", "Fore Tubes:", 0, 65, 67, 13},
        {"lblForeTubes", nullptr, 70, 65, 27, 13},
        {"Label1_1", "Aft Tubes:", 210, 65, 67, 13},
        {"Label1_2", "Fore Res:", 0, 80, 67, 13},
        {"Label1_3", "Fore Extra:", 0, 95, 67, 13},
        {"Label1_4", "Fore Extern:", 0, 110, 67, 13},
        {"Label1_5", "Aft Res:", 210, 80, 67, 13},
        {"Label1_7", "Aft Extern:", 210, 95, 67, 13},
        {"txtForeReserve", nullptr, 70, 80, 41, 18},
        {"txtAftExternal", nullptr, 280, 95, 41, 18},
        {"imbSub", nullptr, 0, 0, 256, 32},
    };
    for (const Place& p : places) {
        HWND control = w.Get(p.name);
        ASSERT_NE(control, nullptr) << p.name;
        ExpectPlace(control, p.left, p.top, p.width, p.height, p.name);
        if (p.text != nullptr) {
            EXPECT_EQ(Text(control), p.text) << p.name;
        }
    }
    for (const char* label :
         {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label1_4", "Label1_5", "Label1_7"})
        EXPECT_TRUE(GetWindowLongPtrW(w.Get(label), GWL_STYLE) & SS_RIGHT) << label;
    // Tahoma 8.25 and 6.75 points at 96 dpi.
    EXPECT_EQ(FontHeight(w.Get("cboSubList")), -11);
    // Pixels are points * 96 / 72, so 8.25 points make 11 and 6.75 points make 9.
    EXPECT_EQ(FontHeight(w.Get("cboTube_0")), -9);
    EXPECT_EQ(FontHeight(w.Get("cmdSave")), -9);
    // The low two bits of the style hold the combo box kind: 2 is the one with an editable field
    // and 3 the pure drop-down list, so the whole pair has to be compared.
    EXPECT_EQ(GetWindowLongPtrW(w.Get("cboYear"), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    // The four submarine pictures wait in hidden controls. Each has the size of the visible
    // picture box, 256 by 32, so it fits without scaling.
    for (int i = 0; i < 4; ++i) {
        HWND store = w.Get("imgSubs_" + std::to_string(i));
        EXPECT_FALSE(Visible(store));
        BITMAP picture{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HBITMAP>(SendMessageW(store, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                               sizeof picture, &picture));
        EXPECT_EQ(picture.bmWidth, 256);
        EXPECT_EQ(picture.bmHeight, 32);
    }
}

// GetNextDlgTabItem skips disabled controls, so Save has to be enabled first or it would drop out
// of the order. The grid is walked across both columns: fore tube 1 (row 1), aft tube 1 (row 4),
// fore tube 2 (row 2), aft external 1 (row 5), then fore reserve 1 (row 3).
TEST(Win32Form1Test, TabGoesThroughTheControlsInReadingOrder)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.Slot(1), 3);  // enables Save
    const std::vector<std::string> order = {"cmdSave",   "Command1",     "cboSubList",  "cboYear",
                                            "cboTube_0", "cmdChangeAll", "cmdResetAll", "cboTube_1",
                                            "cboTube_4", "cboTube_2",    "cboTube_5",   "cboTube_3"};
    HWND at = w.Get(order[0]);
    for (std::size_t i = 1; i < order.size(); ++i) {
        at = GetNextDlgTabItem(w.form->Handle(), at, FALSE);
        EXPECT_EQ(at, w.Get(order[i])) << "after " << order[i - 1];
    }
    // After the last list the order wraps round to Save. The count boxes are no tab stops outside
    // hidden mode and so never appear.
    EXPECT_EQ(GetNextDlgTabItem(w.form->Handle(), at, FALSE), w.Get("cmdSave"));
}

TEST(Win32Form1Test, ChoosingYearAndSlotThenSavingWritesThatYear)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.Get("cboYear"), 1);
    // Aft tube 1 shows the second year's value, AftTubes10=1. In these keys the first digit is the
    // year and the second the slot, both from 0.
    EXPECT_EQ(Selection(w.Slot(4)), 1);
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
    Choose(w.Slot(1), 3);
    EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));
    w.Click("cmdSave");
    // Besides the changed tube, saving drops ForeResIntern11, the second reserve slot of a year
    // whose boat has only one.
    EXPECT_EQ(w.game.BasicCfg(),
              Edited(Edited(kBasicCfgText, "ForeTube10=1", "ForeTube10=3"), "ForeResIntern11=2", ""));
    // One beep is given for each year written; saving all three years gives three.
    EXPECT_EQ(w.toolkit.beeps, 1);
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
}

// `closes` and `saved` are separate because the answers differ in both: Save does both, Discard
// closes without writing, and Cancel does neither.
struct CloseCase {
    const char* name;
    bool change;
    std::optional<sh3::MsgAnswer> answer;  // nothing: no question expected
    bool closes;
    bool saved;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Win32Form1CloseTest : public ::testing::TestWithParam<CloseCase> { };

// Closing the window: an unchanged loadout closes at once; a changed one
// asks whether to save it, discard it or stay.
TEST_P(Win32Form1CloseTest, AsksOnlyWithAnUnsavedLoadout)
{
    const CloseCase& c = GetParam();
    Window w(kCatalogue, kBasicCfgText);
    // Every case first moves to another year, so the unchanged one also shows that browsing years
    // does not count as a change.
    Choose(w.Get("cboYear"), 1);
    if (c.change)
        Choose(w.Slot(1), 3);
    // The answer has to be queued before WM_CLOSE is sent, because the question is asked and
    // answered inside that call.
    if (c.answer)
        w.toolkit.answers.push_back(*c.answer);
    SendMessageW(w.form->Handle(), WM_CLOSE, 0, 0);
    // Once the window is destroyed its old handle no longer names a window, while the Form1 object
    // lives on and can still be asked for it.
    EXPECT_EQ(IsWindow(w.form->Handle()) == FALSE, c.closes);
    if (c.answer) {
        ASSERT_EQ(w.toolkit.messages.size(), 1u);
        EXPECT_EQ(w.toolkit.messages[0].title, "Tubeload");
        EXPECT_EQ(w.toolkit.messages[0].icon, sh3::MsgIcon::Question);
        EXPECT_EQ(w.toolkit.messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(w.toolkit.messages.empty());
    }
    if (c.saved) {
        EXPECT_EQ(w.game.BasicCfg(),
                  Edited(Edited(kBasicCfgText, "ForeTube10=1", "ForeTube10=3"), "ForeResIntern11=2", ""));
        EXPECT_EQ(w.toolkit.beeps, 1);
    } else {
        EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
        EXPECT_EQ(w.toolkit.beeps, 0);
    }
    if (!c.closes) {
        EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));  // still unsaved
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32Form1CloseTest,
                         ::testing::Values(CloseCase{"Unchanged", false, std::nullopt, true, false},
                                           CloseCase{"Save", true, sh3::MsgAnswer::Save, true, true},
                                           CloseCase{"Discard", true, sh3::MsgAnswer::Discard, true, false},
                                           CloseCase{"Cancel", true, sh3::MsgAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Form1Test, AChoiceInAnOpenListCountsOnlyWhenTaken)
{
    Window w(kCatalogue, kBasicCfgText);
    ChooseInOpenList(w.Slot(1), 2, VK_ESCAPE);
    EXPECT_EQ(Selection(w.Slot(1)), 0) << "Escape keeps the slot";
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
    // The editor behind the window is checked as well as the list, since a list could show one
    // entry while the editor holds another. Grid() counts from 0, so element 0 is slot 1.
    EXPECT_EQ(w.form->Editor().Grid()[0].selection, 0);

    ChooseInOpenList(w.Slot(1), 2, VK_RETURN);
    EXPECT_EQ(Selection(w.Slot(1)), 2);
    EXPECT_EQ(w.form->Editor().Grid()[0].selection, 2);
    EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));

    ChooseInOpenList(w.Get("cboYear"), 2, VK_RETURN);
    // Changing the year discards the unsaved choice without a question: Save is disabled again and
    // the file is untouched.
    EXPECT_EQ(w.form->Editor().SelectedYear(), 2);
    EXPECT_EQ(Selection(w.Slot(1)), 2) << "1941's bow tube 1";
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}

TEST(Win32Form1Test, ChoosingASubmarineRebuildsTheGridAndShrinksTheWindow)
{
    Window w(kCatalogue, kBasicCfgText);
    // Starting from the third year makes the reset visible, because the second submarine has only
    // one year and index 2 would not exist there.
    Choose(w.Get("cboYear"), 2);
    Choose(w.Get("cboSubList"), 1);
    EXPECT_EQ(Items(w.Get("cboYear")), std::vector<std::string>{"1942"});
    EXPECT_EQ(Selection(w.Get("cboYear")), 0);
    // The box shows a count that is not a number, and the grid has no reserve row for it: the aft
    // tube is the only row.
    EXPECT_EQ(Text(w.Get("txtForeReserve")), "x");
    EXPECT_EQ(Text(w.Get("lblTube_1")), "Aft Tube 1:");
    EXPECT_EQ(Selection(w.Slot(1)), 4);
    EXPECT_EQ(w.Slot(2), nullptr);
    EXPECT_EQ(w.form->Control("lblTube_2"), nullptr);
    EXPECT_EQ(SendMessageW(w.Get("imbSub"), STM_GETIMAGE, IMAGE_BITMAP, 0),
              SendMessageW(w.Get("imgSubs_1"), STM_GETIMAGE, IMAGE_BITMAP, 0));
    // The height is 173 pixels, one 300 twip row more than 2000 + 1 * 300 would give for the
    // single slot.
    EXPECT_EQ(ClientSize(w.form->Handle()).cy, 2600 / 15);
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);

    // Going back must create the removed rows again and restore the full height.
    Choose(w.Get("cboSubList"), 0);
    EXPECT_EQ(ClientSize(w.form->Handle()).cy, (2000 + 5 * 300) / 15);
    EXPECT_NE(w.Slot(5), nullptr);
}

// A corrupted count of 30000 reserve slots: the window opens no taller
// than the screen's work area, with controls only for the rows it shows
// (the stern column's tube among them), and saves as usual.
TEST(Win32Form1Test, ACorruptedCountOpensWithTheRowsTheScreenShows)
{
    const std::string basic = testing::Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2",
                                              "ForeResIntern=30000", "AftTubes=1", "NbYears=1", "Year0=1939",
                                              "ForeTube00=1", "ForeResIntern00=2", "AftTubes00=4"});
    Window w(kCatalogue, basic);
    ASSERT_TRUE(w.loaded);
    // 2 fore tubes, 30000 reserves and 1 aft tube make 30003 rows. The editor keeps them all, and
    // only the controls are limited to what the screen shows.
    ASSERT_EQ(w.form->Editor().Grid().size(), 30003u);

    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT frame{};
    GetWindowRect(w.form->Handle(), &frame);
    EXPECT_LE(frame.bottom - frame.top, work.bottom - work.top);
    // The lower bound is 233 pixels, the height of a five row grid.
    EXPECT_GE(ClientSize(w.form->Handle()).cy, (2000 + 5 * 300) / 15) << "never below the designed height";

    int lists = 0;
    HWND lowest = nullptr;
    // Walks the window's direct children and keeps the combo boxes whose name starts with
    // "cboTube_". Number 0 matches that prefix too but is not a grid row, so it is left out.
    for (HWND child = GetWindow(w.form->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        const std::string name = sh3::win32::ControlName(child);
        if (std::wstring(cls) != L"ComboBox" || name.rfind("cboTube_", 0) != 0 || name == "cboTube_0")
            continue;
        ++lists;
        if (lowest == nullptr || Place(child).top > Place(lowest).top)
            lowest = child;
    }
    // The bounds are loose because the number of rows that fit depends on the screen.
    EXPECT_GT(lists, 3);
    EXPECT_LT(lists, 200);
    ASSERT_NE(lowest, nullptr);
    EXPECT_LT(Place(lowest).top, ClientSize(w.form->Handle()).cy) << "the lowest list lies inside the window";
    ASSERT_NE(w.Slot(3), nullptr);
    EXPECT_EQ(Selection(w.Slot(3)), 2);
    // The last reserve row lies far below the window and has no control, yet the row after it has
    // one, because it is the first of the stern column. Row numbers of existing controls may
    // therefore have gaps.
    EXPECT_EQ(w.Slot(30002), nullptr);
    ASSERT_NE(w.Slot(30003), nullptr) << "the aft tube, at the top of the stern column";
    EXPECT_EQ(Selection(w.Slot(30003)), 4);

    Choose(w.Slot(1), 3);
    Choose(w.Slot(30003), 0);
    w.Click("cmdSave");
    // Only the two changed lines differ: the count of 30000 stays, and reserve slots without a
    // value add no lines.
    EXPECT_EQ(w.game.BasicCfg(),
              Edited(Edited(basic, "ForeTube00=1", "ForeTube00=3"), "AftTubes00=4", "AftTubes00=0"));
}

class Win32Form1SaveAllTest : public ::testing::TestWithParam<sh3::MsgAnswer> { };

TEST_P(Win32Form1SaveAllTest, AsksBeforeWritingEveryYear)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.Get("cboYear"), 2);
    // Leaves an unsaved loadout of 2, 4, 2, 2, 2 for rows 1 to 5, which is what every year should
    // receive.
    Choose(w.Slot(2), 4);
    w.toolkit.answers.push_back(GetParam());
    w.Click("Command1");
    ASSERT_EQ(w.toolkit.messages.size(), 1u);
    EXPECT_EQ(w.toolkit.messages[0].text, "REALLY overwrite ALL years?");
    EXPECT_EQ(w.toolkit.messages[0].title, "Overwrite Warning!");
    EXPECT_EQ(w.toolkit.messages[0].icon, sh3::MsgIcon::Question);
    EXPECT_EQ(w.toolkit.messages[0].buttons, sh3::MsgButtons::OkCancel);
    if (GetParam() == sh3::MsgAnswer::Cancel) {
        EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
        EXPECT_EQ(w.toolkit.beeps, 0);
        // Refusing keeps the change pending, so Save stays available.
        EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));
        return;
    }
    std::string expected = kBasicCfgText;
    // Each pair is applied to the result of the one before. Values that already match are not
    // listed: the first year's AftTubes00 is 2 already, and the third year differs only in its
    // second tube.
    for (const auto& [from, to] :
         std::vector<std::pair<const char*, const char*>>{{"ForeTube00=0", "ForeTube00=2"},
                                                          {"ForeTube01=1", "ForeTube01=4"},
                                                          {"ForeResIntern00=1", "ForeResIntern00=2"},
                                                          {"AftResExtern00=-1", "AftResExtern00=2"},
                                                          {"ForeTube10=1", "ForeTube10=2"},
                                                          {"ForeTube11=1", "ForeTube11=4"},
                                                          {"AftTubes10=1", "AftTubes10=2"},
                                                          {"ForeResIntern10=1", "ForeResIntern10=2"},
                                                          {"ForeResIntern11=2", ""},
                                                          {"AftResExtern10=0", "AftResExtern10=2"},
                                                          {"ForeTube21=2", "ForeTube21=4"}})
        expected = Edited(expected, from, to);
    EXPECT_EQ(w.game.BasicCfg(), expected);
    EXPECT_EQ(w.toolkit.beeps, 3);
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32Form1SaveAllTest,
                         ::testing::Values(sh3::MsgAnswer::Ok, sh3::MsgAnswer::Cancel),
                         [](const auto& info) { return info.param == sh3::MsgAnswer::Ok ? "Ok" : "Cancel"; });

TEST(Win32Form1Test, DefaultAllThenSaveChangesOnlyTheFirstYear)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.Get("cboYear"), 1);
    w.Click("cmdResetAll");
    // The year list now holds the default years and stands on the first, so the following save
    // goes to 1939 and not to 1940, which was chosen before the click.
    EXPECT_EQ(Items(w.Get("cboYear")), (std::vector<std::string>{"Default 39", "Default 40"}));
    EXPECT_EQ(Selection(w.Get("cboYear")), 0);
    EXPECT_EQ(Text(w.Get("txtAftExternal")), "0");
    EXPECT_EQ(SelectedText(w.Slot(1)), "Falke");
    // The defaults have no aft external slot, so 2 fore tubes, 1 reserve and 1 aft tube leave four
    // rows.
    EXPECT_EQ(w.Slot(5), nullptr);
    EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);

    w.Click("cmdSave");
    std::string expected = kBasicCfgText;
    // Every remaining slot becomes 3, the place of "Falke" in the list, and the entry of the
    // vanished external slot is removed. The count line AftResExtern=1 stays, although the box
    // shows 0.
    for (const auto& [from, to] :
         std::vector<std::pair<const char*, const char*>>{{"ForeTube00=0", "ForeTube00=3"},
                                                          {"ForeTube01=1", "ForeTube01=3"},
                                                          {"AftTubes00=2", "AftTubes00=3"},
                                                          {"ForeResIntern00=1", "ForeResIntern00=3"},
                                                          {"AftResExtern00=-1", ""}})
        expected = Edited(expected, from, to);
    EXPECT_EQ(w.game.BasicCfg(), expected);
}

TEST(Win32Form1Test, ChangeAllSetsEverySlotWithoutWriting)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.Get("cboTube_0"), 2);
    // Picking an entry in list 0 only prepares the change; the loadout is altered by the click
    // that follows.
    EXPECT_FALSE(IsWindowEnabled(w.Get("cmdSave")));
    w.Click("cmdChangeAll");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(SelectedText(w.Slot(r)), "FAT") << r;
    EXPECT_TRUE(IsWindowEnabled(w.Get("cmdSave")));
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}

struct CommandLineCase {
    const char* name;
    const char* commandLine;
    bool hidden;
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class Win32Form1HiddenModeTest : public ::testing::TestWithParam<CommandLineCase> { };

// The word must match in case and length, with nothing after it. The styles and the colour are
// checked together, so a box cannot become editable while still looking locked.
TEST_P(Win32Form1HiddenModeTest, OnlyTheExactWordMakesTheCountsEditable)
{
    Window w(kCatalogue, kBasicCfgText, GetParam().commandLine);
    const bool hidden = GetParam().hidden;
    for (const char* name :
         {"txtForeReserve", "txtForeExtra", "txtForeExternal", "txtAftReserve", "txtAftExternal"}) {
        HWND box = w.Get(name);
        ASSERT_NE(box, nullptr) << name;
        const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
        EXPECT_EQ((style & ES_READONLY) == 0, hidden) << name;
        EXPECT_EQ((style & WS_BORDER) != 0, hidden) << name;
        EXPECT_EQ((style & WS_TABSTOP) != 0, hidden) << name;
        EXPECT_EQ(BackgroundOf(box), hidden ? RGB(0, 0, 0) : RGB(141, 154, 156)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, Win32Form1HiddenModeTest,
                         ::testing::Values(CommandLineCase{"Exact", "Quiver", true},
                                           CommandLineCase{"LowerCase", "quiver", false},
                                           CommandLineCase{"TrailingBlank", "Quiver ", false},
                                           CommandLineCase{"FurtherArgument", "Quiver x", false},
                                           CommandLineCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Form1Test, ACountTypedInHiddenModeShapesTheGridAndIsSaved)
{
    Window w(kCatalogue, kBasicCfgText, "Quiver");
    HWND box = w.Get("txtAftExternal");
    // Selects the whole text, so the typed 3 replaces the 1; otherwise the box would end up with
    // two digits.
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, WM_CHAR, L'3', 0);
    EXPECT_EQ(Text(box), "3");
    EXPECT_EQ(w.Slot(6), nullptr) << "the count takes effect at the next build";
    Choose(w.Get("cboYear"), 1);
    // The new year's build reads the count: 2 fore tubes, 1 reserve, 1 aft tube and 3 external
    // slots make seven rows.
    ASSERT_NE(w.Slot(7), nullptr);
    EXPECT_EQ(Text(w.Get("lblTube_7")), "Aft Extern 3:");
    EXPECT_EQ(w.Slot(8), nullptr);
    Choose(w.Slot(1), 0);
    w.Click("cmdSave");
    // The typed count is saved along with the year. The two added slots have no value and write no
    // lines of their own.
    EXPECT_EQ(w.game.BasicCfg(),
              Edited(Edited(Edited(kBasicCfgText, "AftResExtern=1", "AftResExtern=3"), "ForeTube10=1",
                            "ForeTube10=0"),
                     "ForeResIntern11=2", ""));
}

// The year change forces a rebuild, so a count taken in behind the unchanged text would show up as
// a sixth row.
TEST(Win32Form1Test, TypingIntoACountBoxOutsideHiddenModeChangesNothing)
{
    Window w(kCatalogue, kBasicCfgText);
    HWND box = w.Get("txtForeReserve");
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, WM_CHAR, L'7', 0);
    EXPECT_EQ(Text(box), "1");
    Choose(w.Get("cboYear"), 1);
    EXPECT_EQ(w.Slot(6), nullptr);
}

// The expected message is `textStart`, then the game folder's logical path, then `textEnd`,
// because the folder is known only when the test runs.
struct StartFailure {
    const char* name;
    const char* removed;
    const char* title;
    const char* textStart;
    const char* textEnd;
};

void PrintTo(const StartFailure& c, std::ostream* os)
{
    *os << c.name;
}

class Win32Form1StartFailureTest : public ::testing::TestWithParam<StartFailure> { };

TEST_P(Win32Form1StartFailureTest, ShowsTheStopMessageAndEnds)
{
    // Window is not used here, as it loads the form in its constructor and the file has to
    // disappear before that.
    GameFolder game(kCatalogue, kBasicCfgText);
    std::filesystem::remove(game.dir.Host(GetParam().removed));
    RecordingToolkit toolkit;
    Form1 form(toolkit, 96);
    EXPECT_FALSE(form.Form_Load());
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, GetParam().title);
    EXPECT_EQ(toolkit.messages[0].text, GetParam().textStart + game.dir.Logical() + GetParam().textEnd);
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::Ok);
    // The toolkit only records the request to end, so the test can go on to inspect the window.
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    EXPECT_EQ(SendMessageW(form.Control("cboSubList"), CB_GETCOUNT, 0, 0), 0);
    // Loading must neither change basic.cfg nor create it: it reads "<missing>" when it was the
    // file removed.
    EXPECT_EQ(game.BasicCfg(), std::string(GetParam().removed) == "xref.ini" ? kBasicCfgText : "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Win32Form1StartFailureTest,
    ::testing::Values(StartFailure{"Catalogue", "xref.ini", "xref.ini file not found",
                                   "My XREF.INI is missing!  Put it in the same folder as this EXE, ",
                                   "xref.ini, where is it?"},
                      StartFailure{"BasicCfg", "data/Cfg/basic.cfg", "SH3 CFG file not found",
                                   "Silent Hunter III folder not correct, missing ",
                                   "data\\Cfg\\basic.cfg!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Form1Test, PlacesScaleWithTheScreensDpi)
{
    GameFolder game(kCatalogue, kBasicCfgText);
    RecordingToolkit toolkit;
    Form1 form(toolkit, 144);
    ASSERT_TRUE(form.Form_Load());
    // Everything grows by 1.5 and halves round up: 345 becomes 517.5 and then 518, 5 becomes 8, 91
    // becomes 137 and 21 becomes 32. The font follows the same way, 8.25 * 144 / 72 = 16.5, giving
    // 17.
    ExpectPlace(form.Control("Command1"), 518, 8, 137, 32, "Command1 at 144 dpi");
    EXPECT_EQ(FontHeight(form.Control("cboSubList")), -17);
    EXPECT_EQ(ClientSize(form.Handle()).cx, 659);
    // At 144 dpi a pixel is 10 twips, so 3500 twips make 350 pixels.
    EXPECT_EQ(ClientSize(form.Handle()).cy, (2000 + 5 * 300) / 10);
}

}  // namespace
}  // namespace sh3::tubeload::win32
