/*
 * Picks the language from the command line or the desktop.
 */
#include "shared/core/window/program_language.h"

#include "shared/core/language/desktop_language.h"

namespace sh3 {

void UseProgramLanguage(const std::vector<std::string>& arguments, const ToolkitOptions& toolkitOptions)
{
    // Only the language is used here; an error in the arguments is passed over.
    const CommandLineOptions options = ParseCommandLine(arguments, toolkitOptions);
    UseFirstLanguage(options.language ? std::vector<std::string>{*options.language} : DesktopLanguages());
}

}  // namespace sh3
