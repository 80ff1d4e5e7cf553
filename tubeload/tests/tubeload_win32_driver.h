// Tubeload's Win32 window under the shared scenarios, at 96 dots per inch
// (or another screen's);
// its controls are found through the window's own lookup by name.
#pragma once

#include <memory>

#include "shared/testing/win32_window_driver.h"
#include "tubeload/tests/tubeload_window_driver.h"
#include "tubeload/win32/tubeload_win32_form1.h"

namespace sh3::tubeload::testing {

class TubeloadWin32Driver final : public TubeloadWindowDriver, public sh3::testing::Win32WindowDriver {
public:
    explicit TubeloadWin32Driver(int dpi = 96) : dpi_(dpi) { }
    bool Load() override;
    LoadoutEditor& Editor() override { return form_->Editor(); }
    win32::Form1& Form() { return *form_; }

protected:
    HWND Window() override { return form_->Handle(); }
    HWND Lookup(std::string_view name) override { return form_->Control(name); }
    int Dpi() override { return dpi_; }

private:
    int dpi_;
    std::unique_ptr<win32::Form1> form_;
};

}  // namespace sh3::tubeload::testing
