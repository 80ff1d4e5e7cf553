#include "helmtune/win32/helmtune_win32_form1.h"

#include <optional>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/helmtune_window_look.h"
#include "helmtune/core/helmtune_window_table.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_window.h"

namespace sh3::helmtune {

namespace {

constexpr wchar_t kClassName[] = L"Sh3HelmtuneForm1";

// Command ids: the table's rows from here on.
constexpr int kFirstId = 1000;

// Entries white on black, the chosen one dark blue, also in a closed box.
constexpr win32::EntryLook kEntryLook = {win32::ToColorRef(layout::kTextColour),
                                         win32::ToColorRef(layout::kBoxColour),
                                         win32::ToColorRef(layout::kChosenEntryColour), true, true};

// The window's look of each kind of control: captions straight on the
// picture, frames drawn on it, boxes and lists drawn by the window.
class Form1Maker : public win32::ControlMaker {
public:
    explicit Form1Maker(win32::FormLook& look) : look_(look) { }

    HWND Make(const win32::ControlFactory& make, const ControlRow& row, std::string_view caption,
              const TwipsBounds& textSpace, int id) override
    {
        switch (row.kind) {
        case ControlKind::GroupFrame:
            return look_.AddGroupLabel(make, row.name, caption, row.bounds);
        case ControlKind::ChoiceBox:
            // Open, it shows all its entries.
            return make.ChoiceBox(row.name, id, row.bounds, look_.Font(), look_.OpenListEntryHeight(),
                                  static_cast<int>(row.entries.size()));
        case ControlKind::MultiList:
            return make.MultiList(row.name, id, row.bounds, look_.Font(), look_.EntryHeight());
        case ControlKind::Button:
            return make.Button(row.name, id, caption, row.bounds, look_.Font());
        default:
            return look_.AddLabel(make, row.name, caption, row.bounds, textSpace,
                                  row.align == TextAlign::Right ? SS_RIGHT : SS_LEFT);
        }
    }

    std::optional<win32::TextFont> FontOf(const ControlRow& row) const override
    {
        switch (row.kind) {
        case ControlKind::GroupFrame:
            return win32::TextFont{look_.Face(), look_.GroupFontPoints(), true, look_.GroupFont()};
        case ControlKind::Caption:
        case ControlKind::Button:
            return win32::TextFont{look_.Face(), look_.FontPoints(), false, look_.Font()};
        default:
            return std::nullopt;
        }
    }

private:
    win32::FormLook& look_;
};

}  // namespace

Form1::Form1(Toolkit& toolkit, HINSTANCE module, int dpi, bool endsProgram)
    : toolkit_(toolkit), endsProgram_(endsProgram), scale_(dpi)
{
    look_ =
        std::make_unique<win32::FormLook>(scale_, layout::kFontPoints, layout::kGroupFontPoints, kEntryLook);
    // As wide as its texts need in the language in use.
    table_.Measure(scale_, Rows(HelmtuneWindowTable()), Form1Maker(*look_));
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window_ = win32::CreateHandledWindow(*this, module, kClassName, L"Helmtune", style, WS_EX_CONTROLPARENT,
                                         {scale_(ClientWidth()), scale_(layout::kClientHeight)});
    if (!window_)
        return;
    BuildControls(module);
}

Form1::~Form1()
{
    win32::DestroyHandledWindow(window_);
}

int Form1::ClientWidth() const
{
    return table_.Layout().Width(layout::kClientWidth);
}

void Form1::BuildControls(HINSTANCE module)
{
    look_->MakeBackground(module, kBackgroundResource, {scale_(ClientWidth()), scale_(layout::kClientHeight)},
                          scale_.Rect(table_.Layout().PlacePicture(layout::kBackgroundPicture)));
    const win32::ControlFactory make(window_, scale_, controls_);
    // The order of making is the order of the table; the kit then puts
    // the controls in the Tab order: one map's column, then the other's.
    Form1Maker maker(*look_);
    table_.Build(make, Rows(HelmtuneWindowTable()), maker, kFirstId);
    table_.Show(HelmtuneWindowTable(), settings_.controls);
    look_->LowerGroupLabels();
    win32::MakeDefaultButton(controls_.Find(layout::kSaveButton.name));
    // The control with the focus shows it from the start, not only once
    // the keyboard has been used.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

LRESULT Form1::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (win32::HandleButtonDrawing(message, lParam, result))
        return result;
    if (look_->HandleMessage(window, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        // Only the buttons act; choices change nothing until "Save", which
        // Enter presses too. Escape does nothing here.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == table_.IdOf(layout::kSaveButton.name)) {
            Command1_Click();
        } else if (HIWORD(wParam) == BN_CLICKED &&
                   LOWORD(wParam) == table_.IdOf(layout::kReloadButton.name)) {
            Command2_Click();
        } else if (table_.IsChoiceId(LOWORD(wParam)) && loaded_ &&
                   (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_CLOSEUP ||
                    HIWORD(wParam) == LBN_SELCHANGE)) {
            // The title tells whether anything is unsaved.
            TakeChoices();
            ShowTitle();
        }
        return 0;
    case DM_GETDEFID:
        return win32::DefaultButtonAnswer(window, controls_.Find(layout::kSaveButton.name));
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
    table_.NameForScreenReaders();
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
    table_.Show(HelmtuneWindowTable(), settings_.controls);
    ShowTitle();
}

void Form1::TakeChoices()
{
    table_.Take(HelmtuneWindowTable(), settings_.controls);
}

}  // namespace sh3::helmtune
