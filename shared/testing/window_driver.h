// A window as a test drives it: controls found by their names, worked as a
// user works them (arrow keys in a drop-down list, a click on a button or a
// list entry, keys typed into a box, the close box) and read back as the
// user sees them. Each front end supplies one, so that one scenario runs on
// the Qt and on the Win32 window alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/testing/recording_toolkit.h"

namespace sh3::testing {

// A rectangle in the window's client area, in pixels.
struct ControlPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlPlace&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ControlPlace& p)
{
    return os << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // The toolkit the window reports to: the messages it showed, its beeps,
    // and the answers to give to the next questions.
    virtual RecordingToolkit& Toolkit() = 0;
    void AnswerNext(MsgAnswer answer) { Toolkit().answers.push_back(answer); }

    // --- what the user does ---
    // Moves a drop-down list toward entry `index` with the arrow keys, one
    // key at a time, and stops where a key leaves the list where it was
    // (the window put it back). Returns the entry the list ends on.
    virtual int MoveTo(std::string_view list, int index) = 0;
    // Moves a drop-down list to entry `index` with the arrow keys.
    void Choose(std::string_view list, int index) { EXPECT_EQ(MoveTo(list, index), index) << list; }
    // Clicks the entry that reads `entry` in a list of several choices.
    virtual void ClickEntry(std::string_view list, std::string_view entry) = 0;
    virtual void Click(std::string_view button) = 0;
    // Selects all of a box's text and types `text` over it.
    virtual void Type(std::string_view box, std::string_view text) = 0;
    // Closes the window as its close box does; true when it closed.
    virtual bool Close() = 0;
    // Lets the time pass after which the window's timers run out (such as
    // the one that ends the telling of a save in the title).
    virtual void LetTimersRunOut() = 0;
    // Presses Alt with `key` (a letter), as a user reaches a button by its
    // access key.
    virtual void PressAccessKey(char key) = 0;
    // Puts the keyboard focus on the control, as Tab or a click reaches it
    // (the window active).
    virtual void FocusOn(std::string_view name) = 0;
    // Puts the focus on the control and presses Enter there, as the
    // keyboard hands it to the window.
    virtual void PressEnter(std::string_view name) = 0;

    // --- what the user sees ---
    virtual bool Has(std::string_view name) = 0;
    // The window's title as the desktop shows it.
    virtual std::string Title() = 0;
    // The title `caption` with the platform's mark of unsaved changes.
    virtual std::string UnsavedTitle(std::string_view caption) = 0;
    virtual bool WindowVisible() = 0;
    // The client area's size (left and top 0).
    virtual ControlPlace ClientArea() = 0;
    // The window is no taller than the part of the screen that windows may
    // take (the work area): what the program sizes of it, its frame
    // included on Win32, its client area on Qt (the desktop adds the frame).
    virtual bool FitsTheScreen() = 0;
    virtual ControlPlace Place(std::string_view name) = 0;
    // A caption, a button's text, a box's text or a drop-down list's
    // chosen entry, as it reads on the screen (a button's access key mark
    // is not text).
    virtual std::string Text(std::string_view name) = 0;
    // The whole of a caption's text fits its control in the control's font
    // (none of it is cut off).
    virtual bool TextFits(std::string_view name) = 0;
    // What a screen reader announces the control as, through the
    // platform's accessibility interface.
    virtual std::string AccessibleName(std::string_view name) = 0;
    // The controls that the Tab key visits, by name, from the first.
    virtual std::vector<std::string> TabOrder() = 0;
    // The control that has the keyboard focus, by name; "" for none.
    virtual std::string Focused() = 0;
    virtual std::vector<std::string> Entries(std::string_view list) = 0;
    // The chosen entry of a drop-down list, -1 for none.
    virtual int Selection(std::string_view list) = 0;
    // The selected entries of a list of several choices.
    virtual std::vector<std::string> SelectedEntries(std::string_view list) = 0;
    virtual bool Enabled(std::string_view name) = 0;
    // Not hidden (the window itself may not be on the screen yet).
    virtual bool Shown(std::string_view name) = 0;
    // Text can be typed into it (a box not read-only, a drop-down list
    // that takes typed text).
    virtual bool Editable(std::string_view name) = 0;
    virtual bool Framed(std::string_view name) = 0;
    virtual bool InTabOrder(std::string_view name) = 0;
    // The colour of a box's background as drawn, 0xRRGGBB.
    virtual std::uint32_t Background(std::string_view name) = 0;
    // Both picture controls show the same picture.
    virtual bool SamePicture(std::string_view a, std::string_view b) = 0;

    // The text of the chosen entry, "" for none.
    std::string ChosenEntry(std::string_view list)
    {
        const int i = Selection(list);
        const std::vector<std::string> entries = Entries(list);
        return i < 0 || i >= static_cast<int>(entries.size()) ? std::string()
                                                              : entries[static_cast<std::size_t>(i)];
    }
};

}  // namespace sh3::testing
