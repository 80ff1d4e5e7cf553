// Helmtune's Qt window under the shared scenarios. The window has a home
// folder of its own with an empty Wine prefix, so the documents copy goes
// to $HOME/Documents/SH3/data/cfg/main.cfg.
#pragma once

#include "helmtune/qt/helmtune_qt_form1.h"
#include "helmtune/tests/helmtune_window_driver.h"
#include "shared/testing/qt_window_driver.h"
#include "shared/testing/scoped_environment.h"

namespace sh3::helmtune::testing {

class HelmtuneQtDriver final : public HelmtuneWindowDriver, public sh3::testing::QtWindowDriver {
public:
    HelmtuneQtDriver();

    void Load() override { form_.Form_Load(); }
    bool IsLoaded() override { return form_.IsLoaded(); }
    void Open() override;
    std::filesystem::path DocumentsSh3() override;

    Form1& Form() { return form_; }
    sh3::testing::TempFolder& Home() { return home_; }
    // Saving writes a copy into the user's documents folder. Where that
    // folder does not follow HOME, the tests that save are skipped rather
    // than touch the user's files.
    bool DocumentsFollowHome() const;

protected:
    QWidget* Window() override { return &form_; }

private:
    sh3::testing::TempFolder home_;
    sh3::testing::ScopedEnvironment homeVariable_;
    sh3::testing::ScopedEnvironment prefix_;
    sh3::testing::ScopedEnvironment xdgConfig_;
    sh3::testing::ScopedEnvironment xdgDocuments_;
    Form1 form_{Toolkit()};
};

}  // namespace sh3::helmtune::testing
