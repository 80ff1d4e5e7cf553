// What both Windows programs do before their window: the command line's
// own options, answered without opening it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/core/window/command_line.h"

namespace sh3::win32 {

// Answers --help and --version, and a command line it cannot use; returns
// the exit status then. Nothing when the program goes on to its window.
// A program of the Windows subsystem has no console of its own, so the
// text goes to the standard output (or error) handle when one was given
// (redirected to a file or a pipe), else to the console of the program
// that started it, else into a message box.
std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, const ProgramInfo& info);

// Writes `text` (UTF-8) to the standard handle given (STD_OUTPUT_HANDLE or
// STD_ERROR_HANDLE) when the program was given one, else to the console of
// the program that started it. False when there is neither.
bool TellStarter(const std::string& text, DWORD standardHandle);

}  // namespace sh3::win32
