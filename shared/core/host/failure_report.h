// Run-time failures inside the profile reader and the registry reader are
// shown to the user in a message box titled with the procedure's name. The
// core shows nothing itself: it hands the report to a hook that the window
// layer connects to its message box.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace sh3 {

using FailureReporter = std::function<void(const std::string& title, const std::string& text)>;

// Installs the hook (an empty function removes it) and returns the old one.
FailureReporter SetFailureReporter(FailureReporter reporter);

// Passes one report to the hook; without a hook it goes to stderr.
void ReportFailure(const std::string& title, const std::string& text);

// A failure in words for a report: "not enough memory to read X" and the
// like, never a type name. `action` says what was being done ("read
// data\\Cfg\\main.cfg"), in the language in use.
std::string DescribeFailure(const std::exception& failure, const std::string& action);

}  // namespace sh3
