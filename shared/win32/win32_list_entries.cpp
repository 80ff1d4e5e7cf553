/*
 * Fills and reads choice boxes and multiple-choice lists through window messages, converting text
 * on the way in and out. Entries are known by their index from 0.
 */
#include "shared/win32/win32_list_entries.h"

#include "shared/win32/win32_text.h"

namespace sh3::win32 {

void SetEntries(HWND choiceBox, const std::vector<std::string>& entries)
{
    SendMessageW(choiceBox, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageW(choiceBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entry).c_str()));
}

bool ChooseEntry(HWND choiceBox, int index)
{
    // The range is checked here because CB_SETCURSEL returns CB_ERR for -1 even though it clears
    // the choice as asked. An empty box accepts only -1.
    const auto count = static_cast<int>(SendMessageW(choiceBox, CB_GETCOUNT, 0, 0));
    if (index < -1 || index >= count)
        return false;
    SendMessageW(choiceBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

int ChosenEntry(HWND choiceBox)
{
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is chosen.
    return static_cast<int>(SendMessageW(choiceBox, CB_GETCURSEL, 0, 0));
}

std::string EntryText(HWND choiceBox, int index)
{
    const LRESULT length = SendMessageW(choiceBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    // The length leaves out the terminating null that CB_GETLBTEXT writes, hence one more
    // character here, cut off again below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(choiceBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return FromWide(text);
}

void SetListEntries(HWND list, const std::vector<std::string>& entries, const std::vector<bool>& selected)
{
    // Drawing is off while the list is refilled, so the steps in between don't flicker.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entries[i]).c_str()));
        // Entries beyond the end of `selected` stay unselected.
        if (i < selected.size() && selected[i])
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    }
    // Shown from the top, the focus on the first entry (selecting moved it
    // to the last one selected, which may lie out of sight).
    SendMessageW(list, LB_SETCARETINDEX, 0, FALSE);
    SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning drawing back on doesn't repaint what changed meanwhile.
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<bool> SelectedEntries(HWND list)
{
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::vector<bool> selected(static_cast<std::size_t>(count > 0 ? count : 0));
    // LB_GETSEL is positive for a selected entry, 0 for others and negative on error, so an error
    // counts as unselected.
    for (int i = 0; i < count; ++i)
        selected[static_cast<std::size_t>(i)] = SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
    return selected;
}

}  // namespace sh3::win32
