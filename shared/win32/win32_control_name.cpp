/*
 * Reads the name a control carries from its window property, and finds a control by comparing that
 * name on each descendant in turn.
 */
#include "shared/win32/win32_control_name.h"

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

std::string ControlName(HWND control)
{
    // The property's value is the atom itself, not a pointer; a missing property reads as 0.
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(GetPropW(control, kControlNameProperty)));
    if (atom == 0)
        return {};
    wchar_t name[256] = {};
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    return WideToUtf8(std::wstring_view(name, length));
}

HWND FindNamedControl(HWND window, std::string_view name)
{
    struct Search {
        std::string_view name;
        HWND found;
    } search{name, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (ControlName(child) != s->name)
                return TRUE;
            // Returning FALSE ends the enumeration, so the first match wins.
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace sh3::win32
