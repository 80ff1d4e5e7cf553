#include "tubeload/win32/tubeload_win32_form1.h"

#include <gdiplus.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "tubeload/win32/control_names.h"
#include "shared/win32/gdi_helpers.h"
#include "tubeload/core/tubeload_layout.h"
#include "shared/core/window/twips.h"
#include "shared/win32/win32_text.h"

namespace sh3::tubeload::win32 {

using sh3::win32::FontHeight;
using sh3::win32::FromWide;
using sh3::win32::RcDataStream;
using sh3::win32::StartGdiPlus;
using sh3::win32::ToWide;

namespace {

const wchar_t* const kWindowClass = L"Tubeload.Form1";
constexpr COLORREF kWindowColour = RGB(141, 154, 156);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kChosenItem = RGB(60, 80, 110);
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
using layout::kClientWidth;
constexpr int kVisibleListEntries = 16;
constexpr int kPictureResource = 201;  // 201 to 204: the four submarine pictures

// The control id of count box `block`.
constexpr int CountBoxId(int block)
{
    switch (block) {
    case kForeReserve:
        return kTxtForeReserve;
    case kForeExtra:
        return kTxtForeExtra;
    case kForeExternal:
        return kTxtForeExternal;
    case kAftReserve:
        return kTxtAftReserve;
    case kAftExternal:
        return kTxtAftExternal;
    default:
        return 0;
    }
}

HFONT Tahoma(double points, int dpi)
{
    const int height = -static_cast<int>(points * dpi / 72.0 + 0.5);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A PNG of this program's resources drawn on the window colour, `width` by
// `height` pixels; null when the resource is missing.
HBITMAP PictureOnWindowColour(int resource, int width, int height)
{
    IStream* stream = RcDataStream(nullptr, resource);
    if (stream == nullptr)
        return nullptr;
    StartGdiPlus();
    // 24 bits a pixel, without alpha: a static control with the common
    // controls' look keeps such a bitmap itself instead of a copy of it.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = result ? CreateCompatibleDC(nullptr) : nullptr;
    if (dc) {
        HGDIOBJ old = SelectObject(dc, result);
        {
            Gdiplus::Bitmap png(stream);
            Gdiplus::Graphics graphics(dc);
            graphics.Clear(
                Gdiplus::Color(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour)));
            if (static_cast<int>(png.GetWidth()) == width && static_cast<int>(png.GetHeight()) == height)
                graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
            graphics.DrawImage(&png, 0, 0, width, height);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    stream->Release();
    return result;
}

}  // namespace

Form1::Form1(sh3::Toolkit& toolkit, int dpi) : editor_(toolkit)
{
    if (dpi <= 0) {
        HDC screen = GetDC(nullptr);
        dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    dpi_ = dpi;
    listFont_ = Tahoma(layout::kCaptionFontPoints, dpi_);
    smallFont_ = Tahoma(layout::kSmallFontPoints, dpi_);
    captionFont_ = Tahoma(layout::kGridCaptionFontPoints, dpi_);
    windowBrush_ = CreateSolidBrush(kWindowColour);
    blackBrush_ = CreateSolidBrush(kBlack);
    highlightBrush_ = CreateSolidBrush(kChosenItem);
    listItemHeight_ = FontHeight(smallFont_) + 2;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    if (!GetClassInfoExW(instance, kWindowClass, &cls)) {
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = WindowProc;
        cls.hInstance = instance;
        cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        cls.hbrBackground = nullptr;  // painted in WM_ERASEBKGND
        cls.lpszClassName = kWindowClass;
        RegisterClassExW(&cls);
    }
    RECT frame{0, 0, Px(kClientWidth), Px(layout::kDesignedHeight)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    hwnd_ =
        CreateWindowExW(kWindowExStyle, kWindowClass, L"Tubeload", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
    BuildFixedControls();
}

Form1::~Form1()
{
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    for (HBITMAP picture : pictures_)
        if (picture != nullptr)
            DeleteObject(picture);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(listFont_), static_cast<HGDIOBJ>(smallFont_),
                           static_cast<HGDIOBJ>(captionFont_), static_cast<HGDIOBJ>(windowBrush_),
                           static_cast<HGDIOBJ>(blackBrush_), static_cast<HGDIOBJ>(highlightBrush_)})
        DeleteObject(object);
}

int Form1::Px(int twips) const
{
    return sh3::TwipsToPixels(twips, dpi_);
}

HWND Form1::Control(std::string_view name) const
{
    const auto id = ControlIdOf(name);
    if (!id || hwnd_ == nullptr)
        return nullptr;
    return GetDlgItem(hwnd_, *id);
}

HWND Form1::Create(const wchar_t* cls, const wchar_t* text, DWORD style, int id, int left, int top, int width,
                   int height, HFONT font, DWORD exStyle)
{
    HWND control = CreateWindowExW(exStyle, cls, text, WS_CHILD | style, Px(left), Px(top), Px(width),
                                   Px(height), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control != nullptr && font != nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

HWND Form1::CreateList(int id, int left, int top, int width, int height, HFONT font)
{
    // A combo box's own height includes its open list; the closed field is
    // then sized to the height asked for.
    const DWORD style =
        WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    HWND list = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | style, Px(left), Px(top), Px(width),
                                Px(height) + kVisibleListEntries * listItemHeight_, hwnd_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                nullptr);
    if (list == nullptr)
        return nullptr;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list, CB_SETITEMHEIGHT, 0, listItemHeight_);
    RECT r{};
    GetWindowRect(list, &r);
    const LRESULT field = SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const int wanted = field + Px(height) - (r.bottom - r.top);
    if (wanted > 0 && wanted != field)
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
    return list;
}

void Form1::BuildFixedControls()
{
    auto label = [this](int id, const ControlLayout& place, DWORD align) {
        const TwipsBounds& b = place.bounds;
        return Create(L"STATIC", ToWide(place.caption).c_str(),
                      WS_VISIBLE | align | SS_CENTERIMAGE | SS_NOPREFIX, id, b.left, b.top, b.width, b.height,
                      listFont_);
    };
    auto button = [this](int id, const ControlLayout& place) {
        const TwipsBounds& b = place.bounds;
        return Create(L"BUTTON", ToWide(place.caption).c_str(), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id,
                      b.left, b.top, b.width, b.height, smallFont_);
    };
    auto list = [this](int id, const ControlLayout& place, HFONT font) {
        const TwipsBounds& b = place.bounds;
        return CreateList(id, b.left, b.top, b.width, b.height, font);
    };
    auto countCaption = [&label](int block) {
        label(*ControlIdOf(layout::kCountCaptions[block].name), layout::kCountCaptions[block], SS_RIGHT);
    };
    auto countLabel = [&label](int block) {
        return label(*ControlIdOf(layout::kCounts[block].name), layout::kCounts[block], SS_LEFT);
    };
    auto countBox = [this](int block) {
        const TwipsBounds& b = layout::kCounts[block].bounds;
        countBoxes_[block] = Create(L"EDIT", L"", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL,
                                    CountBoxId(block), b.left, b.top, b.width, b.height, listFont_);
        lastFixedControl_ = countBoxes_[block];
    };

    const TwipsBounds& picture = layout::kSubmarinePicture.bounds;
    imbSub_ = Create(L"STATIC", L"", WS_VISIBLE | SS_BITMAP, kImbSub, picture.left, picture.top,
                     picture.width, picture.height, nullptr);
    LoadPictures();

    // Created in reading order, which is the order of the Tab key.
    cmdSave_ = button(kCmdSave, layout::kSaveButton);
    button(kCommand1, layout::kSaveAllYearsButton);
    label(kLblTubeBase, layout::kHiddenTubeCaption, SS_RIGHT);
    ShowWindow(GetDlgItem(hwnd_, kLblTubeBase), SW_HIDE);
    cboSubList_ = list(kCboSubList, layout::kSubmarineList, listFont_);
    cboYear_ = list(kCboYear, layout::kYearList, listFont_);
    cboTube0_ = list(kCboTubeBase, layout::kChangeAllTorpedoList, smallFont_);
    button(kCmdChangeAll, layout::kChangeAllButton);
    countCaption(kForeTubes);
    lblForeTubes_ = countLabel(kForeTubes);
    countCaption(kAftTubes);
    lblAftTubes_ = countLabel(kAftTubes);
    button(kCmdResetAll, layout::kDefaultAllButton);
    countCaption(kForeReserve);
    countBox(kForeReserve);
    countCaption(kAftReserve);
    countBox(kAftReserve);
    countCaption(kForeExtra);
    countBox(kForeExtra);
    countCaption(kAftExternal);
    countBox(kAftExternal);
    countCaption(kForeExternal);
    countBox(kForeExternal);
}

void Form1::LoadPictures()
{
    // The picture store lies below the client area, as in the form's design.
    for (int i = 0; i < 4; ++i) {
        const TwipsBounds& b = layout::kPictureStore[i].bounds;
        pictures_[i] = PictureOnWindowColour(kPictureResource + i, Px(b.width), Px(b.height));
        HWND store =
            Create(L"STATIC", L"", SS_BITMAP, kImgSubs0 + i, b.left, b.top, b.width, b.height, nullptr);
        SendMessageW(store, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[i]));
        SetWindowPos(store, nullptr, Px(b.left), Px(b.top), Px(b.width), Px(b.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool Form1::Form_Load()
{
    if (!editor_.Load())
        return false;
    SyncFromEditor();
    return true;
}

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
        SetWindowLongPtrW(box, GWL_STYLE, GetWindowLongPtrW(box, GWL_STYLE) | WS_BORDER | WS_TABSTOP);
        SetWindowPos(box, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The background turns black through WM_CTLCOLOREDIT, now that the
    // boxes are editable.
    for (int b : kReserveBlocks)
        InvalidateRect(countBoxes_[b], nullptr, TRUE);
}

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
    if (!listsFilled_) {
        for (const TorpedoEntry& t : editor_.Torpedoes())
            torpedoNames_.push_back(ToWide(t.name));
        FillList(cboTube0_, torpedoNames_);
        for (const SubmarineEntry& s : editor_.Submarines()) {
            const LRESULT i =
                SendMessageW(cboSubList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(s.name).c_str()));
            SendMessageW(cboSubList_, CB_SETITEMDATA, static_cast<WPARAM>(i),
                         static_cast<LPARAM>(s.typeCode));
        }
        listsFilled_ = true;
    }
    if (editor_.HiddenMode() && !hiddenLookApplied_) {
        ApplyHiddenModeLook();
        hiddenLookApplied_ = true;
    }

    SendMessageW(cboSubList_, CB_SETCURSEL, static_cast<WPARAM>(editor_.SelectedSubmarine()), 0);
    if (editor_.ShownPicture() != shownPicture_ && editor_.ShownPicture() >= 0) {
        shownPicture_ = editor_.ShownPicture();
        SendMessageW(imbSub_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[shownPicture_]));
        SetWindowPos(imbSub_, nullptr, 0, 0, Px(3840), Px(480), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const auto& counts = editor_.CountTexts();
    SetWindowTextW(lblForeTubes_, ToWide(counts[kForeTubes]).c_str());
    SetWindowTextW(lblAftTubes_, ToWide(counts[kAftTubes]).c_str());
    for (std::size_t b = 0; b < counts.size(); ++b) {
        if (countBoxes_[b] == nullptr)
            continue;
        const std::wstring text = ToWide(counts[b]);
        if (TextOf(countBoxes_[b]) != text)
            SetWindowTextW(countBoxes_[b], text.c_str());
    }

    if (editor_.YearsRevision() != shownYearsRevision_) {
        shownYearsRevision_ = editor_.YearsRevision();
        SendMessageW(cboYear_, CB_RESETCONTENT, 0, 0);
        std::vector<std::wstring> years;
        for (const std::string& year : editor_.Years())
            years.push_back(ToWide(year));
        FillList(cboYear_, years);
    }
    SendMessageW(cboYear_, CB_SETCURSEL, static_cast<WPARAM>(editor_.SelectedYear()), 0);
    SendMessageW(cboTube0_, CB_SETCURSEL, static_cast<WPARAM>(editor_.TorpedoSelection()), 0);

    // No taller than the screen: rows below it could never be reached, and
    // a corrupted count of thousands of slots gets no more controls than
    // a screenful.
    const int shownHeight = editor_.ShownHeight(AvailableHeight());
    if (editor_.GridRevision() != shownGridRevision_ || shownHeight != shownHeight_) {
        shownGridRevision_ = editor_.GridRevision();
        LayOutGrid(shownHeight);
    }
    ShowSelections();

    EnableWindow(cmdSave_, editor_.LoadoutChanged());
    if (shownHeight != shownHeight_)
        SetClientHeight(shownHeight);
    syncing_ = false;
}

int Form1::AvailableHeight() const
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
        return 0;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    const int pixels = (monitor.rcWork.bottom - monitor.rcWork.top) - (frame.bottom - frame.top);
    return pixels > 0 ? pixels * 1440 / dpi_ : 0;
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
        DestroyWindow(grid_.back().caption);
        DestroyWindow(grid_.back().list);
        grid_.pop_back();
    }
    while (grid_.size() < shownRows.size()) {
        HWND caption = Create(L"STATIC", L"", SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, -1, 0, 0,
                              layout::kGridCaptionWidth, layout::kGridCaptionHeight, captionFont_);
        HWND list = caption == nullptr
            ? nullptr
            : CreateList(0, 0, 0, layout::kGridListWidth, layout::kGridListHeight, smallFont_);
        if (list == nullptr) {
            // Out of window handles: the rows beyond stay without controls.
            if (caption != nullptr)
                DestroyWindow(caption);
            break;
        }
        FillList(list, torpedoNames_);
        grid_.push_back({caption, list, rows.size()});
    }

    for (std::size_t slot = 0; slot < grid_.size(); ++slot) {
        GridRowControls& controls = grid_[slot];
        const std::size_t i = shownRows[slot];
        const GridRow& row = rows[i];
        if (controls.gridIndex != i) {
            // A row's controls are named after its place in the grid.
            controls.gridIndex = i;
            const int r = static_cast<int>(i) + 1;
            SetWindowLongPtrW(controls.caption, GWLP_ID, r <= kMaxNamedCaption ? kLblTubeBase + r : -1);
            SetWindowLongPtrW(controls.list, GWLP_ID, kCboTubeBase + r);
        }
        SetWindowTextW(controls.caption, ToWide(row.caption).c_str());
        SetWindowPos(controls.caption, nullptr, Px(row.captionLeft), Px(row.captionTop),
                     Px(layout::kGridCaptionWidth), Px(layout::kGridCaptionHeight),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r{};
        GetWindowRect(controls.list, &r);
        SetWindowPos(controls.list, nullptr, Px(row.listLeft), Px(row.listTop), Px(layout::kGridListWidth),
                     r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
    RECT frame{0, 0, Px(kClientWidth), Px(twips)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::ListChosen(int id, HWND list)
{
    const int position = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (id == kCboSubList)
        cboSubList_Click(position);
    else if (id == kCboYear)
        cboYear_Click(position);
    else if (id >= kCboTubeBase)
        cboTube_Click(id - kCboTubeBase, position);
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
    Run([&] { Index == 0 ? editor_.ChooseChangeAllTorpedo(position) : editor_.ChooseSlotTorpedo(Index - 1, position); });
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
        switch (id) {
        case kCmdSave:
            cmdSave_Click();
            return;
        case kCommand1:
            Command1_Click();
            return;
        case kCmdResetAll:
            cmdResetAll_Click();
            return;
        case kCmdChangeAll:
            cmdChangeAll_Click();
            return;
        default:
            break;
        }
    }
    if (id >= kTxtForeReserve && id <= kTxtAftExternal && code == EN_CHANGE && !syncing_) {
        for (std::size_t b = 0; b < countBoxes_.size(); ++b)
            if (countBoxes_[b] == control)
                editor_.TypeCount(static_cast<int>(b), FromWide(TextOf(control)));
        return;
    }
    const bool list = id == kCboSubList || id == kCboYear || id >= kCboTubeBase;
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

void Form1::DrawListItem(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    const bool inOpenList = (item.itemState & ODS_SELECTED) && !(item.itemState & ODS_COMBOBOXEDIT);
    FillRect(dc, &item.rcItem, inOpenList ? highlightBrush_ : blackBrush_);
    if (item.itemID != static_cast<UINT>(-1)) {
        const LRESULT length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        RECT r = item.rcItem;
        r.left += 2;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kWhite);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT))
        DrawFocusRect(dc, &item.rcItem);
}

HBRUSH Form1::ColourStatic(HDC dc, HWND control)
{
    SetTextColor(dc, kWhite);
    SetBkColor(dc, kWindowColour);
    const bool box = std::find(countBoxes_.begin(), countBoxes_.end(), control) != countBoxes_.end();
    if (!box)
        SetBkMode(dc, TRANSPARENT);
    return windowBrush_;
}

LRESULT CALLBACK Form1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT Form1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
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
    case WM_CTLCOLOREDIT: {
        // Only the count boxes of hidden mode are editable: white on black.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kWhite);
        SetBkColor(dc, kBlack);
        return reinterpret_cast<LRESULT>(blackBrush_);
    }
    case WM_CTLCOLORLISTBOX:
        SetTextColor(reinterpret_cast<HDC>(wParam), kWhite);
        SetBkColor(reinterpret_cast<HDC>(wParam), kBlack);
        return reinterpret_cast<LRESULT>(blackBrush_);
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(windowBrush_);
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_COMBOBOX)
            item->itemHeight = static_cast<UINT>(listItemHeight_);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_COMBOBOX)
            break;
        DrawListItem(*item);
        return TRUE;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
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
    case WM_NCDESTROY: {
        HWND window = hwnd_;
        hwnd_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace sh3::tubeload::win32
