/*
 * Keeps a pool of caption and list pairs and binds them to the grid rows that fit the shown
 * height. LayOut picks those rows, resizes the pool, then names, fills and places each pair;
 * ShowSelections relies on the gridIndex that LayOut stored. A user's pick goes back through the
 * same index to chosen_. The torpedo names must be set before the first LayOut, because MakeRow
 * attaches the shared model only if it exists.
 */
#include "tubeload/qt/tubeload_grid_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QStringListModel>
#include <utility>

#include "shared/qt/qt_controls.h"
#include "shared/qt/qt_window_table.h"
#include "shared/qt/text_edge.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/qt/tubeload_list_box.h"

using sh3::MessageToQt;
using sh3::ToQt;

namespace sh3::tubeload {

GridWidgets::GridWidgets(QWidget* window, const WidenedLayout& layout, QFont captionFont, QFont listFont,
                         std::function<void(int, int)> chosen)
    : window_(window), layout_(layout), captionFont_(std::move(captionFont)), listFont_(std::move(listFont)),
      chosen_(std::move(chosen))
{
}

void GridWidgets::SetTorpedoNames(const QStringList& names)
{
    // Later calls refill the same model, so lists already attached to it follow.
    if (!names_)
        names_ = new QStringListModel(window_);
    names_->setStringList(names);
}

GridWidgets::RowWidgets GridWidgets::MakeRow(std::size_t slot)
{
    auto* caption = new QLabel(window_);
    caption->setFont(captionFont_);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* list = new ListBox(window_);
    if (list->font() != listFont_)
        list->setFont(listFont_);
    if (names_)
        list->setModel(names_);
    // The slot is captured, not the grid row, since a reused pair may show another row later. The
    // row is reported from 1: gridIndex 4 becomes 5.
    QObject::connect(list, &QComboBox::activated, list, [this, slot](int position) {
        chosen_(static_cast<int>(rows_[slot].gridIndex) + 1, position);
    });
    return {caption, list, 0, {}};
}

void GridWidgets::LayOut(const std::vector<GridRow>& rows, int shownHeight)
{
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (RowIsShown(rows[i], shownHeight))
            shown.push_back(i);

    // Pairs go from the end only, so the slots captured by the remaining lists stay right.
    while (rows_.size() > shown.size()) {
        delete rows_.back().caption;
        delete rows_.back().list;
        rows_.pop_back();
    }
    while (rows_.size() < shown.size())
        rows_.push_back(MakeRow(rows_.size()));

    for (std::size_t slot = 0; slot < shown.size(); ++slot) {
        const GridRow& row = rows[shown[slot]];
        RowWidgets& w = rows_[slot];
        // A new pair starts with gridIndex 0, which the first row would match; its empty object
        // name shows that it still needs naming.
        if (w.gridIndex != shown[slot] || w.caption->objectName().isEmpty()) {
            w.gridIndex = shown[slot];
            w.caption->setObjectName(QStringLiteral("lblTube_%1").arg(w.gridIndex + 1));
            w.list->setObjectName(QStringLiteral("cboTube_%1").arg(w.gridIndex + 1));
        }
        const QString caption = MessageToQt(row.caption);
        // Read before the caption is placed, to tell below whether its width changed.
        const int width = w.caption->width();
        w.caption->setText(caption);
        NameAfterCaption(w.caption, w.list);
        PlaceInTwips(w.caption,
                     layout_.Place({row.captionLeft, row.captionTop, layout::kGridCaptionWidth,
                                    layout::kGridCaptionHeight}));
        PlaceInTwips(
            w.list,
            layout_.Place({row.listLeft, row.listTop, layout::kGridListWidth, layout::kGridListHeight}));
        // Where it runs wider than the room the layout made, shown smaller
        // (a caption that stays as it was keeps its size).
        if (w.fitted != caption || w.caption->width() != width) {
            FitCaption(w.caption, captionFont_);
            w.fitted = caption;
        }
        w.caption->show();
        w.list->show();
    }
}

void GridWidgets::ShowSelections(const std::vector<GridRow>& rows)
{
    // The bounds test skips a pair whose row the grid no longer has. Setting the index in code
    // does not emit activated, so chosen_ is not run.
    for (RowWidgets& w : rows_)
        if (w.gridIndex < rows.size() && w.list->currentIndex() != rows[w.gridIndex].selection)
            w.list->setCurrentIndex(rows[w.gridIndex].selection);
}

}  // namespace sh3::tubeload
