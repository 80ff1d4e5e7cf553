// A window's toolkit that gives the keyboard focus back after each box: a
// modal box takes the focus, and the window it belonged to gets it back
// only as a whole (no control has it; the next Tab starts anew), so the
// focus goes back to the control the player was on.
#pragma once

#include <windows.h>

#include "shared/core/window/toolkit.h"

namespace sh3::win32 {

class FocusKeepingToolkit : public Toolkit {
public:
    explicit FocusKeepingToolkit(Toolkit& toolkit) : toolkit_(toolkit) { }

    MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                          MsgButtons buttons) override;
    void Beep() override { toolkit_.Beep(); }
    void EndProgram(int status) override { toolkit_.EndProgram(status); }
    std::string CommandLine() override { return toolkit_.CommandLine(); }
    std::vector<std::string> Arguments() override { return toolkit_.Arguments(); }
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;
    void TellTerminal(const std::string& text) override { toolkit_.TellTerminal(text); }
    bool KeepWaiting(const std::string& note) override { return toolkit_.KeepWaiting(note); }

private:
    Toolkit& toolkit_;
};

}  // namespace sh3::win32
