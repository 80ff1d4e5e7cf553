// Tubeload's Win32 window. It shows the loadout editor's state and forwards
// the user's choices to it; all file work happens in the editor. Controls,
// texts, places and sizes are those of the Qt window.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/core/window/toolkit.h"
#include "shared/win32/focus_keeping_toolkit.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_scale.h"
#include "shared/win32/win32_window.h"
#include "shared/win32/win32_window_table.h"
#include "tubeload/core/loadout_editor.h"

namespace sh3::tubeload::win32 {

class Form1 : private sh3::win32::MessageHandler {
public:
    // Creates the window, hidden. `dpi` 0: the screen's.
    explicit Form1(sh3::Toolkit& toolkit, int dpi = 0);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Start-up before the window is shown; false when the program was told
    // to end (then nothing of it may be shown).
    bool Form_Load();

    HWND Handle() const { return hwnd_; }
    // The control of that name ("cboYear", "cboTube_3"), or null.
    HWND Find(std::string_view name) const { return controls_.Find(name); }
    HWND Control(std::string_view name) const { return Find(name); }
    LoadoutEditor& Editor() { return editor_; }
    int Dpi() const { return scale_.Dpi(); }

private:
    // The controls of one shown row of the editor's grid.
    struct GridRowControls {
        HWND caption;
        HWND list;
        std::size_t gridIndex;
    };

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    class Maker;
    void BuildFixedControls();
    void NameControls();
    // A picture control of the table; the store's hold their pictures.
    HWND MakePicture(const sh3::win32::ControlFactory& make, const ControlRow& row);
    void ApplyHiddenModeLook();
    void SyncFromEditor();
    // The editor's title: unsaved changes marked, a save just made told.
    void ShowTitle();
    // The client height, in twips, that the screen's work area leaves
    // below this window's frame; 0 when not known.
    int AvailableHeight() const;
    void LayOutGrid(int shownHeight);
    void ShowSelections();
    void SetClientHeight(int twips);
    // The client area's width in twips, as the texts of the window need it.
    int ClientWidth() const;
    void FillList(HWND list, const std::vector<std::wstring>& names);
    // The grid row (from 1) whose list is `list`; 0 for none.
    int GridRowOf(HWND list) const;

    // The form's event procedures: each hands the user's choice to the editor.
    void cboSubList_Click(int position);
    void cboYear_Click(int position);
    void cboTube_Click(int Index, int position);  // Index 0: cboTube_0, r: grid row r - 1
    void cmdSave_Click();
    void Command1_Click();
    void cmdResetAll_Click();
    void cmdChangeAll_Click();

    // A list's selection was changed by the user; runs its click procedure.
    void ListChosen(int id, HWND list);
    void OnCommand(int id, int code, HWND control);
    HBRUSH ColourStatic(HDC dc, HWND control);
    // The font of `points` Tahoma, or a little smaller where `caption`
    // would run wider than `twips`, so that no caption is cut off.
    HFONT FittingFont(const std::wstring& text, int twips, double points, HFONT font);

    template <typename Action> void Run(Action action);

    // Each box gives the focus back to the control the player was on.
    sh3::win32::FocusKeepingToolkit toolkit_;
    LoadoutEditor editor_;
    HWND hwnd_ = nullptr;
    sh3::win32::Scale scale_;
    sh3::win32::ControlTable controls_;
    sh3::win32::WindowTable table_;
    HFONT listFont_ = nullptr;             // captions, submarine and year lists
    HFONT smallFont_ = nullptr;            // buttons, torpedo lists
    HFONT captionFont_ = nullptr;          // grid captions
    std::map<double, HFONT> fittedFonts_;  // smaller sizes, by points
    // How far each grid caption's glyphs reach, in pixels, where that is
    // past its measured width (0 otherwise), by font and text.
    std::map<std::pair<HFONT, std::wstring>, int> reaches_;
    HBRUSH windowBrush_ = nullptr;
    HBRUSH blackBrush_ = nullptr;
    std::array<HBITMAP, 4> pictures_{};
    HWND imbSub_ = nullptr;
    HWND cmdSave_ = nullptr;
    HWND cboSubList_ = nullptr;
    HWND lastFixedControl_ = nullptr;
    std::array<HWND, 7> countBoxes_{};   // by block; the tube blocks stay empty
    std::vector<GridRowControls> grid_;  // the rows within the shown height only
    std::vector<std::wstring> torpedoNames_;
    int listItemHeight_ = 0;

    bool listsFilled_ = false;
    bool typeCodesSet_ = false;

    bool fixedControlsNamed_ = false;
    bool hiddenLookApplied_ = false;
    bool syncing_ = false;
    bool chosenInOpenList_ = false;
    bool listChoicePending_ = false;  // a submarine or year choice posted, not yet taken
    unsigned shownGridRevision_ = ~0u;
    int shownPicture_ = -1;
    int shownHeight_ = -1;  // client height in twips
    sh3::win32::SavedSignTimer savedSign_;
};

}  // namespace sh3::tubeload::win32
