// Helmtune's name and purpose, as every front end tells them (--help,
// --version).
#pragma once

#include "shared/core/window/command_line.h"

namespace sh3::helmtune {

inline constexpr ProgramInfo kProgramInfo{
    "Helmtune", "Edits Silent Hunter III's time compression, map zoom and target identification settings.",
#ifdef _WIN32
    "Helmtune.exe",
#else
    "helmtune",
#endif
    0, "io.github.sh3tools.Helmtune"};

}  // namespace sh3::helmtune
