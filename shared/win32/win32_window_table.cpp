#include "shared/win32/win32_window_table.h"

#include <string>

#include "shared/win32/win32_accessible_name.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_text.h"

namespace sh3::win32 {

namespace {

// Whether a button's caption fits inside its raised edge, in its font.
bool ButtonTextFits(HWND button)
{
    const int length = GetWindowTextLengthW(button);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(button, text.data(), length + 1)));
    HDC dc = GetDC(button);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    RECT size{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    RECT client{};
    GetClientRect(button, &client);
    return size.right - size.left <= client.right - client.left - 2 * GetSystemMetrics(SM_CXEDGE);
}

}  // namespace

void WindowTable::Build(const ControlFactory& make, const std::vector<ControlRow>& rows, ControlMaker& maker,
                        int firstId)
{
    rows_ = rows;
    firstId_ = firstId;
    controls_.clear();
    int id = firstId;
    for (const ControlRow& row : rows_) {
        HWND control = maker.Make(make, row, row.caption, id++);
        // A button whose caption runs wider than it grows into its room.
        if (control != nullptr && row.kind == ControlKind::Button && row.room.width > 0 &&
            !ButtonTextFits(control)) {
            const RECT room = make.Scaling().Rect(row.room);
            SetWindowPos(control, nullptr, room.left, room.top, room.right - room.left,
                         room.bottom - room.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!row.shown && control != nullptr)
            ShowWindow(control, SW_HIDE);
        controls_.push_back(control);
    }
    shownEntries_.assign(rows_.size(), {});

    HWND previous = nullptr;
    for (const NamedControl& stop : TabOrder(rows_)) {
        const int control = IdOf(stop.control);
        HWND handle = control == 0 ? nullptr : controls_[static_cast<std::size_t>(control - firstId_)];
        if (handle == nullptr)
            continue;
        // Only the controls not yet in that order move: each move is a
        // round trip to the window system (slow under wine).
        if (previous != nullptr && GetWindow(previous, GW_HWNDNEXT) != handle)
            SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle;
    }
}

int WindowTable::IdOf(std::string_view name) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name)
            return firstId_ + static_cast<int>(i);
    return 0;
}

HWND WindowTable::Handle(std::string_view name) const
{
    const int id = IdOf(name);
    return id == 0 ? nullptr : controls_[static_cast<std::size_t>(id - firstId_)];
}

bool WindowTable::IsChoiceId(int id) const
{
    const int row = id - firstId_;
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    const ControlKind kind = rows_[static_cast<std::size_t>(row)].kind;
    return kind == ControlKind::ChoiceBox || kind == ControlKind::MultiList;
}

void WindowTable::NameForScreenReaders() const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].accessibleName.empty() && controls_[i] != nullptr)
            SetAccessibleName(controls_[i], rows_[i].accessibleName);
}

void WindowTable::ShowBox(std::size_t row, const ChoiceBoxState& state) const
{
    // The entries only where they changed (a box still empty before the
    // files are read stays so).
    if (state.entries != shownEntries_[row]) {
        SetEntries(controls_[row], state.entries);
        shownEntries_[row] = state.entries;
    }
    if (ChosenEntry(controls_[row]) != state.chosen)
        ChooseEntry(controls_[row], state.chosen);
}

void WindowTable::ShowText(std::size_t row, const std::string& text) const
{
    const std::wstring wanted = ToWide(text);
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(controls_[row])) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(controls_[row], shown.data(), static_cast<int>(shown.size()))));
    if (shown != wanted) {
        SetWindowTextW(controls_[row], wanted.c_str());
        // A box typed into goes on at the end of what it shows.
        SendMessageW(controls_[row], EM_SETSEL, wanted.size(), wanted.size());
    }
}

void WindowTable::ShowList(std::size_t row, const MultiListState& state) const
{
    if (state.entries.empty() && SendMessageW(controls_[row], LB_GETCOUNT, 0, 0) <= 0)
        return;
    SetListEntries(controls_[row], state.entries, state.selected);
}

void WindowTable::TakeBox(std::size_t row, ChoiceBoxState& state) const
{
    state.Choose(ChosenEntry(controls_[row]));
}

void WindowTable::TakeList(std::size_t row, MultiListState& state) const
{
    const std::vector<bool> selected = SelectedEntries(controls_[row]);
    for (std::size_t i = 0; i < selected.size() && i < state.selected.size(); ++i)
        state.selected[i] = selected[i];
}

}  // namespace sh3::win32
