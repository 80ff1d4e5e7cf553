// Tubeload's name and purpose, as every front end tells them (--help,
// --version).
#pragma once

#include "shared/core/window/command_line.h"

namespace sh3::tubeload {

// Its one word besides the options is the hidden-mode word.
inline constexpr ProgramInfo kProgramInfo{"Tubeload",
                                          "Edits the torpedo loadouts of Silent Hunter III's submarines.",
#ifdef _WIN32
                                          "Tubeload.exe",
#else
                                          "tubeload",
#endif
                                          1, "io.github.sh3tools.Tubeload"};

}  // namespace sh3::tubeload
