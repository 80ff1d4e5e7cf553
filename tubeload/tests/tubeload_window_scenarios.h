// Tubeload's window scenarios: each written once over the window driver and
// run by the Qt and by the Win32 window tests.
#pragma once

#include <vector>

#include "shared/testing/window_scenario.h"
#include "tubeload/tests/tubeload_window_driver.h"

namespace sh3::tubeload::testing {

std::vector<sh3::testing::WindowScenario<TubeloadWindowDriver>> TubeloadWindowScenarios();

}  // namespace sh3::tubeload::testing
