// Tubeload's Qt window under the shared scenarios.
#pragma once

#include <memory>

#include "shared/testing/qt_window_driver.h"
#include "tubeload/qt/tubeload_qt_form1.h"
#include "tubeload/tests/tubeload_window_driver.h"

namespace sh3::tubeload::testing {

class TubeloadQtDriver final : public TubeloadWindowDriver, public sh3::testing::QtWindowDriver {
public:
    bool Load() override;
    LoadoutEditor& Editor() override { return form_->Editor(); }
    Form1& Form() { return *form_; }

protected:
    // Null until Load() has run; form_ keeps ownership.
    QWidget* Window() override { return form_.get(); }

private:
    // Made by Load(), so Editor() and Form() must not be called before it; another Load() destroys
    // the old window and leaves references to it dangling.
    std::unique_ptr<Form1> form_;
};

}  // namespace sh3::tubeload::testing
