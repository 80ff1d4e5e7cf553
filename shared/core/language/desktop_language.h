// The languages the desktop asks for, most wanted first, as codes such as
// "de_DE.UTF-8", "pl" or "en": on Linux LANGUAGE (a list, used only when
// the locale is not "C"), then LC_ALL, LC_MESSAGES and LANG as gettext
// reads them; on Windows the user's language of the user interface.
#pragma once

#include <string>
#include <vector>

namespace sh3 {

std::vector<std::string> DesktopLanguages();

// Uses the first of `codes` that has a catalogue or is English; English
// when none is.
void UseFirstLanguage(const std::vector<std::string>& codes);

}  // namespace sh3
