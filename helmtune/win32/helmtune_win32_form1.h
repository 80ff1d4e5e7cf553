// The settings tweaker's window on Win32: the "Speed Settings", "Map Zoom
// Settings" and "Target Auto Identify" groups over the sea-chart picture,
// with "Reload" and "Save". Like the Qt window, it shows the settings'
// state and hands the user's choices back; the rules live in
// HelmtuneSettings.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "helmtune/core/helmtune_settings.h"
#include "shared/win32/focus_keeping_toolkit.h"
#include "shared/win32/form_look.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_scale.h"
#include "shared/win32/win32_window.h"
#include "shared/win32/win32_window_table.h"

namespace sh3::helmtune {

// The background picture among the program's resources (BITMAP).
inline constexpr int kBackgroundResource = 101;

class Form1 : private win32::MessageHandler {
public:
    // Creates the window, hidden, with its controls placed for `dpi`. The
    // background picture comes from the resources of `module`. When
    // `endsProgram` is set, closing the window ends the message loop.
    Form1(Toolkit& toolkit, HINSTANCE module, int dpi, bool endsProgram);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    HWND Handle() const { return window_; }
    // The control named `name` ("cboTC_3", "Command1"), or nullptr.
    HWND Find(std::string_view name) const { return controls_.Find(name); }
    const win32::ControlTable& Controls() const { return controls_; }

    // Locates the game folder and reads every setting into the controls.
    // When the game folder or a file is missing, the program ends with the
    // locator's message and the controls are left as they were.
    void Form_Load();
    // "Save": writes every setting, then beeps.
    void Command1_Click();
    // "Reload": Form_Load again; unsaved choices are dropped.
    void Command2_Click();

    // True once Form_Load has read the game's files.
    bool IsLoaded() const { return loaded_; }
    // The game folder found by the last Form_Load, ending in "\".
    const std::string& GameFolder() const { return settings_.GameFolder(); }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The client area's width in twips, as the texts of the window need it.
    int ClientWidth() const;
    void BuildControls(HINSTANCE module);
    void NameControls();
    void ShowSettings();
    void TakeChoices();
    // The settings' title: unsaved changes marked, a save just made told.
    void ShowTitle();

    // Each box gives the focus back to the control the player was on.
    win32::FocusKeepingToolkit toolkit_;
    HelmtuneSettings settings_;
    bool loaded_ = false;
    bool endsProgram_;
    win32::SavedSignTimer savedSign_;
    win32::Scale scale_;
    std::unique_ptr<win32::FormLook> look_;
    win32::ControlTable controls_;
    HWND window_ = nullptr;

    win32::WindowTable table_;
};

}  // namespace sh3::helmtune
