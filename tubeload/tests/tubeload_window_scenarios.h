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

// The controls whose text the pseudo-language (longer than any
// translation) runs wider than the layout has room for, by the start of
// their names: still to be given room. The count captions (Label1_*) and
// the grid's captions (lblTube_*) stand right-aligned at the window's edge
// or the grid column's, before their boxes, in rows too close for two
// lines; "Save to ALL years" (Command1) has "Save" at its left and the
// window's edge at its right.
inline const std::vector<std::string_view> kUnansweredInThePseudoLanguage = {"Label1_", "lblTube_",
                                                                             "Command1"};

}  // namespace sh3::tubeload::testing
