#include "helmtune/win32/helmtune_win32_form1.h"

#include <span>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/helmtune_window_look.h"
#include "helmtune/core/row_captions.h"
#include "shared/win32/win32_accessible_name.h"
#include "shared/win32/win32_colour.h"
#include "shared/win32/win32_list_entries.h"
#include "shared/win32/win32_window_title.h"

namespace sh3::helmtune {

namespace {

constexpr wchar_t kClassName[] = L"Sh3HelmtuneForm1";

// Command ids of the controls that act or are read back.
constexpr int kSaveId = 101;    // Command1
constexpr int kReloadId = 102;  // Command2
constexpr int kFirstBoxId = 1000;

void ShowChoiceBox(HWND box, const ChoiceBoxState& state)
{
    win32::SetEntries(box, state.entries);
    win32::ChooseEntry(box, state.chosen);
}

void TakeChoice(HWND box, ChoiceBoxState& state)
{
    state.Choose(win32::ChosenEntry(box));
}

// Entries white on black, the chosen one dark blue, also in a closed box.
constexpr win32::EntryLook kEntryLook = {win32::ToColorRef(layout::kTextColour),
                                         win32::ToColorRef(layout::kBoxColour),
                                         win32::ToColorRef(layout::kChosenEntryColour), true, true};

}  // namespace

Form1::Form1(Toolkit& toolkit, HINSTANCE module, int dpi, bool endsProgram)
    : toolkit_(toolkit), endsProgram_(endsProgram), scale_(dpi)
{
    look_ =
        std::make_unique<win32::FormLook>(scale_, layout::kFontPoints, layout::kGroupFontPoints, kEntryLook);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window_ = win32::CreateHandledWindow(*this, module, kClassName, L"Helmtune", style, WS_EX_CONTROLPARENT,
                                         {scale_(layout::kClientWidth), scale_(layout::kClientHeight)});
    if (!window_)
        return;
    BuildControls(module);
}

Form1::~Form1()
{
    win32::DestroyHandledWindow(window_);
}

void Form1::BuildControls(HINSTANCE module)
{
    look_->MakeBackground(module, kBackgroundResource,
                          {scale_(layout::kClientWidth), scale_(layout::kClientHeight)},
                          scale_.Rect(layout::kBackgroundPicture));
    const win32::ControlFactory make(window_, scale_, controls_);
    HFONT font = look_->Font();
    const int entry = look_->EntryHeight();
    const int openEntry = look_->OpenListEntryHeight();

    // Group frames and captions, under every other control (lowered
    // there once all are made).
    for (const ControlLayout& group : layout::kGroupFrames)
        look_->AddGroupLabel(make, group.name, group.caption, group.bounds);

    int id = kFirstBoxId;
    for (std::size_t i = 0; i < arrays_.cboTC.size(); ++i) {
        look_->AddLabel(make, layout::kTimeCompressionLabels.NameAt(i), kTimeCompressionCaptions[i],
                        layout::kTimeCompressionLabels.At(i), SS_RIGHT);
        arrays_.cboTC[i] = make.ChoiceBox(layout::kTimeCompressionBoxes.NameAt(i), id++,
                                          layout::kTimeCompressionBoxes.At(i), font, openEntry, 14);
    }

    for (const ControlLayout& heading : layout::kColumnHeadings)
        look_->AddLabel(make, heading.name, heading.caption, heading.bounds, SS_LEFT);
    // The map group column by column, navigation map at the left, attack
    // map at the right: the order of making is the Tab order.
    for (std::size_t m = 0; m < 2; ++m) {
        const ControlLayout& listLabel = layout::kMapRowLabels[m];
        look_->AddLabel(make, listLabel.name, listLabel.caption, listLabel.bounds, SS_RIGHT);
        const ControlLayout& list = layout::kZoomLevelLists[m];
        arrays_.lstMapZoom[m] = make.MultiList(list.name, id++, list.bounds, font, entry);
        const ControlLayout& boxLabel = layout::kMapRowLabels[2 + m];
        look_->AddLabel(make, boxLabel.name, boxLabel.caption, boxLabel.bounds, SS_RIGHT);
        const ControlLayout& box = layout::kInitialZoomBoxes[m];
        arrays_.cboMapZoom[m] = make.ChoiceBox(box.name, id++, box.bounds, font, openEntry, 15);
        const std::span<HWND> unitZoom =
            m == 0 ? std::span<HWND>(arrays_.cboUnitZoom0) : std::span<HWND>(arrays_.cboUnitZoom1);
        for (std::size_t i = 0; i < unitZoom.size(); ++i) {
            look_->AddLabel(make, layout::kUnitZoomLabels[m].NameAt(i), kUnitZoomCaptions[i],
                            layout::kUnitZoomLabels[m].At(i), SS_RIGHT);
            unitZoom[i] = make.ChoiceBox(layout::kUnitZoomBoxes[m].NameAt(i), id++,
                                         layout::kUnitZoomBoxes[m].At(i), font, openEntry, 15);
        }
    }

    cboAutoIdent_ =
        make.ChoiceBox(layout::kAutoIdentBox.name, id++, layout::kAutoIdentBox.bounds, font, openEntry, 2);
    ShowChoiceBox(cboAutoIdent_, settings_.controls.autoIdent);

    command2_ = make.Button(layout::kReloadButton.name, kReloadId, layout::kReloadButton.caption,
                            layout::kReloadButton.bounds, font);
    command1_ = make.Button(layout::kSaveButton.name, kSaveId, layout::kSaveButton.caption,
                            layout::kSaveButton.bounds, font);
    // The order of the Tab key (the order of siblings): one map's column,
    // then the other's.
    HWND previous = nullptr;
    for (const NamedControl& stop : layout::FocusOrder()) {
        HWND control = controls_.Find(stop.control);
        if (control == nullptr)
            continue;
        // Only the controls not yet in that order move: each move is a
        // round trip to the window system (slow under wine).
        if (previous != nullptr && GetWindow(previous, GW_HWNDNEXT) != control)
            SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
    look_->LowerGroupLabels();
    // The control with the focus shows it from the start, not only once
    // the keyboard has been used.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

LRESULT Form1::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (look_->HandleMessage(window, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        // Only the buttons act; choices change nothing until "Save". The
        // Enter and Escape keys of the dialog keyboard do nothing here.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveId) {
            Command1_Click();
        } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kReloadId) {
            Command2_Click();
        } else if (LOWORD(wParam) >= kFirstBoxId && loaded_ &&
                   (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_CLOSEUP ||
                    HIWORD(wParam) == LBN_SELCHANGE)) {
            // The title tells whether anything is unsaved.
            TakeChoices();
            ShowTitle();
        }
        return 0;
    case WM_TIMER:
        if (!win32::SavedSignTimer::TimeUp(window, wParam))
            return DefWindowProcW(window, message, wParam, lParam);
        settings_.SavedSignTimeUp();
        ShowTitle();
        return 0;
    case WM_CLOSE:
        // Closing with unsaved changes asks first; staying keeps the window.
        if (loaded_) {
            TakeChoices();
            if (!settings_.QueryClose(toolkit_)) {
                ShowSettings();  // a reload in the question may have changed them
                return 0;
            }
        }
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (endsProgram_)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Form1::Form_Load()
{
    if (!settings_.Load(toolkit_))
        return;
    ShowSettings();
    loaded_ = true;
    NameControls();
}

void Form1::NameControls()
{
    // What a screen reader calls each control. Named once filled: a named
    // control takes each message through one more window procedure, which
    // the many messages of filling the boxes would pay for at start.
    for (const NamedControl& stop : layout::FocusOrder())
        win32::SetAccessibleName(controls_.Find(stop.control), stop.name);
}

void Form1::Command1_Click()
{
    TakeChoices();
    if (settings_.Save(toolkit_) == SaveOutcome::Reloaded)
        ShowSettings();
    ShowTitle();
}

void Form1::ShowTitle()
{
    win32::ShowTitle(window_, settings_.Title(UnsavedMark::LeadingAsterisk));
    savedSign_.Follow(window_, settings_.Saves());
}

void Form1::Command2_Click()
{
    Form_Load();
}

void Form1::ShowSettings()
{
    const HelmtuneControls& c = settings_.controls;
    PairControlsWithSettings(arrays_, c, ShowChoiceBox, [](HWND list, const MultiListState& state) {
        win32::SetListEntries(list, state.entries, state.selected);
    });
    win32::ChooseEntry(cboAutoIdent_, c.autoIdent.chosen);
    ShowTitle();
}

void Form1::TakeChoices()
{
    HelmtuneControls& c = settings_.controls;
    PairControlsWithSettings(arrays_, c, TakeChoice, [](HWND list, MultiListState& state) {
        const std::vector<bool> selected = win32::SelectedEntries(list);
        for (std::size_t i = 0; i < selected.size() && i < state.selected.size(); ++i)
            state.selected[i] = selected[i];
    });
    TakeChoice(cboAutoIdent_, c.autoIdent);
}

}  // namespace sh3::helmtune
