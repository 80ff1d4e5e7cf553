// The Win32 kit's walk over a window's table (shared/core/window/window_table.h):
// it makes each control through the window's own maker (which gives it the
// window's look and font), with its caption and a command id of its own,
// puts them in the Tab order, gives each its screen-reader name, and shows
// and takes the settings bound to the rows. A window holds only its look
// and what no table says.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/window/window_table.h"
#include "shared/win32/win32_controls.h"

namespace sh3::win32 {

// How a window makes its controls look: one control per row, of the row's
// kind, named and placed by `make`, reading `caption`, with command id `id`.
class ControlMaker {
public:
    virtual ~ControlMaker() = default;
    virtual HWND Make(const ControlFactory& make, const ControlRow& row, std::string_view caption,
                      int id) = 0;
};

class WindowTable {
public:
    // Makes every control of `rows` in their order, row i with command id
    // `firstId` + i, then puts them in the order of the Tab key (the order
    // of siblings).
    void Build(const ControlFactory& make, const std::vector<ControlRow>& rows, ControlMaker& maker,
               int firstId);

    // The command id of the control named `name`; 0 for none.
    int IdOf(std::string_view name) const;
    // The control named `name`, or nullptr.
    HWND Handle(std::string_view name) const;
    // True when `id` is the command id of a box or list.
    bool IsChoiceId(int id) const;

    // What a screen reader calls each control. Named once filled: a named
    // control takes each message through one more window procedure, which
    // the many messages of filling the boxes would pay for at start.
    void NameForScreenReaders() const;

    // The settings bound to the rows into their controls, and the
    // controls' choices into the settings.
    template <typename Model> void Show(const sh3::WindowTable<Model>& table, const Model& model) const
    {
        for (std::size_t i = 0; i < table.size() && i < controls_.size(); ++i) {
            if (const ChoiceBoxState* box = BoundBox(table[i], model))
                ShowBox(i, *box);
            else if (const MultiListState* list = BoundList(table[i], model))
                ShowList(i, *list);
            else if (const std::string* text = BoundText(table[i], model))
                ShowText(i, *text);
            if (const bool* enabled = BoundEnabled(table[i], model))
                EnableWindow(controls_[i], *enabled);
        }
    }
    template <typename Model> void Take(const sh3::WindowTable<Model>& table, Model& model) const
    {
        for (std::size_t i = 0; i < table.size() && i < controls_.size(); ++i) {
            if (ChoiceBoxState* box = BoundBox(table[i], model))
                TakeBox(i, *box);
            else if (MultiListState* list = BoundList(table[i], model))
                TakeList(i, *list);
        }
    }

    void ShowBox(std::size_t row, const ChoiceBoxState& state) const;
    void ShowList(std::size_t row, const MultiListState& state) const;
    // A caption's or a box's text (set only where it differs: a box keeps
    // its cursor).
    void ShowText(std::size_t row, const std::string& text) const;
    void TakeBox(std::size_t row, ChoiceBoxState& state) const;
    void TakeList(std::size_t row, MultiListState& state) const;

private:
    std::vector<ControlRow> rows_;
    std::vector<HWND> controls_;
    mutable std::vector<std::vector<std::string>> shownEntries_;  // a box's, as last shown
    int firstId_ = 0;
};

}  // namespace sh3::win32
