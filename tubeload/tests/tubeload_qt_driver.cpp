/*
 * Each load constructs a new window before the old one is destroyed, then returns Form_Load's
 * result.
 */
#include "tubeload/tests/tubeload_qt_driver.h"

namespace sh3::tubeload::testing {

bool TubeloadQtDriver::Load()
{
    form_ = std::make_unique<Form1>(Toolkit());
    return form_->Form_Load();
}

}  // namespace sh3::tubeload::testing
