#include "tubeload/win32/tubeload_win32_form1.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/caption_name.h"
#include "shared/core/window/window_font.h"
#include "shared/win32/win32_accessible_name.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_text.h"
#include "shared/win32/win32_window.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/core/tubeload_window_look.h"
#include "tubeload/core/tubeload_window_table.h"

namespace sh3::tubeload::win32 {

using sh3::win32::FontHeight;
using sh3::win32::FromWide;
using sh3::win32::ToColorRef;
using sh3::win32::ToWide;

namespace {

const wchar_t* const kWindowClass = L"Tubeload.Form1";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
using layout::kClientWidth;
constexpr int kPictureResource = 201;  // 201 to 204: the four submarine pictures

// Command ids: the grid's lists share one (the window tells them apart by
// their handles); the table's rows have theirs from kFirstTableId on.
constexpr int kGridList = 900;
constexpr int kFirstTableId = 1000;

// A choice of cboSubList or cboYear, handled once the list is done:
// wParam the list's command id, lParam the position chosen.
constexpr UINT kListChoiceMessage = WM_APP + 1;

// Entries white on black; the entry under the pointer in an open list
// dark blue, the closed box's field never.
constexpr sh3::win32::EntryLook kEntryLook = {ToColorRef(layout::kListTextColour),
                                              ToColorRef(layout::kListColour),
                                              ToColorRef(layout::kChosenEntryColour), false, false};

const std::wstring& FontFace()
{
    // Static, so the installed fonts are searched on the first call only.
    static const std::wstring face = sh3::win32::InstalledFontFamily(layout::kFontFamilies, L"Tahoma");
    return face;
}

std::wstring TextOf(HWND control)
{
    // One character more than the reported length leaves room for the terminating null. The text
    // is then cut to what was really copied: for "12" the buffer has 3 characters, 2 are copied
    // and the result has 2. An empty control gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// The window's look of each kind of control: captions fitted in the
// caption font, buttons and the torpedo list in the small font, the counts
// read-only boxes until hidden mode, the pictures from the resources.
class Form1::Maker : public sh3::win32::ControlMaker {
public:
    explicit Maker(Form1& form) : form_(form) { }

    HWND Make(const sh3::win32::ControlFactory& make, const ControlRow& row, std::string_view caption,
              const TwipsBounds& textSpace, int id) override
    {
        switch (row.kind) {
        case ControlKind::Button:
            return make.Button(row.name, id, caption, row.bounds, form_.smallFont_);
        case ControlKind::ChoiceBox:
            return make.ChoiceBox(row.name, id, row.bounds,
                                  row.name == layout::kChangeAllTorpedoList.name ? form_.smallFont_
                                                                                 : form_.listFont_,
                                  form_.listItemHeight_, row.OpenEntries());
        case ControlKind::TextBox:
            return make.TextBox(row.name, id, row.bounds, ES_READONLY, form_.listFont_);
        case ControlKind::Picture:
            return form_.MakePicture(make, row);
        default:
            return make.Label(row.name, caption, row.bounds,
                              row.align == TextAlign::Right ? SS_RIGHT : SS_LEFT,
                              form_.FittingFont(sh3::win32::CaptionText(caption), textSpace.width,
                                                layout::kCaptionFontPoints, form_.listFont_));
        }
    }

    std::optional<sh3::win32::TextFont> FontOf(const ControlRow& row) const override
    {
        switch (row.kind) {
        case ControlKind::Button:
            return sh3::win32::TextFont{FontFace(), layout::kSmallFontPoints, false, form_.smallFont_};
        case ControlKind::Caption:
            return sh3::win32::TextFont{FontFace(), layout::kCaptionFontPoints, false, form_.listFont_};
        default:
            return std::nullopt;
        }
    }

private:
    Form1& form_;
};

Form1::Form1(sh3::Toolkit& toolkit, int dpi)
    : toolkit_(toolkit), editor_(toolkit_), scale_(dpi > 0 ? dpi : sh3::win32::ScreenDpi())
{
    listFont_ = sh3::win32::MakeFont(FontFace(), layout::kCaptionFontPoints, scale_.Dpi());
    smallFont_ = sh3::win32::MakeFont(FontFace(), layout::kSmallFontPoints, scale_.Dpi());
    captionFont_ = sh3::win32::MakeFont(FontFace(), layout::kGridCaptionFontPoints, scale_.Dpi());
    windowBrush_ = CreateSolidBrush(ToColorRef(layout::kWindowColour));
    blackBrush_ = CreateSolidBrush(ToColorRef(layout::kListColour));
    // Open lists with rows of some room: the larger font's height and 6
    // pixels (at 96 dpi).
    listItemHeight_ = FontHeight(listFont_) + scale_(90);

    // As wide as its texts need in the language in use, the grid's
    // longest captions among them (whichever submarine it shows).
    std::vector<MeasuredText> gridCaptions;
    sh3::win32::TextMeasure measure(scale_);
    for (const GridCaptionPlace& place : LongestGridCaptions())
        gridCaptions.push_back(measure({ControlKind::Caption,
                                        sh3::win32::MessageToWide(place.caption),
                                        {FontFace(), layout::kGridCaptionFontPoints, false, captionFont_},
                                        place.bounds}));
    table_.Measure(scale_, Rows(TubeloadWindowTable()), Maker(*this), gridCaptions);
    hwnd_ = sh3::win32::CreateHandledWindow(*this, GetModuleHandleW(nullptr), kWindowClass, L"Tubeload",
                                            kWindowStyle, kWindowExStyle,
                                            {scale_(ClientWidth()), scale_(layout::kDesignedHeight)});
    if (hwnd_ != nullptr) {
        BuildFixedControls();
        // The control with the focus shows it from the start, not only
        // once the keyboard has been used.
        SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
}

Form1::~Form1()
{
    // The window goes first: its controls still use the pictures, fonts and brushes deleted below.
    // If the user has already closed it, WM_NCDESTROY has set hwnd_ to null.
    sh3::win32::DestroyHandledWindow(hwnd_);
    for (HBITMAP picture : pictures_)
        if (picture != nullptr)
            DeleteObject(picture);
    // The map holds only fonts that FittingFont made itself, never one of the base fonts, so
    // nothing here is deleted a second time below.
    for (const auto& [points, font] : fittedFonts_)
        DeleteObject(font);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(listFont_), static_cast<HGDIOBJ>(smallFont_),
                           static_cast<HGDIOBJ>(captionFont_), static_cast<HGDIOBJ>(windowBrush_),
                           static_cast<HGDIOBJ>(blackBrush_)})
        DeleteObject(object);
}

HFONT Form1::FittingFont(const std::wstring& text, int twips, double points, HFONT font)
{
    const int width = scale_(twips);
    const double fitting = sh3::FittingPoints(points, width, [&](double size) {
        HFONT sized = sh3::win32::MakeFont(FontFace(), size, scale_.Dpi());
        const int textWidth = sh3::win32::TextWidth(sized, text);
        DeleteObject(sized);
        return textWidth;
    });
    if (fitting == points)
        return font;
    HFONT& fitted = fittedFonts_[fitting];
    if (fitted == nullptr)
        fitted = sh3::win32::MakeFont(FontFace(), fitting, scale_.Dpi());
    return fitted;
}

void Form1::BuildFixedControls()
{
    const sh3::win32::ControlFactory make(hwnd_, scale_, controls_);
    Maker maker(*this);
    table_.Build(make, Rows(TubeloadWindowTable()), maker, kFirstTableId);
    imbSub_ = table_.Handle(layout::kSubmarinePicture.name);
    cmdSave_ = table_.Handle(layout::kSaveButton.name);
    sh3::win32::MakeDefaultButton(cmdSave_);
    for (const int block : kReserveBlocks)
        countBoxes_[block] = table_.Handle(layout::kCounts[block].name);
    cboSubList_ = table_.Handle(layout::kSubmarineList.name);
    lastFixedControl_ = table_.Handle(layout::kCounts[layout::kCountBoxTabOrder.back()].name);
}

void Form1::NameControls()
{
    // What a screen reader calls each control: the counts after their
    // captions, the grid's lists after their rows, the other lists and the
    // buttons by their names. Named once filled: a named control takes each
    // message through one more window procedure, which the many messages
    // of filling the lists would pay for.
    if (!fixedControlsNamed_) {
        table_.NameForScreenReaders();
        fixedControlsNamed_ = true;
    }
    const std::vector<GridRow>& rows = editor_.Grid();
    for (const GridRowControls& controls : grid_)
        if (controls.gridIndex < rows.size())
            sh3::win32::SetAccessibleName(controls.list, sh3::CaptionName(rows[controls.gridIndex].caption));
}

HWND Form1::MakePicture(const sh3::win32::ControlFactory& make, const ControlRow& row)
{
    if (row.shown)
        return make.Picture(row.name, -1, row.bounds, true);
    // The picture store lies below the client area, as in the form's design.
    for (std::size_t i = 0; i < layout::kPictureStore.size(); ++i) {
        if (row.name != layout::kPictureStore[i].name)
            continue;
        const RECT r = scale_.Rect(row.bounds);
        pictures_[i] =
            sh3::win32::LoadPicture(GetModuleHandleW(nullptr), kPictureResource + static_cast<int>(i),
                                    {r.right - r.left, r.bottom - r.top}, ToColorRef(layout::kWindowColour));
        HWND store = make.Picture(row.name, -1, row.bounds, false);
        SendMessageW(store, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[i]));
        make.Place(store, row.bounds);
        return store;
    }
    return make.Picture(row.name, -1, row.bounds, false);
}

// To be called once after construction and before the window is shown. False means the editor
// could not load, and the lists are still empty; wWinMain then ends with exit code 1.
bool Form1::Form_Load()
{
    if (!editor_.Load())
        return false;
    SyncFromEditor();
    return true;
}

// Performs one change in the editor, then shows the whole state again. The handlers therefore need
// not know which parts of the window a change touches: a new submarine may alter years, counts,
// grid and title together.
template <typename Action> void Form1::Run(Action action)
{
    action();
    SyncFromEditor();
}

void Form1::ApplyHiddenModeLook()
{
    for (int b : kReserveBlocks)
        SendMessageW(countBoxes_[b], EM_SETREADONLY, FALSE, 0);
    for (int b : kReserveBlocks) {
        HWND box = countBoxes_[b];
        // Digits only, as many as a count has; the core judges the rest.
        SendMessageW(box, EM_LIMITTEXT, kReserveCountDigits, 0);
        SetWindowLongPtrW(box, GWL_STYLE,
                          GetWindowLongPtrW(box, GWL_STYLE) | WS_BORDER | WS_TABSTOP | ES_NUMBER);
        SetWindowPos(box, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The background turns black through WM_CTLCOLOREDIT, now that the
    // boxes are editable.
    for (int b : kReserveBlocks)
        InvalidateRect(countBoxes_[b], nullptr, TRUE);
}

// Adds the names after whatever the list already holds, so a list to be refilled must be emptied
// first, as SyncFromEditor does for the years. Drawing is off meanwhile, to avoid a repaint for
// each entry.
void Form1::FillList(HWND list, const std::vector<std::wstring>& names)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (const std::wstring& name : names)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void Form1::SyncFromEditor()
{
    syncing_ = true;
    const TubeloadView view = editor_.View();
    if (!listsFilled_) {
        // The grid's lists all offer the torpedoes.
        for (const TorpedoEntry& t : editor_.Torpedoes())
            torpedoNames_.push_back(ToWide(t.name));
        listsFilled_ = true;
    }
    table_.Show(TubeloadWindowTable(), view);
    // The submarine list keeps each boat's type code.
    if (!typeCodesSet_ && SendMessageW(cboSubList_, CB_GETCOUNT, 0, 0) > 0) {
        for (std::size_t i = 0; i < editor_.Submarines().size(); ++i)
            SendMessageW(cboSubList_, CB_SETITEMDATA, static_cast<WPARAM>(i),
                         static_cast<LPARAM>(editor_.Submarines()[i].typeCode));
        typeCodesSet_ = true;
    }
    if (view.countsEditable && !hiddenLookApplied_) {
        ApplyHiddenModeLook();
        hiddenLookApplied_ = true;
    }

    if (view.picture != shownPicture_ && view.picture >= 0) {
        shownPicture_ = view.picture;
        SendMessageW(imbSub_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[shownPicture_]));
        // A static control sizes itself to a new bitmap: back to its place.
        const RECT r = scale_.Rect(layout::kSubmarinePicture.bounds);
        SetWindowPos(imbSub_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // No taller than the screen: rows below it could never be reached, and
    // a corrupted count of thousands of slots gets no more controls than
    // a screenful.
    const int shownHeight = editor_.ShownHeight(AvailableHeight());
    if (editor_.GridRevision() != shownGridRevision_ || shownHeight != shownHeight_) {
        shownGridRevision_ = editor_.GridRevision();
        LayOutGrid(shownHeight);
    }
    ShowSelections();
    NameControls();

    savedSign_.Follow(hwnd_, editor_.Saves());
    ShowTitle();
    if (shownHeight != shownHeight_)
        SetClientHeight(shownHeight);
    syncing_ = false;
}

void Form1::ShowTitle()
{
    sh3::win32::ShowTitle(hwnd_, editor_.Title(sh3::UnsavedMark::LeadingAsterisk));
}

// The greatest client height, in twips, that fits the work area of the window's monitor. Zero
// means the monitor could not be read or the frame alone fills the area.
int Form1::AvailableHeight() const
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
        return 0;
    // Adjusting an empty rectangle leaves just the frame's own size. If it becomes -31 to 8, the
    // frame takes 39 pixels; a work area of 1040 then leaves 1001, or 15015 twips at 96 dpi.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    const int pixels = (monitor.rcWork.bottom - monitor.rcWork.top) - (frame.bottom - frame.top);
    return pixels > 0 ? scale_.Twips(pixels) : 0;
}

void Form1::LayOutGrid(int shownHeight)
{
    const std::vector<GridRow>& rows = editor_.Grid();
    std::vector<std::size_t> shownRows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (RowIsShown(rows[i], shownHeight))
            shownRows.push_back(i);
    // Turning drawing back on also shows a window, so only a shown window
    // has it turned off meanwhile.
    const bool shown = IsWindowVisible(hwnd_);
    if (shown)
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    while (grid_.size() > shownRows.size()) {
        for (HWND control : {grid_.back().caption, grid_.back().list}) {
            controls_.Remove(control);
            DestroyWindow(control);
        }
        grid_.pop_back();
    }
    const sh3::win32::ControlFactory make(hwnd_, scale_, controls_);
    // Each row where the window's layout puts it.
    const sh3::WidenedLayout& placed = table_.Layout();
    const TwipsBounds captionSize =
        placed.Place({layout::kBowLeft, 0, layout::kGridCaptionWidth, layout::kGridCaptionHeight});
    const TwipsBounds listSize = placed.Place(
        {layout::kBowLeft + layout::kGridCaptionWidth, 0, layout::kGridListWidth, layout::kGridListHeight});
    while (grid_.size() < shownRows.size()) {
        // Named after their row below, once placed.
        HWND caption = make.Make(L"STATIC", "", "", SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, -1, captionSize,
                                 captionFont_);
        HWND list = caption == nullptr
            ? nullptr
            : make.ChoiceBox("", kGridList, listSize, smallFont_, listItemHeight_, layout::kOpenListEntries);
        if (list != nullptr)
            ShowWindow(list, SW_HIDE);
        if (list == nullptr) {
            // Out of window handles: the rows beyond stay without controls.
            if (caption != nullptr)
                DestroyWindow(caption);
            break;
        }
        FillList(list, torpedoNames_);
        controls_.Add("", caption);
        controls_.Add("", list);
        grid_.push_back({caption, list, rows.size()});
    }

    for (std::size_t slot = 0; slot < grid_.size(); ++slot) {
        GridRowControls& controls = grid_[slot];
        const std::size_t i = shownRows[slot];
        const GridRow& row = rows[i];
        if (controls.gridIndex != i) {
            // A row's controls are named after its place in the grid.
            controls.gridIndex = i;
            const std::string r = std::to_string(i + 1);
            controls_.Rename(controls.caption, "lblTube_" + r);
            controls_.Rename(controls.list, "cboTube_" + r);
        }
        const std::wstring caption = sh3::win32::MessageToWide(row.caption);
        TwipsBounds captionPlace = placed.Place(
            {row.captionLeft, row.captionTop, layout::kGridCaptionWidth, layout::kGridCaptionHeight});
        SetWindowTextW(controls.caption, caption.c_str());
        HFONT font = FittingFont(caption, captionPlace.width, layout::kGridCaptionFontPoints, captionFont_);
        SendMessageW(controls.caption, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // A caption stands right-aligned by its measured width; where its
        // last glyph reaches past that (a colon after a 1, in some small
        // fonts), the caption would clip it away at its right edge. Such
        // a caption is as wide as its glyphs reach instead, and starts its
        // text at its left, so that it still ends at the column's edge.
        auto reach = reaches_.find({font, caption});
        if (reach == reaches_.end()) {
            const sh3::win32::DrawnWidth drawn = sh3::win32::DrawnTextWidth(font, caption, DT_NOPREFIX);
            reach =
                reaches_
                    .emplace(std::make_pair(font, caption), drawn.reach > drawn.measured ? drawn.reach : 0)
                    .first;
        }
        const LONG_PTR style =
            GetWindowLongPtrW(controls.caption, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        if (reach->second > 0) {
            const int twips = (reach->second * 1440 + scale_.Dpi() - 1) / scale_.Dpi();
            if (twips < captionPlace.width) {
                captionPlace.left += captionPlace.width - twips;
                captionPlace.width = twips;
            }
        }
        SetWindowLongPtrW(controls.caption, GWL_STYLE, style | (reach->second > 0 ? SS_LEFT : SS_RIGHT));
        make.Place(controls.caption, captionPlace);
        make.Place(
            controls.list,
            placed.Place({row.listLeft, row.listTop, layout::kGridListWidth, layout::kGridListHeight}));
        ShowWindow(controls.caption, SW_SHOWNA);
        ShowWindow(controls.list, SW_SHOWNA);
    }

    // Tab order in reading order: row by row, bow before stern.
    std::vector<std::size_t> order(grid_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const GridRow& x = rows[grid_[a].gridIndex];
        const GridRow& y = rows[grid_[b].gridIndex];
        return x.listTop != y.listTop ? x.listTop < y.listTop : x.listLeft < y.listLeft;
    });
    HWND after = lastFixedControl_;
    for (std::size_t slot : order) {
        SetWindowPos(grid_[slot].list, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = grid_[slot].list;
    }

    if (shown) {
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

// Selects each row's torpedo in its list. Lists that already show the right entry are left alone,
// which spares them a repaint.
void Form1::ShowSelections()
{
    const std::vector<GridRow>& rows = editor_.Grid();
    for (const GridRowControls& controls : grid_)
        if (controls.gridIndex < rows.size() &&
            SendMessageW(controls.list, CB_GETCURSEL, 0, 0) != rows[controls.gridIndex].selection)
            SendMessageW(controls.list, CB_SETCURSEL, static_cast<WPARAM>(rows[controls.gridIndex].selection),
                         0);
}

void Form1::SetClientHeight(int twips)
{
    shownHeight_ = twips;
    sh3::win32::SetClientSize(hwnd_, {scale_(ClientWidth()), scale_(twips)});
}

int Form1::ClientWidth() const
{
    return table_.Layout().Width(kClientWidth);
}

// The row's number counted from 1, as in the control names: gridIndex 3 gives 4. Zero means the
// handle is no grid list; cboTube_Click uses 0 for the list that serves all tubes.
int Form1::GridRowOf(HWND list) const
{
    for (const GridRowControls& controls : grid_)
        if (controls.list == list)
            return static_cast<int>(controls.gridIndex) + 1;
    return 0;
}

void Form1::ListChosen(int id, HWND list)
{
    const int position = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (id == table_.IdOf(layout::kSubmarineList.name) || id == table_.IdOf(layout::kYearList.name)) {
        // Another submarine or year may first ask about the unsaved loadout:
        // the question waits until the list has finished with the click or
        // key, which a modal box inside its notification would cut short.
        // A list may tell one choice twice (its close-up and its change of
        // selection come in either order): it is asked about once.
        if (listChoicePending_)
            return;
        listChoicePending_ = true;
        PostMessageW(hwnd_, kListChoiceMessage, static_cast<WPARAM>(id), static_cast<LPARAM>(position));
    } else if (id == table_.IdOf(layout::kChangeAllTorpedoList.name))
        cboTube_Click(0, position);
    else if (const int row = GridRowOf(list); row > 0)
        cboTube_Click(row, position);
}

void Form1::cboSubList_Click(int position)
{
    Run([&] { editor_.ChooseSubmarine(position); });
}

void Form1::cboYear_Click(int position)
{
    Run([&] { editor_.ChooseYear(position); });
}

void Form1::cboTube_Click(int Index, int position)
{
    Run([&] {
        if (Index == 0)
            editor_.ChooseChangeAllTorpedo(position);
        else
            editor_.ChooseSlotTorpedo(Index - 1, position);
    });
}

void Form1::cmdSave_Click()
{
    Run([&] { editor_.SaveShownYear(); });
}

void Form1::Command1_Click()
{
    Run([&] { editor_.SaveToAllYears(); });
}

void Form1::cmdResetAll_Click()
{
    Run([&] { editor_.ShowDefaults(); });
}

void Form1::cmdChangeAll_Click()
{
    Run([&] { editor_.ChangeAll(); });
}

void Form1::OnCommand(int id, int code, HWND control)
{
    if (control == nullptr)
        return;
    if (code == BN_CLICKED) {
        if (id == table_.IdOf(layout::kSaveButton.name))
            return cmdSave_Click();
        if (id == table_.IdOf(layout::kSaveAllYearsButton.name))
            return Command1_Click();
        if (id == table_.IdOf(layout::kDefaultAllButton.name))
            return cmdResetAll_Click();
        if (id == table_.IdOf(layout::kChangeAllButton.name))
            return cmdChangeAll_Click();
    }
    if (code == EN_CHANGE) {
        for (std::size_t b = 0; b < countBoxes_.size(); ++b)
            if (countBoxes_[b] == control && !syncing_)
                editor_.TypeCount(static_cast<int>(b), FromWide(TextOf(control)));
        SyncFromEditor();  // Save and the title follow; a count not taken is shown again
        return;
    }
    const bool list = table_.IsChoiceId(id) || id == kGridList;
    if (!list || syncing_)
        return;
    // A choice in an open list counts when the list closes with it (click
    // or Enter); arrow keys in a closed list choose at once, as in Qt.
    switch (code) {
    case CBN_DROPDOWN:
        chosenInOpenList_ = false;
        break;
    case CBN_SELENDOK:
        if (SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0))
            chosenInOpenList_ = true;
        break;
    case CBN_CLOSEUP:
        if (chosenInOpenList_) {
            chosenInOpenList_ = false;
            ListChosen(id, control);
        } else {
            SyncFromEditor();  // closed without a choice: show the selection again
        }
        break;
    case CBN_SELCHANGE:
        if (!SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) && !chosenInOpenList_)
            ListChosen(id, control);
        break;
    default:
        break;
    }
}

// Colours for labels and also for read-only count boxes, which ask through the same message. The
// brush returned stays the form's own; Windows does not delete it.
HBRUSH Form1::ColourStatic(HDC dc, HWND control)
{
    SetTextColor(dc, ToColorRef(layout::kTextColour));
    SetBkColor(dc, ToColorRef(layout::kWindowColour));
    const bool box = std::find(countBoxes_.begin(), countBoxes_.end(), control) != countBoxes_.end();
    // Labels let the window's colour through. A count box keeps an opaque text background, because
    // an edit control draws new text over the old, which would otherwise show beneath it.
    if (!box)
        SetBkMode(dc, TRANSPARENT);
    return windowBrush_;
}

LRESULT Form1::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        hwnd_ = window;
    LRESULT result = 0;
    if (sh3::win32::HandleEntryMessage(message, lParam, kEntryLook, listItemHeight_, result))
        return result;
    if (sh3::win32::HandleButtonDrawing(message, lParam, result))
        return result;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, windowBrush_);
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
            ColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_CTLCOLOREDIT:  // only the count boxes of hidden mode are editable: white on black
    case WM_CTLCOLORLISTBOX:
        SetTextColor(reinterpret_cast<HDC>(wParam), ToColorRef(layout::kListTextColour));
        SetBkColor(reinterpret_cast<HDC>(wParam), ToColorRef(layout::kListColour));
        return reinterpret_cast<LRESULT>(blackBrush_);
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(windowBrush_);
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case DM_GETDEFID:
        return sh3::win32::DefaultButtonAnswer(hwnd_, cmdSave_);
    case kListChoiceMessage:
        listChoicePending_ = false;
        if (static_cast<int>(wParam) == table_.IdOf(layout::kSubmarineList.name))
            cboSubList_Click(static_cast<int>(lParam));
        else if (static_cast<int>(wParam) == table_.IdOf(layout::kYearList.name))
            cboYear_Click(static_cast<int>(lParam));
        return 0;
    case WM_TIMER:
        if (!sh3::win32::SavedSignTimer::TimeUp(hwnd_, wParam))
            break;
        editor_.SavedSignTimeUp();
        ShowTitle();
        return 0;
    case WM_CLOSE: {
        // Closing with an unsaved loadout asks first; staying keeps the window.
        const bool mayClose = editor_.QueryClose();
        SyncFromEditor();
        if (mayClose)
            DestroyWindow(hwnd_);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sh3::tubeload::win32
