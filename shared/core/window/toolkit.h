// The few window-system services that the logic itself calls: a message
// box, the beep, ending the program, the command line and a folder chooser.
// The windows get a Qt implementation; tests get one that answers and
// records.
#pragma once

#include <string>
#include <vector>

#include "shared/core/window/command_line.h"

namespace sh3 {

enum class MsgIcon { None, Stop, Question };
// The buttons of a message box. Every set with Cancel has Cancel as its
// default, and closing the box answers Cancel.
enum class MsgButtons {
    Ok,
    OkCancel,
    SaveDiscardCancel,      // "Save", "Discard", "Cancel"
    OverwriteReloadCancel,  // "Overwrite", "Reload", "Cancel"
};
enum class MsgAnswer { Ok, Cancel, Save, Discard, Overwrite, Reload };

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Modal message box. Texts are UTF-8, as paths are.
    virtual MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                  MsgButtons buttons) = 0;

    // The system's short default sound.
    virtual void Beep() = 0;

    // Ends the program at once with the given exit status. The real
    // implementation does not return; a test implementation records the
    // request and returns, so callers return straight after calling it.
    virtual void EndProgram(int status) = 0;

    // The text after the program's name on its command line.
    virtual std::string CommandLine() = 0;

    // The program's arguments after its name. Unless the toolkit knows
    // them one by one, the command line's text split as Windows does.
    virtual std::vector<std::string> Arguments() { return SplitCommandLine(CommandLine()); }

    // Lets the user choose a folder (modal). Returns it as the programs
    // hold paths (UTF-8), or "" when the user declines or the toolkit cannot ask.
    virtual std::string ChooseFolder(const std::string& title)
    {
        (void)title;
        return {};
    }
};

// Connects the core's failure reports to message boxes of this toolkit.
void ShowFailureReportsWith(Toolkit& toolkit);

}  // namespace sh3
