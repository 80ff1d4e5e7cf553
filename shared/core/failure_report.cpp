/*
 * Hands a failure's title and text to one process-wide replaceable handler, or writes "title:
 * text" to stderr while none is set; installing a handler returns the previous one.
 */
#include "failure_report.h"

#include <cstdio>
#include <utility>

namespace sh3 {
namespace {
FailureReporter& Hook()
{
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

}  // namespace sh3
