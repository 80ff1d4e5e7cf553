// What both programs do before their window: the command line's own
// options and a desktop to show the window on.
#pragma once

#include <QApplication>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/window/command_line.h"

namespace sh3 {

// The arguments after the program's name exactly as given, before Qt
// takes out options of its own (UTF-8 on Linux).
std::vector<std::string> RawArguments(int argc, char* argv[]);

// The options that Qt takes from a program's command line ("-style
// Fusion", "-platform offscreen", ...): no error, and no argument of the
// program's own.
const ToolkitOptions& QtOptions();

// Answers --help and --version on standard output, and a command line it
// cannot use on standard error; returns the exit status then. Nothing when
// the program goes on to its window.
std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, const ProgramInfo& info);

// The application, or, when no display can be opened, one plain line on
// standard error and the end of the program with status 1.
std::unique_ptr<QApplication> OpenDesktop(int& argc, char* argv[], const ProgramInfo& info);

}  // namespace sh3
