// Tubeload's name and purpose, as every front end tells them (--help,
// --version).
#pragma once

#include "shared/core/window/command_line.h"

namespace sh3::tubeload {

inline constexpr ProgramInfo kProgramInfo{"Tubeload",
                                          "Edits the torpedo loadouts of Silent Hunter III's submarines."};

}  // namespace sh3::tubeload
