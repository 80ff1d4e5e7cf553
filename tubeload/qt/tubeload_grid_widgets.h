// The widgets of the loadout grid: one caption (lblTube_<r>) and one torpedo
// list (cboTube_<r>) per grid row r, counted from 1, for the rows that lie
// within the window's height (RowIsShown); rows below it get none, so a
// count of thousands costs no more than the window can show. Widgets are
// reused from one build to the next; those a build no longer needs are
// deleted.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "shared/core/window/widened_layout.h"
#include "tubeload/core/loadout_editor.h"

class QComboBox;
class QLabel;
class QStringListModel;
class QWidget;

namespace sh3::tubeload {

class GridWidgets {
public:
    // `chosen(row, position)` runs when the user picks an entry in a row's
    // list. The rows are placed where `layout` (the window's, which made
    // room for the longest captions) puts them.
    GridWidgets(QWidget* window, const WidenedLayout& layout, QFont captionFont, QFont listFont,
                std::function<void(int, int)> chosen);

    // The torpedo names every list offers; set once, before the first build.
    // All lists share one list of names.
    void SetTorpedoNames(const QStringList& names);

    // Places one widget pair per row of the editor's grid that lies within
    // a client area `shownHeight` twips high.
    void LayOut(const std::vector<GridRow>& rows, int shownHeight);
    // Shows each row's selection (blank for none).
    void ShowSelections(const std::vector<GridRow>& rows);

    // The number of rows that have widgets.
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    struct RowWidgets {
        QLabel* caption;
        QComboBox* list;
        std::size_t gridIndex;  // into the editor's grid, from 0
        QString fitted;         // the caption its size was fitted to
    };
    RowWidgets MakeRow(std::size_t slot);

    QWidget* window_;
    const WidenedLayout& layout_;
    QFont captionFont_;
    QFont listFont_;
    std::function<void(int, int)> chosen_;
    QStringListModel* names_ = nullptr;  // owned by the window
    std::vector<RowWidgets> rows_;
};

}  // namespace sh3::tubeload
