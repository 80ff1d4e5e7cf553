/*
 * Tries the codes in order; UseLanguage switches as it answers, so the first success stays.
 */
#include "shared/core/language/desktop_language.h"

#include "shared/core/language/message_catalogue.h"

namespace sh3 {

void UseFirstLanguage(const std::vector<std::string>& codes)
{
    for (const std::string& code : codes)
        if (UseLanguage(code))
            return;
    UseLanguage("");
}

}  // namespace sh3
