
/*
 * Makes and places a window's controls, keeps them findable by name, and fills and reads its boxes
 * and lists. The factory creates a control and hands it, when it has a name, to the table, which
 * hangs the name on the window as a global atom and keeps control and atom at the same index of
 * two vectors. The functions for entries keep no state: they work through messages to the control,
 * widening text on the way in and narrowing it on the way out.
 */
#include "shared/win32/win32_controls.h"

#include <string>

#include "shared/core/text/utf16.h"
#include "shared/win32/win32_control_name.h"
#include "shared/win32/win32_text.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

std::wstring CaptionText(std::string_view caption)
{
    return CaptionToWide(caption);
}

void SetCaption(HWND control, std::string_view caption)
{
    SetWindowTextW(control, CaptionText(caption).c_str());
}

HWND ControlFactory::Make(const wchar_t* windowClass, std::string_view name, std::string_view caption,
                          DWORD style, int id, const TwipsBounds& bounds, HFONT font) const
{
    return MakeAt(windowClass, name, caption, style, id, scale_.Rect(bounds), font);
}

HWND ControlFactory::MakeAt(const wchar_t* windowClass, std::string_view name, std::string_view caption,
                            DWORD style, int id, const RECT& r, HFONT font) const
{
    HWND control = CreateWindowExW(
        0, windowClass, CaptionText(caption).c_str(), WS_CHILD | style, r.left, r.top, r.right - r.left,
        r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent_, GWLP_HINSTANCE)), nullptr);
    if (control == nullptr)
        return nullptr;
    if (font != nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The table is held by reference, so this const method can still add to it.
    if (!name.empty())
        table_.Add(std::string(name), control);
    return control;
}

HWND ControlFactory::Label(std::string_view name, std::string_view caption, const TwipsBounds& bounds,
                           DWORD style, HFONT font) const
{
    return Make(L"STATIC", name, caption, WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE | style, -1, bounds,
                font);
}

HWND ControlFactory::Button(std::string_view name, int id, std::string_view caption,
                            const TwipsBounds& bounds, HFONT font) const
{
    return Make(L"BUTTON", name, caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id, bounds, font);
}

HWND ControlFactory::ChoiceBox(std::string_view name, int id, const TwipsBounds& bounds, HFONT font,
                               int entryHeight, int visibleEntries) const
{
    // A choice box's own height includes its open list.
    const RECT closed = scale_.Rect(bounds);
    RECT open = closed;
    open.bottom += visibleEntries * entryHeight + 2;
    HWND box =
        MakeAt(L"COMBOBOX", name, "",
               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
               id, open, font);
    if (box == nullptr)
        return nullptr;
    // Item 0 stands for the entries of the open list, which share one height in a fixed
    // owner-drawn box; item -1 further down is the closed field.
    SendMessageW(box, CB_SETITEMHEIGHT, 0, entryHeight);
    // The closed field is sized so that the closed box is as high as laid
    // out: the field plus the box's own border. How the field's height
    // counts differs between systems (wine adds two pixels to the height
    // given), so the box is measured again after the first try.
    const int wanted = closed.bottom - closed.top;
    auto field = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // A box wanted 20 pixels high but shown at 22 has its field lowered by 2; if it then measures
    // 20, the second round stops at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RECT shown{};
        GetWindowRect(box, &shown);
        const int off = wanted - (shown.bottom - shown.top);
        if (off == 0 || field + off <= 0)
            break;
        field += off;
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    return box;
}

HWND ControlFactory::MultiList(std::string_view name, int id, const TwipsBounds& bounds, HFONT font,
                               int entryHeight) const
{
    // LBS_NOINTEGRALHEIGHT keeps the list as high as laid out instead of shrinking it to whole
    // entries. LBS_HASSTRINGS keeps the texts in the list although the parent draws them.
    HWND list = Make(L"LISTBOX", name, "",
                     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED |
                         LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                     id, bounds, font);
    if (list != nullptr)
        SendMessageW(list, LB_SETITEMHEIGHT, 0, entryHeight);
    return list;
}

HWND ControlFactory::TextBox(std::string_view name, int id, const TwipsBounds& bounds, DWORD style,
                             HFONT font) const
{
    return Make(L"EDIT", name, "", WS_VISIBLE | ES_AUTOHSCROLL | style, id, bounds, font);
}

HWND ControlFactory::Picture(std::string_view name, int id, const TwipsBounds& bounds, bool shown) const
{
    return Make(L"STATIC", name, "", (shown ? WS_VISIBLE : 0) | SS_BITMAP, id, bounds, nullptr);
}

