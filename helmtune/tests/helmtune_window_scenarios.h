// Helmtune's window scenarios: each written once over the window driver and
// run by the Qt and by the Win32 window tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helmtune/tests/helmtune_window_driver.h"
#include "shared/testing/window_scenario.h"

namespace sh3::helmtune::testing {

// A control, its caption (nullptr for boxes and lists) and its place in
// pixels at 96 dots per inch (twips / 15).
struct Placement {
    std::string name;
    const char* caption;
    sh3::testing::ControlPlace place;
};
// Every control of the window.
std::vector<Placement> Placements();

// The captions and buttons of the opened window that do not show whole in
// the language in use, one a line ("lblTC_3 \"Air Enemy Detected\""); ""
// when every one fits. A caption shown smaller than
// kReadableCaptionPoints (7 points) is listed too, as shrunk. Every language's window is held to it.
std::string CaptionsCut(HelmtuneWindowDriver& w);

std::vector<sh3::testing::WindowScenario<HelmtuneWindowDriver>> HelmtuneWindowScenarios();

}  // namespace sh3::helmtune::testing
