// What both tools' Win32 windows look like and how their controls are
// made: a picture behind everything, white captions straight on the
// picture, black boxes and lists with white entries, positions in twips
// scaled to the screen's dots per inch, and a table from each control's
// name to the control, so that tests find controls as users see them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sh3::win32 {

// The screen's dots per inch (LOGPIXELSY); 96 where it cannot be asked.
int ScreenDpi();

// Twips to pixels at one resolution.
class Scale {
public:
    explicit Scale(int dpi) : dpi_(dpi) { }
    int Dpi() const { return dpi_; }
    int operator()(int twips) const;
    // A rectangle from left, top, width and height in twips. Each edge is
    // scaled on its own, so controls that meet in twips meet in pixels.
    RECT Rect(int left, int top, int width, int height) const;

private:
    int dpi_;
};

// Each control by its name: "cboTC_3", "Command1".
class ControlTable {
public:
    void Add(std::string name, HWND control) { controls_.emplace_back(std::move(name), control); }
    // The control, or nullptr when no control has that name.
    HWND Find(std::string_view name) const;
    const std::vector<std::pair<std::string, HWND>>& All() const { return controls_; }

private:
    std::vector<std::pair<std::string, HWND>> controls_;
};

// The window's look: its background picture (a JPEG among the program's
// resources, drawn at its own size scaled to the screen, on black), the
// frames drawn on it, its fonts and brushes. One per window.
class FormLook {
public:
    FormLook(const Scale& scale, double fontPoints, double groupFontPoints);
    ~FormLook();
    FormLook(const FormLook&) = delete;
    FormLook& operator=(const FormLook&) = delete;

    // Draws the picture of resource `resourceId` (type RCDATA) of `module`
    // into a bitmap of the client area's size. False when the picture is
    // missing or unreadable; the window is then black.
    bool MakeBackground(HINSTANCE module, int resourceId, SIZE client);
    // A thin white frame on the background (the group frames).
    void DrawFrame(const RECT& pixels);

    HFONT Font() const { return font_; }
    HFONT GroupFont() const { return groupFont_; }
    int EntryHeight() const { return entryHeight_; }

    // Controls of each kind, already placed and given their name in
    // `table`. `id` is the control's command id. A caption wider than its
    // label in the window's font is shown a little smaller.
    HWND AddLabel(HWND parent, ControlTable& table, std::string_view name, std::string_view caption,
                  const RECT& pixels, DWORD alignment);
    // A group's caption, centred at the top of its frame. It paints only
    // around the controls above it in the order of siblings: call
    // LowerGroupLabels once every control is made, which puts the group
    // captions under all of them.
    HWND AddGroupLabel(HWND parent, ControlTable& table, std::string_view name, std::string_view caption,
                       const RECT& pixels);
    void LowerGroupLabels() const;
    HWND AddChoiceBox(HWND parent, ControlTable& table, std::string_view name, int id, const RECT& pixels,
                      int visibleEntries) const;
    HWND AddMultiList(HWND parent, ControlTable& table, std::string_view name, int id,
                      const RECT& pixels) const;
    HWND AddButton(HWND parent, ControlTable& table, std::string_view name, int id, std::string_view caption,
                   const RECT& pixels) const;

    // Handles the messages through which the window draws its background,
    // its transparent captions and its black boxes and lists. Returns true
    // with `result` set when the message was one of these.
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

private:
    void DrawEntry(const DRAWITEMSTRUCT& item) const;
    // The window's font (or group font) at the size at which `caption`
    // fits `width` pixels.
    HFONT FittingFont(const std::wstring& caption, int width, bool group);

    Scale scale_;
    double fontPoints_;
    double groupFontPoints_;
    std::vector<HFONT> fittedFonts_;
    std::vector<HWND> groupLabels_;
    HFONT font_ = nullptr;
    HFONT groupFont_ = nullptr;
    int entryHeight_ = 13;
    HBITMAP background_ = nullptr;
    HBRUSH backgroundBrush_ = nullptr;
    HBRUSH blackBrush_ = nullptr;
    SIZE client_{};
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

// The program's message loop, with the keyboard of a dialog (Tab, arrow
// keys) in `window`. Returns the exit code of WM_QUIT.
int RunMessageLoop(HWND window);

}  // namespace sh3::win32
