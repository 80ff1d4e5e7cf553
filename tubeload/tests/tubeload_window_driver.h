// Tubeload's window as the shared scenarios drive it: a game folder made
// for the test, the window opened on it, and the controls of either front
// end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shared/testing/recording_toolkit.h"
#include "shared/testing/window_driver.h"
#include "tubeload/core/loadout_editor.h"
#include "tubeload/tests/game_folder.h"
#include "tubeload/tests/tubeload_start_cases.h"

namespace sh3::tubeload::testing {

class TubeloadWindowDriver : public virtual sh3::testing::WindowDriver {
public:
    // Makes the game folder and the command line the window will find.
    void Prepare(std::string_view catalogue, std::string_view basicCfg, std::string commandLine = "")
    {
        game_ = std::make_unique<GameFolder>(catalogue, basicCfg);
        toolkit_.commandLine = CommandLineIn(*game_, std::move(commandLine));
    }
    // Makes the window and runs its start-up; false when the program was
    // told to end.
    virtual bool Load() = 0;
    bool Open(std::string_view catalogue, std::string_view basicCfg, std::string commandLine = "")
    {
        Prepare(catalogue, basicCfg, std::move(commandLine));
        return Load();
    }

    GameFolder& Game() { return *game_; }
    sh3::testing::RecordingToolkit& Toolkit() override { return toolkit_; }
    virtual LoadoutEditor& Editor() = 0;

private:
    std::unique_ptr<GameFolder> game_;
    sh3::testing::RecordingToolkit toolkit_;
};

}  // namespace sh3::tubeload::testing
