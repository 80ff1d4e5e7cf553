// The Win32 kit's walk over a window's table (shared/core/window/window_table.h):
// it measures every text of the window in the fonts the window shows it in
// and lays the window out for them (widened_layout.h), makes each control
// through the window's own maker (which gives it the window's look and
// font) at its place, with its caption and a command id of its own, puts
// them in the Tab order, gives each its screen-reader name, and shows and
// takes the settings bound to the rows. A window holds only its look and
// what no table says.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shared/core/window/widened_layout.h"
#include "shared/core/window/window_table.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_scale.h"

namespace sh3::win32 {

// The font in which a control shows its text, at its own size.
struct TextFont {
    std::wstring face;
    double points = 0;
    bool bold = false;
    HFONT made = nullptr;  // the window's own, where it has made it already
};

// A text as a control of `kind` shows it, where the layout draws it.
struct ShownText {
    ControlKind kind = ControlKind::Caption;
    std::wstring text;  // as shown ("&" before a button's access key)
    TextFont font;
    TwipsBounds bounds{};
    TwipsBounds room{};
    TwipsBounds textBounds{};  // the part of `bounds` its text may take; no width: all
};

// Measures texts as the controls show them, at one resolution: the width
// each needs in its own font and at the readable size
// (kReadableCaptionPoints, or its own where smaller), a button's raised
// edge included, in the twips whose pixels hold it.
class TextMeasure {
public:
    explicit TextMeasure(const Scale& scale);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    MeasuredText operator()(const ShownText& text);

private:
    int Pixels(const ShownText& text, double points);

    Scale scale_;
    HDC dc_;
    std::map<std::tuple<std::wstring, double, bool>, HFONT> fonts_;
};

// How a window makes its controls look: one control per row, of the row's
// kind, named and placed by `make` at the row's bounds, reading `caption`
// (its text fitted into `textSpace`, the part of them it may take), with
// command id `id`.
class ControlMaker {
public:
    virtual ~ControlMaker() = default;
    virtual HWND Make(const ControlFactory& make, const ControlRow& row, std::string_view caption,
                      const TwipsBounds& textSpace, int id) = 0;
    // The font `row`'s control shows its caption in; none for a control
    // without a caption.
    virtual std::optional<TextFont> FontOf(const ControlRow& row) const = 0;
};

class WindowTable {
public:
    // Measures the caption of every shown row of `rows` as `maker` shows
    // it at `scale`, with `more` (the texts the window shows beside the
    // table's), and lays the window out for them: Layout(). A caption's
    // text keeps within the group frame that holds it. Where every text
    // fits, the window is laid out as drawn.
    void Measure(const Scale& scale, const std::vector<ControlRow>& rows, const ControlMaker& maker,
                 const std::vector<MeasuredText>& more = {});
    const WidenedLayout& Layout() const { return layout_; }

    // Makes every control of `rows` in their order, row i with command id
    // `firstId` + i, each at its place in the layout Measure made for
    // them (measured first where it was not), then puts them in the order
    // of the Tab key (the order of siblings).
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
    WidenedLayout layout_;
    std::vector<TwipsBounds> places_;  // by row, as Measure placed them
    std::vector<TwipsBounds> spaces_;  // by row, where its text stands there
    std::vector<ControlRow> rows_;
    std::vector<HWND> controls_;
    mutable std::vector<std::vector<std::string>> shownEntries_;  // a box's, as last shown
    int firstId_ = 0;
};

}  // namespace sh3::win32
