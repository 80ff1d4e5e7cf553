// The few window-system services that the logic itself calls: a message
// box, the beep, ending the program, the command line, a folder chooser and
// a wait that keeps the window alive.
// The windows get a Qt implementation; tests get one that answers and
// records.
#pragma once

#include <string>
#include <vector>

#include "shared/core/window/command_line.h"

namespace sh3 {

enum class MsgIcon { None, Stop, Question, Information };
// The buttons of a message box. Every set with Cancel but OkDefaultCancel
// has Cancel as its default; closing the box always answers Cancel.
enum class MsgButtons {
    Ok,
    OkCancel,
    OkDefaultCancel,        // "OK" (the default), "Cancel": for an offer the player came for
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

    // Lets the user choose a folder (modal), starting in `startFolder`
    // ("" for the toolkit's own choice). Returns it as the programs hold
    // paths (UTF-8), or "" when the user declines or the toolkit cannot ask.
    virtual std::string ChooseFolder(const std::string& title, const std::string& startFolder)
    {
        (void)title;
        (void)startFolder;
        return {};
    }

    // Writes `text` (one line, UTF-8) on the standard error of the program,
    // for a player who started it from a terminal; where there is none,
    // nothing happens. Message boxes say the same to everyone else.
    virtual void TellTerminal(const std::string& text) { (void)text; }

    // Called again and again while the program waits for something outside
    // it (another program's lock on a file), with a short note of what it
    // waits for: the window shows that it is waiting (a busy cursor, the
    // note in its title), repaints and answers the system, but takes no
    // command; false when the player asked to give up (Esc). An empty note
    // ends the wait, and the window is shown as before.
    virtual bool KeepWaiting(const std::string& note)
    {
        (void)note;
        return true;
    }
};

// Connects the core's failure reports to message boxes of this toolkit.
void ShowFailureReportsWith(Toolkit& toolkit);

}  // namespace sh3
