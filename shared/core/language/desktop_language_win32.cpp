#include <windows.h>

#include "shared/core/language/desktop_language.h"
#include "shared/core/text/utf16.h"

namespace sh3 {

std::vector<std::string> DesktopLanguages()
{
    // The language of Windows' own menus and dialogs for this user, as its
    // two-letter code ("de").
    wchar_t code[16] = {};
    const LCID language = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (GetLocaleInfoW(language, LOCALE_SISO639LANGNAME, code, 16) <= 0)
        return {};
    return {WideToUtf8(code)};
}

}  // namespace sh3