void ControlFactory::Place(HWND control, const TwipsBounds& bounds) const
{
    const RECT r = scale_.Rect(bounds);
    int height = r.bottom - r.top;
    if (HasWindowClass(control, L"ComboBox")) {
        RECT now{};
        GetWindowRect(control, &now);
        height = now.bottom - now.top;
    }
    // Tab order follows the z-order, so a move must leave that alone.
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// Gives `control` its name to carry; the atom is the table's to release.
ATOM Tag(HWND control, const std::string& name)
{
    if (name.empty())
        return 0;
    // Global atoms are counted: adding a name that exists already returns the same atom and raises
    // its count. So each call here needs exactly one GlobalDeleteAtom, which Untag makes.
    const ATOM atom = GlobalAddAtomW(Utf8ToWide(name).c_str());
    SetPropW(control, kControlNameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
    return atom;
}

void Untag(HWND control, ATOM atom)
{
    // The window may be gone already when the table is destroyed. The atom does not go with it and
    // has to be released in either case.
    if (IsWindow(control))
        RemovePropW(control, kControlNameProperty);
    if (atom != 0)
        GlobalDeleteAtom(atom);
}

}  // namespace

ControlTable::~ControlTable()
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        Untag(controls_[i].second, atoms_[i]);
}

void ControlTable::Add(std::string name, HWND control)
{
    // Tag reads the name, so it runs before the name is moved from. An empty name still gets an
    // entry, with atom 0, to keep the two vectors in step.
    atoms_.push_back(Tag(control, name));
    controls_.emplace_back(std::move(name), control);
}

void ControlTable::Rename(HWND control, std::string name)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].second == control) {
            // The old name comes off first: both names use the same property, so untagging
            // afterwards would strip the new one. A control that is not in the table is left as it
            // is.
            Untag(control, atoms_[i]);
            atoms_[i] = Tag(control, name);
            controls_[i].first = std::move(name);
            return;
        }
}

void ControlTable::Remove(HWND control)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].second == control) {
            // The atom is needed for untagging, so this precedes the erasing. Both vectors lose
            // the same index, and the loop ends here because later entries have shifted down.
            Untag(control, atoms_[i]);
            controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(i));
            atoms_.erase(atoms_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

HWND ControlTable::Find(std::string_view name) const
{
    // Names are not checked for duplicates when added; the control entered first is the one found.
    for (const auto& [controlName, control] : controls_)
        if (controlName == name)
            return control;
    return nullptr;
}

void SetEntries(HWND choiceBox, const std::vector<std::string>& entries)
{
    // Resetting also drops the choice, so the box has nothing chosen until ChooseEntry is called.
    SendMessageW(choiceBox, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageW(choiceBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entry).c_str()));
}

bool ChooseEntry(HWND choiceBox, int index)
{
    // CB_SETCURSEL answers CB_ERR for -1 even though it clears the choice, so the range is checked
    // beforehand. A box of 3 entries takes -1 to 2, an empty one just -1.
    const auto count = static_cast<int>(SendMessageW(choiceBox, CB_GETCOUNT, 0, 0));
    if (index < -1 || index >= count)
        return false;
    SendMessageW(choiceBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

int ChosenEntry(HWND choiceBox)
{
    // CB_ERR is -1, so no choice reads as the same index that ChooseEntry takes for none.
    return static_cast<int>(SendMessageW(choiceBox, CB_GETCURSEL, 0, 0));
}

std::string EntryText(HWND choiceBox, int index)
{
    const LRESULT length = SendMessageW(choiceBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    // The box writes a terminating null as well: a text of length 4 needs 5 characters here and is
    // cut back to 4 below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(choiceBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return FromWide(text);
}

void SetListEntries(HWND list, const std::vector<std::string>& entries, const std::vector<bool>& selected)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entries[i]).c_str()));
        // Index i is the entry just added as long as the list does not sort, and MultiList sets no
        // sorting style. Entries beyond the end of `selected` stay unselected.
        if (i < selected.size() && selected[i])
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    }
    // Shown from the top, the focus on the first entry (selecting moved it
    // to the last one selected, which may lie out of sight).
    SendMessageW(list, LB_SETCARETINDEX, 0, FALSE);
    SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    // Turning redrawing on again does not paint what changed meanwhile, hence the invalidation
    // after it.
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<bool> SelectedEntries(HWND list)
{
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // LB_GETCOUNT answers -1 on failure, which gives an empty result and no pass through the loop.
    std::vector<bool> selected(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        selected[static_cast<std::size_t>(i)] = SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
    return selected;
}

}  // namespace sh3::win32
