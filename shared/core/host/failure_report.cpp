/*
 * Turns exceptions into sentences in the language in use and passes reports to one process-wide
 * hook, or to stderr while none is installed.
 */
#include "shared/core/host/failure_report.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "shared/core/language/message_catalogue.h"

namespace sh3 {
namespace {
FailureReporter& Hook()
{
    // Built on first use, so a reporter can be installed even during another file's static
    // initialisation.
    static FailureReporter hook;
    return hook;
}
}  // namespace

FailureReporter SetFailureReporter(FailureReporter reporter)
{
    return std::exchange(Hook(), std::move(reporter));
}

void ReportFailure(const std::string& title, const std::string& text)
{
    if (Hook()) {
        Hook()(title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

std::string DescribeFailure(const std::exception& failure, const std::string& action)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return Format(Tr("Not enough memory to %s."), {action});
    if (dynamic_cast<const std::length_error*>(&failure))
        return Format(Tr("Too much data to %s."), {action});
    // Of the types told apart here, only this one adds the system's own reason after the action.
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure))
        return Format(Tr("Could not %s: %s."), {action, system->code().message()});
    // The text of what() is not shown.
    return Format(Tr("Could not %s."), {action});
}

}  // namespace sh3
