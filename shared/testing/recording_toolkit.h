// A toolkit for tests: answers message boxes from a queue and records every
// box, beep and request to end the program, without ending anything.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shared/core/window/toolkit.h"

namespace sh3::testing {

struct ShownMessage {
    std::string text;
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
};

class RecordingToolkit : public Toolkit {
public:
    MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                          MsgButtons buttons) override;
    void Beep() override { ++beeps; }
    void EndProgram(int status) override;
    std::string CommandLine() override { return commandLine; }
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;
    void TellTerminal(const std::string& text) override { terminalLines.push_back(text); }
    bool KeepWaiting(const std::string& note) override;

    // The answers to give, in order; when none is left a box answers with
    // its first button (OK, Save or Overwrite).
    std::deque<MsgAnswer> answers;
    // What a box does to the window while it is shown (a real one takes
    // the keyboard focus); nothing when not set.
    std::function<void()> whileShown;
    std::vector<ShownMessage> messages;
    int beeps = 0;
    bool ended = false;
    int exitStatus = 0;
    std::string commandLine;
    // The folders to choose, in order; when none is left the user declines.
    std::deque<std::string> chosenFolders;
    std::vector<std::string> folderRequests;  // the title of each chooser shown
    std::vector<std::string> folderStarts;    // the folder each chooser started in
    std::vector<std::string> terminalLines;
    // Each different note of a wait in turn, "" where a wait ended; and
    // after how many calls of one wait the player gives up (-1: never).
    std::vector<std::string> waitNotes;
    int giveUpAfter = -1;
    int waitCalls = 0;  // of the wait going on
};

}  // namespace sh3::testing
