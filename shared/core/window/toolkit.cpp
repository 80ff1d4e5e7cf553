/*
 * Sends the core's failure reports to a toolkit's message box.
 */
#include "shared/core/window/toolkit.h"

#include "shared/core/host/failure_report.h"

namespace sh3 {

void ShowFailureReportsWith(Toolkit& toolkit)
{
    // The lambda holds `toolkit` by reference, so it must outlive the reporter.
    SetFailureReporter([&toolkit](const std::string& title, const std::string& text) {
        toolkit.ShowMessage(text, title, MsgIcon::None, MsgButtons::Ok);
    });
}

}  // namespace sh3
