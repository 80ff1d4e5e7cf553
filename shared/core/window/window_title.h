// What a window's title says about the work in it: the window's own
// caption, marked while changes are unsaved, and "Saved" for a few seconds
// after a save succeeded. The tools decide what is shown; each front end
// marks unsaved changes the way its platform does.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// How long "Saved" stays in the title after a save, in milliseconds.
inline constexpr int kSavedSignMilliseconds = 4000;

// How a platform marks a window with unsaved changes.
enum class UnsavedMark {
    // Qt: the title carries the placeholder "[*]", which Qt shows as "*"
    // while the window is marked modified (setWindowModified) and hides
    // otherwise.
    QtPlaceholder,
    // Windows: an asterisk before the title, as in "*Untitled - Notepad".
    LeadingAsterisk,
};

// The state of a window's work as its title tells it.
struct WorkState {
    bool unsaved = false;    // changes that no save has written yet
    bool justSaved = false;  // a save succeeded moments ago (and nothing changed since)
};

// The title for `caption`: the caption alone when nothing is unsaved and
// no save is to be told.
std::string WindowTitle(std::string_view caption, WorkState state, UnsavedMark mark);

// A successful save, told in the title until its time is up or the work
// changes again.
class SavedSign {
public:
    void Saved()
    {
        shown_ = true;
        ++saves_;
    }
    // The time is up (or the work was read afresh).
    void Clear() { shown_ = false; }
    bool Shown() const { return shown_; }
    // Counts the saves, so that a window restarts its timer for each one.
    unsigned Saves() const { return saves_; }

private:
    bool shown_ = false;
    unsigned saves_ = 0;
};

}  // namespace sh3
