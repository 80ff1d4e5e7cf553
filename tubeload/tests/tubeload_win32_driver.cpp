/*
 * Starts each load on a newly built form at the driver's dpi.
 */
#include "tubeload/tests/tubeload_win32_driver.h"

namespace sh3::tubeload::testing {

bool TubeloadWin32Driver::Load()
{
    // On a repeated load, the new form is built before the old one is destroyed.
    form_ = std::make_unique<win32::Form1>(Toolkit(), dpi_);
    return form_->Form_Load();
}

}  // namespace sh3::tubeload::testing
