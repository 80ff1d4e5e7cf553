// Tubeload's window scenarios: each written once over the window driver and
// run by the Qt and by the Win32 window tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/testing/window_scenario.h"
#include "tubeload/tests/tubeload_window_driver.h"

namespace sh3::tubeload::testing {

std::vector<sh3::testing::WindowScenario<TubeloadWindowDriver>> TubeloadWindowScenarios();

// Opens the window in hidden mode with a slot of every kind, up to the
// tenth of the longest captions ("Fore Extern 10:"), and gives the
// captions and buttons that do not show whole in the language in use, one
// a line; "" when every one fits. A caption shown smaller than
// kReadableCaptionPoints (7 points) is listed too, as shrunk. Every language's window is held to it.
std::string CaptionsCut(TubeloadWindowDriver& w);

}  // namespace sh3::tubeload::testing
