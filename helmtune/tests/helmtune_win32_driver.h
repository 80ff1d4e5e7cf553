// Helmtune's Win32 window under the shared scenarios, at 96 dots per inch
// (or another screen's);
// its controls are found through the window's own lookup by name. The
// documents copy lands in the documents folder of the throw-away wine
// prefix that the test run makes; elsewhere the scenarios that save skip.
#pragma once

#include "helmtune/tests/helmtune_window_driver.h"
#include "helmtune/win32/helmtune_win32_form1.h"
#include "shared/testing/win32_window_driver.h"

namespace sh3::helmtune::testing {

class HelmtuneWin32Driver final : public HelmtuneWindowDriver, public sh3::testing::Win32WindowDriver {
public:
    explicit HelmtuneWin32Driver(int dpi = 96)
        : dpi_(dpi), form_{Toolkit(), GetModuleHandleW(nullptr), dpi, false}
    {
    }
    ~HelmtuneWin32Driver() override;

    void Load() override { form_.Form_Load(); }
    bool IsLoaded() override { return form_.IsLoaded(); }
    void Open() override;
    std::filesystem::path DocumentsSh3() override;

    Form1& Form() { return form_; }

protected:
    HWND Window() override { return form_.Handle(); }
    HWND Lookup(std::string_view name) override { return form_.Find(name); }
    int Dpi() override { return dpi_; }

private:
    int dpi_;
    Form1 form_;
    std::filesystem::path documentsSh3_;
};

}  // namespace sh3::helmtune::testing
