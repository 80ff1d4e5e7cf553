// Helmtune's window as the shared scenarios drive it: a copy of the sample
// game folder beside the program (SH3.EXE included), a documents folder the
// test may write to, and the controls of either front end.
#pragma once

#include <filesystem>

#include "shared/core/host/host_test_hooks.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/window_driver.h"

namespace sh3::helmtune::testing {

class HelmtuneWindowDriver : public virtual sh3::testing::WindowDriver {
public:
    HelmtuneWindowDriver()
    {
        std::filesystem::copy(HELMTUNE_SAMPLE_GAME, game_.Host(""), std::filesystem::copy_options::recursive);
        sh3::testing::OverrideAppFolder(game_.Logical());
    }
    ~HelmtuneWindowDriver() override { sh3::testing::OverrideAppFolder(""); }

    // Reads the game's files into the window (its start-up).
    virtual void Load() = 0;
    virtual bool IsLoaded() = 0;
    // Start-up that must succeed, then the window on the screen.
    virtual void Open() = 0;
    // The documents folder's "SH3" folder, absent at first, where a save
    // writes the documents copy of main.cfg (into data\cfg); empty when
    // the documents folder is not one the test may write to, and then the
    // scenarios that save skip.
    virtual std::filesystem::path DocumentsSh3() = 0;

    sh3::testing::TempFolder& Game() { return game_; }
    sh3::testing::RecordingToolkit& Toolkit() override { return toolkit_; }

private:
    sh3::testing::TempFolder game_;
    sh3::testing::RecordingToolkit toolkit_;
};

}  // namespace sh3::helmtune::testing
