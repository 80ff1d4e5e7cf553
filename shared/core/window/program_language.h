// The language a program speaks from its start: `--language CODE` on its
// command line, else the desktop's; English where there is no catalogue
// for it.
#pragma once

#include <string>
#include <vector>

#include "shared/core/window/command_line.h"

namespace sh3 {

void UseProgramLanguage(const std::vector<std::string>& arguments, const ToolkitOptions& toolkitOptions = {});

}  // namespace sh3
