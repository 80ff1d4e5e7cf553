// A Win32 window's controls: the table that finds each by its name, the
// factory that makes each placed in twips (scaled to the window's dots per
// inch), with its font and its command id, and enters it by its name in
// that table (which also gives the control its name to carry), and the
// entries of boxes and lists.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/core/window/control_layout.h"
#include "shared/win32/win32_scale.h"

namespace sh3::win32 {

// Each control of a window by its name: "cboTC_3", "Command1". The table
// also gives each control its name to carry (win32_control_name.h), so
// that it is found the same way from outside the process.
class ControlTable {
public:
    ControlTable() = default;
    ~ControlTable();
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    void Add(std::string name, HWND control);
    // Gives a control of the table another name.
    void Rename(HWND control, std::string name);
    // Takes a control out of the table (before it is destroyed).
    void Remove(HWND control);

    // The control, or nullptr when no control has that name.
    HWND Find(std::string_view name) const;
    const std::vector<std::pair<std::string, HWND>>& All() const { return controls_; }

private:
    std::vector<std::pair<std::string, HWND>> controls_;
    std::vector<ATOM> atoms_;  // the name each control carries, by index
};

// The one place where the Win32 kit turns a control's caption from the
// table (its English words, "&" marking an access key) into the text it
// shows, in the player's language: as a control is made (ControlFactory),
// and where a window changes such a caption later. Texts the core has
// already put in the player's language (Tubeload's grid captions) are
// shown as they are.
std::wstring CaptionText(std::string_view caption);
void SetCaption(HWND control, std::string_view caption);

class ControlFactory {
public:
    ControlFactory(HWND parent, const Scale& scale, ControlTable& table)
        : parent_(parent), scale_(scale), table_(table)
    {
    }

    const Scale& Scaling() const { return scale_; }

    // Any control: `style` is added to WS_CHILD (WS_VISIBLE where it is to
    // show at once). `font` may be null. An empty `name` leaves the control
    // out of the table.
    HWND Make(const wchar_t* windowClass, std::string_view name, std::string_view caption, DWORD style,
              int id, const TwipsBounds& bounds, HFONT font) const;

    // A caption (Windows-1252 text), its alignment in `style` (SS_LEFT,
    // SS_RIGHT, SS_CENTER), vertically centred.
    HWND Label(std::string_view name, std::string_view caption, const TwipsBounds& bounds, DWORD style,
               HFONT font) const;
    HWND Button(std::string_view name, int id, std::string_view caption, const TwipsBounds& bounds,
                HFONT font) const;
    // A drop-down list whose entries the window draws, each `entryHeight`
    // pixels high. Closed, it is as high as `bounds`; open, it shows
    // `visibleEntries` entries.
    HWND ChoiceBox(std::string_view name, int id, const TwipsBounds& bounds, HFONT font, int entryHeight,
                   int visibleEntries) const;
    // A list of which any entries may be chosen, drawn by the window.
    HWND MultiList(std::string_view name, int id, const TwipsBounds& bounds, HFONT font,
                   int entryHeight) const;
    // A one-line text box; `style` as ES_READONLY.
    HWND TextBox(std::string_view name, int id, const TwipsBounds& bounds, DWORD style, HFONT font) const;
    // A place for a bitmap (STM_SETIMAGE); shown when `shown`.
    HWND Picture(std::string_view name, int id, const TwipsBounds& bounds, bool shown) const;

    // Moves a control to `bounds`; a choice box keeps its open height.
    void Place(HWND control, const TwipsBounds& bounds) const;

private:
    HWND MakeAt(const wchar_t* windowClass, std::string_view name, std::string_view caption, DWORD style,
                int id, const RECT& pixels, HFONT font) const;

    HWND parent_;
    Scale scale_;
    ControlTable& table_;
};

// Contents of choice boxes (drop-down lists) and multi-selection lists.
// Entries are Windows-1252 text.
void SetEntries(HWND choiceBox, const std::vector<std::string>& entries);
// Chooses entry `index` (-1: none); false when the box has no such entry.
bool ChooseEntry(HWND choiceBox, int index);
int ChosenEntry(HWND choiceBox);
std::string EntryText(HWND choiceBox, int index);

void SetListEntries(HWND list, const std::vector<std::string>& entries, const std::vector<bool>& selected);
std::vector<bool> SelectedEntries(HWND list);

}  // namespace sh3::win32
