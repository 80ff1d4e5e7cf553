// The window driver of a Win32 window: controls are found through the
// window's own lookup by name and worked with the messages that a user's
// keys and clicks send them; whatever the window posts meanwhile is run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shared/testing/window_driver.h"

namespace sh3::testing {

class Win32WindowDriver : public virtual WindowDriver {
public:
    int MoveTo(std::string_view list, int index) override;
    void ClickEntry(std::string_view list, std::string_view entry) override;
    void Click(std::string_view button) override;
    void Type(std::string_view box, std::string_view text) override;
    bool Close() override;
    void LetTimersRunOut() override;
    void PressAccessKey(char key) override;
    void FocusOn(std::string_view name) override;
    void PressEnter(std::string_view name) override;

    bool Has(std::string_view name) override;
    std::string Title() override;
    std::string UnsavedTitle(std::string_view caption) override;
    bool WindowVisible() override;
    ControlPlace ClientArea() override;
    bool FitsTheScreen() override;
    ControlPlace Place(std::string_view name) override;
    std::string Text(std::string_view name) override;
    bool TextFits(std::string_view name) override;
    bool TextReadable(std::string_view name) override;
    std::string AccessibleName(std::string_view name) override;
    std::vector<std::string> TabOrder() override;
    std::string Focused() override;
    std::vector<std::string> Entries(std::string_view list) override;
    int Selection(std::string_view list) override;
    std::vector<std::string> SelectedEntries(std::string_view list) override;
    bool Enabled(std::string_view name) override;
    bool Shown(std::string_view name) override;
    bool Editable(std::string_view name) override;
    bool Framed(std::string_view name) override;
    bool InTabOrder(std::string_view name) override;
    std::uint32_t Background(std::string_view name) override;
    bool SamePicture(std::string_view a, std::string_view b) override;

    // Runs what the window has queued, as its message loop would.
    static void Pump();
    // The entries of drop-down list `list` that, shown in its closed field,
    // would not keep a few pixels clear of its ends (the arrow's side
    // included).
    std::vector<std::string> EntriesTooWideForTheField(std::string_view list);
    // The shown controls with a text (a caption, a button) that reach out
    // of the client area or into another shown control, one a line
    // ("lblTC_3 into cboTC_3"); "" when none does. A caption counts by
    // its text, not its rectangle. The group frames (`frames`, by name)
    // hold other controls: a text lies wholly inside a frame or outside
    // it, and a frame is held only to the client area and the other frames.
    std::string TextsOverlapping(const std::vector<std::string>& frames);

protected:
    // The dots per inch the window was made for.
    virtual int Dpi() { return 96; }
    // The window the test made.
    virtual HWND Window() = 0;
    // The window's own answer for the control of that name, or null.
    virtual HWND Lookup(std::string_view name) = 0;
    // The control of that name; a test failure when there is none.
    HWND Control(std::string_view name);

private:
    // What a shown box does to the window: takes the focus, then gives
    // the window back its activation.
    void ActAsABox();
};

}  // namespace sh3::testing
