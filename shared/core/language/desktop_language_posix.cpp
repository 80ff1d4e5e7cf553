/*
 * Turns the locale variables into a list of language codes, with the entries of LANGUAGE ahead of
 * the locale itself.
 */
#include <cstdlib>
#include <string_view>

#include "shared/core/language/desktop_language.h"

namespace sh3 {
namespace {

std::string_view Variable(const char* name)
{
    // An unset variable reads as empty, so the callers' empty() tests pass over both alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::vector<std::string> DesktopLanguages()
{
    std::string_view locale = Variable("LC_ALL");
    if (locale.empty())
        locale = Variable("LC_MESSAGES");
    if (locale.empty())
        locale = Variable("LANG");
    // The "C" locale (also "C.UTF-8") and POSIX speak English, whatever
    // LANGUAGE says, as gettext has it.
    const std::string_view base = locale.substr(0, locale.find_first_of("_.@"));
    if (locale.empty() || base == "C" || base == "POSIX")
        return {};
    std::vector<std::string> codes;
    std::string_view list = Variable("LANGUAGE");
    while (!list.empty()) {
        // Empty entries are skipped: "de::pl" gives "de" and "pl", and the locale follows as the
        // last resort.
        const std::size_t colon = list.find(':');
        if (colon != 0)
            codes.emplace_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    codes.emplace_back(locale);
    return codes;
}

}  // namespace sh3
