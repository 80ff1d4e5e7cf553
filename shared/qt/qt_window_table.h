// The Qt kit's walk over a window's table (shared/core/window/window_table.h):
// it makes each control through the window's own maker (which gives it the
// window's look), names it, sets its caption, measures every text and
// places it in twips where the window's layout, opened up for texts longer
// than it was drawn for (WidenedLayout), puts it, pairs each
// caption with the control it names, gives each control its screen-reader
// name and the Tab order, and shows and takes the settings bound to the
// rows. A window holds only its look and what no table says.
#pragma once

#include <QWidget>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "shared/core/window/widened_layout.h"
#include "shared/core/window/window_table.h"

class QComboBox;
class QFont;
class QLabel;
class QListWidget;
class QString;

namespace sh3 {

// How a window makes its controls look: one control per row, of the row's
// kind, without its name, caption or place (the kit sets those).
class QtControlMaker {
public:
    virtual ~QtControlMaker() = default;
    virtual QWidget* Make(const ControlRow& row, QWidget* window) = 0;
    // The control has its name, caption and place: sizes that depend on
    // them (a caption fitted to its label) are set here.
    virtual void Placed(const ControlRow& /*row*/, QWidget* /*control*/) { }
    // A box was given its entries.
    virtual void EntriesShown(QComboBox* /*box*/) { }
};

// The one place where the Qt kit turns a control's caption from the table
// (its English words, "&" marking an access key) into the text it shows,
// in the player's language. Texts the core has already put in the
// player's language (Tubeload's grid captions) are shown as they are.
void SetCaption(QWidget* control, std::string_view caption);

// A text as the layout takes it: shown in `font` in a control drawn at
// `bounds` (with `room` to spread over, and only `textBounds` of it for
// its text where that has a width), whose frame and the margins it keeps
// from its text take `marginPixels` of its width.
MeasuredText MeasureText(const QFont& font, const QString& text, const TwipsBounds& bounds, int marginPixels,
                         const TwipsBounds& room = {}, const TwipsBounds& textBounds = {});

// A caption in `font` where its text fits its label in it, and otherwise
// a little smaller, down to where it does.
void FitCaption(QLabel* label, const QFont& font);

class QtWindowTable {
public:
    // Makes every control of `rows` in their order through `maker` (kept
    // for the boxes' entries), places them where the layout opened up for
    // their texts and `otherTexts` (those of controls the window makes
    // itself later) puts them, then labels and orders them.
    void Build(QWidget* window, const std::vector<ControlRow>& rows, std::unique_ptr<QtControlMaker> maker,
               const std::vector<MeasuredText>& otherTexts = {});

    // The layout the controls were placed by: where the window's other
    // controls go, and how wide the window is.
    const WidenedLayout& Layout() const { return layout_; }

    // The control named `name`, or nullptr.
    QWidget* Find(std::string_view name) const;

    // The settings bound to the rows into their controls, and the
    // controls' choices into the settings.
    template <typename Model> void Show(const WindowTable<Model>& table, const Model& model)
    {
        for (std::size_t i = 0; i < table.size() && i < controls_.size(); ++i) {
            if (const ChoiceBoxState* box = BoundBox(table[i], model))
                ShowBox(i, *box);
            else if (const MultiListState* list = BoundList(table[i], model))
                ShowList(i, *list);
            else if (const std::string* text = BoundText(table[i], model))
                ShowText(i, *text);
            if (const bool* enabled = BoundEnabled(table[i], model))
                controls_[i]->setEnabled(*enabled);
        }
    }
    template <typename Model> void Take(const WindowTable<Model>& table, Model& model) const
    {
        for (std::size_t i = 0; i < table.size() && i < controls_.size(); ++i) {
            if (ChoiceBoxState* box = BoundBox(table[i], model))
                TakeBox(i, *box);
            else if (MultiListState* list = BoundList(table[i], model))
                TakeList(i, *list);
        }
    }

    void ShowBox(std::size_t row, const ChoiceBoxState& state);
    void ShowList(std::size_t row, const MultiListState& state);
    // A caption's or a box's text (set only where it differs: a box keeps
    // its cursor).
    void ShowText(std::size_t row, const std::string& text);
    void TakeBox(std::size_t row, ChoiceBoxState& state) const;
    void TakeList(std::size_t row, MultiListState& state) const;

private:
    std::vector<ControlRow> rows_;
    std::vector<QWidget*> controls_;
    std::vector<std::vector<std::string>> shownEntries_;  // a box's, as last shown
    std::unique_ptr<QtControlMaker> maker_;
    WidenedLayout layout_;
};

}  // namespace sh3
