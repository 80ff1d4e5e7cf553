#include "helmtune/win32/helmtune_win32_form1.h"

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/row_captions.h"

namespace sh3::helmtune {

namespace {

constexpr wchar_t kClassName[] = L"Sh3HelmtuneForm1";

// Command ids of the controls that act or are read back.
constexpr int kSaveId = 101;    // Command1
constexpr int kReloadId = 102;  // Command2
constexpr int kFirstBoxId = 1000;

RECT Pixels(const win32::Scale& scale, const TwipsBounds& b)
{
    return scale.Rect(b.left, b.top, b.width, b.height);
}

void ShowChoiceBox(HWND box, const ChoiceBoxState& state)
{
    win32::SetEntries(box, state.entries);
    win32::ChooseEntry(box, state.chosen);
}

void TakeChoice(HWND box, ChoiceBoxState& state)
{
    state.Choose(win32::ChosenEntry(box));
}

void RegisterWindowClass(HINSTANCE module)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(module, kClassName, &windowClass))
        return;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

Form1::Form1(Toolkit& toolkit, HINSTANCE module, int dpi, bool endsProgram)
    : toolkit_(toolkit), endsProgram_(endsProgram), scale_(dpi)
{
    look_ = std::make_unique<win32::FormLook>(scale_, layout::kFontPoints, layout::kGroupFontPoints);
    RegisterWindowClass(module);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame{0, 0, scale_(layout::kClientWidth), scale_(layout::kClientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    window_ = CreateWindowExW(exStyle, kClassName, L"Helmtune", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, module,
                              nullptr);
    if (!window_)
        return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form1::WindowProc));
    BuildControls(module);
}

Form1::~Form1()
{
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void Form1::BuildControls(HINSTANCE module)
{
    look_->MakeBackground(module, kBackgroundResource,
                          {scale_(layout::kClientWidth), scale_(layout::kClientHeight)});

    // Group frames and captions, under every other control (lowered
    // there once all are made).
    for (const ControlLayout& group : layout::kGroupFrames)
        look_->AddGroupLabel(window_, controls_, group.name, group.caption, Pixels(scale_, group.bounds));

    // Controls are made in reading order, which is their Tab order.
    int id = kFirstBoxId;
    for (std::size_t i = 0; i < cboTC_.size(); ++i) {
        look_->AddLabel(window_, controls_, layout::kTimeCompressionLabels.NameAt(i),
                        kTimeCompressionCaptions[i], Pixels(scale_, layout::kTimeCompressionLabels.At(i)),
                        SS_RIGHT);
        cboTC_[i] = look_->AddChoiceBox(window_, controls_, layout::kTimeCompressionBoxes.NameAt(i), id++,
                                        Pixels(scale_, layout::kTimeCompressionBoxes.At(i)), 14);
    }

    for (const ControlLayout& heading : layout::kColumnHeadings)
        look_->AddLabel(window_, controls_, heading.name, heading.caption, Pixels(scale_, heading.bounds),
                        SS_LEFT);
    // The map group row by row: navigation map at the left, attack map at
    // the right.
    for (std::size_t m = 0; m < 2; ++m) {
        const ControlLayout& label = layout::kMapRowLabels[m];
        look_->AddLabel(window_, controls_, label.name, label.caption, Pixels(scale_, label.bounds),
                        SS_RIGHT);
        const ControlLayout& list = layout::kZoomLevelLists[m];
        lstMapZoom_[m] =
            look_->AddMultiList(window_, controls_, list.name, id++, Pixels(scale_, list.bounds));
    }
    for (std::size_t m = 0; m < 2; ++m) {
        const ControlLayout& label = layout::kMapRowLabels[2 + m];
        look_->AddLabel(window_, controls_, label.name, label.caption, Pixels(scale_, label.bounds),
                        SS_RIGHT);
        const ControlLayout& box = layout::kInitialZoomBoxes[m];
        cboMapZoom_[m] =
            look_->AddChoiceBox(window_, controls_, box.name, id++, Pixels(scale_, box.bounds), 15);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i) {
        look_->AddLabel(window_, controls_, layout::kUnitZoomLabels[0].NameAt(i), kUnitZoomCaptions[i],
                        Pixels(scale_, layout::kUnitZoomLabels[0].At(i)), SS_RIGHT);
        cboUnitZoom0_[i] = look_->AddChoiceBox(window_, controls_, layout::kUnitZoomBoxes[0].NameAt(i), id++,
                                               Pixels(scale_, layout::kUnitZoomBoxes[0].At(i)), 15);
        if (i < cboUnitZoom1_.size()) {
            look_->AddLabel(window_, controls_, layout::kUnitZoomLabels[1].NameAt(i), kUnitZoomCaptions[i],
                            Pixels(scale_, layout::kUnitZoomLabels[1].At(i)), SS_RIGHT);
            cboUnitZoom1_[i] = look_->AddChoiceBox(window_, controls_, layout::kUnitZoomBoxes[1].NameAt(i),
                                                   id++, Pixels(scale_, layout::kUnitZoomBoxes[1].At(i)), 15);
        }
    }

    cboAutoIdent_ = look_->AddChoiceBox(window_, controls_, layout::kAutoIdentBox.name, id++,
                                        Pixels(scale_, layout::kAutoIdentBox.bounds), 2);
    ShowChoiceBox(cboAutoIdent_, settings_.controls.autoIdent);

    command2_ = look_->AddButton(window_, controls_, layout::kReloadButton.name, kReloadId,
                                 layout::kReloadButton.caption, Pixels(scale_, layout::kReloadButton.bounds));
    command1_ = look_->AddButton(window_, controls_, layout::kSaveButton.name, kSaveId,
                                 layout::kSaveButton.caption, Pixels(scale_, layout::kSaveButton.bounds));
    look_->LowerGroupLabels();
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (look_->HandleMessage(window_, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        // Only the buttons act; choices change nothing until "Save". The
        // Enter and Escape keys of the dialog keyboard do nothing here.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveId)
            Command1_Click();
        else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kReloadId)
            Command2_Click();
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
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        if (endsProgram_)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Form1::Form_Load()
{
    if (!settings_.Load(toolkit_))
        return;
    ShowSettings();
    loaded_ = true;
}

void Form1::Command1_Click()
{
    TakeChoices();
    if (settings_.Save(toolkit_) == SaveOutcome::Reloaded)
        ShowSettings();
}

void Form1::Command2_Click()
{
    Form_Load();
}

void Form1::ShowSettings()
{
    const HelmtuneControls& c = settings_.controls;
    for (std::size_t i = 0; i < cboTC_.size(); ++i)
        ShowChoiceBox(cboTC_[i], c.timeCompression[i]);
    for (std::size_t m = 0; m < lstMapZoom_.size(); ++m) {
        const MultiListState& state = c.mapZoom.zoomLevels[m];
        win32::SetListEntries(lstMapZoom_[m], state.entries, state.selected);
        ShowChoiceBox(cboMapZoom_[m], c.mapZoom.initialZoom[m]);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i)
        ShowChoiceBox(cboUnitZoom0_[i], c.mapZoom.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < cboUnitZoom1_.size(); ++i)
        ShowChoiceBox(cboUnitZoom1_[i], c.mapZoom.attackUnitZoom[i]);
    win32::ChooseEntry(cboAutoIdent_, c.autoIdent.chosen);
}

void Form1::TakeChoices()
{
    HelmtuneControls& c = settings_.controls;
    for (std::size_t i = 0; i < cboTC_.size(); ++i)
        TakeChoice(cboTC_[i], c.timeCompression[i]);
    for (std::size_t m = 0; m < lstMapZoom_.size(); ++m) {
        MultiListState& state = c.mapZoom.zoomLevels[m];
        const std::vector<bool> selected = win32::SelectedEntries(lstMapZoom_[m]);
        for (std::size_t i = 0; i < selected.size() && i < state.selected.size(); ++i)
            state.selected[i] = selected[i];
        TakeChoice(cboMapZoom_[m], c.mapZoom.initialZoom[m]);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i)
        TakeChoice(cboUnitZoom0_[i], c.mapZoom.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < cboUnitZoom1_.size(); ++i)
        TakeChoice(cboUnitZoom1_[i], c.mapZoom.attackUnitZoom[i]);
    TakeChoice(cboAutoIdent_, c.autoIdent);
}

}  // namespace sh3::helmtune
