#include "shared/qt/qt_window_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "shared/core/window/window_font.h"
#include "shared/qt/qt_controls.h"
#include "shared/qt/remembered_fitting_points.h"
#include "shared/qt/text_edge.h"

namespace sh3 {

namespace {

QStringList ToQtList(const std::vector<std::string>& entries)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        list << ToQt(entry);
    return list;
}

// The font `control` shows its text in. A control without a font of its
// own shows in its window's, which it takes only once it is shown.
QFont ShownFont(const QWidget* control)
{
    return control->testAttribute(Qt::WA_SetFont) || control->parentWidget() == nullptr
        ? control->font()
        : control->parentWidget()->font();
}

// A caption's or a button's text as the layout takes it, at its place as
// drawn (where the control lies now); false for a control without text.
// A caption's text keeps within the frame that holds it (`frames`).
bool MeasureControl(const QWidget* control, const ControlRow& row, const std::vector<TwipsBounds>& frames,
                    MeasuredText& measured)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const TwipsBounds within =
            row.kind == ControlKind::GroupFrame ? row.bounds : WithinFrame(row.bounds, frames);
        measured = MeasureText(ShownFont(label), label->text(), row.bounds,
                               label->width() - label->contentsRect().width(), row.room,
                               within == row.bounds ? TwipsBounds{} : within);
        return true;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        // Inside the button's frame and the margin its style keeps. A
        // button is never shown smaller: it takes room at its own size.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        measured = MeasureText(ShownFont(button), text, row.bounds,
                               button->width() - button->contentsRect().width() + 4, row.room);
        measured.readableWidth = measured.ownWidth;
        return true;
    }
    return false;
}

// A caption whose text keeps to part of its place: margins of that width
// at its sides, in pixels, so that it draws (and fits) in that part alone.
void KeepTextWithin(QLabel* label, const TwipsBounds& place, const TwipsBounds& space)
{
    const int left = TwipsToPixels(space.left) - TwipsToPixels(place.left);
    const int right = TwipsToPixels(place.left + place.width) - TwipsToPixels(space.left + space.width);
    label->setContentsMargins(std::max(left, 0), 0, std::max(right, 0), 0);
}

}  // namespace

void SetCaption(QWidget* control, std::string_view caption)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(CaptionToQt(caption));
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(CaptionToQt(caption));
}

MeasuredText MeasureText(const QFont& font, const QString& text, const TwipsBounds& bounds, int marginPixels,
                         const TwipsBounds& room, const TwipsBounds& textBounds)
{
    const auto width = [&](const QFont& shown) {
        return PixelsToTwips(QFontMetrics(shown).horizontalAdvance(text) + marginPixels);
    };
    MeasuredText measured{bounds, room, width(font), 0, textBounds};
    // Only a text that does not fit its place at its own size is measured
    // smaller: for every other, the readable size decides nothing.
    measured.readableWidth = measured.ownWidth;
    const int space = textBounds.width > 0 ? textBounds.width : bounds.width;
    if (measured.ownWidth > space && font.pointSizeF() > kReadableCaptionPoints) {
        QFont readable = font;
        readable.setPointSizeF(kReadableCaptionPoints);
        measured.readableWidth = width(readable);
    }
    return measured;
}

void FitCaption(QLabel* label, const QFont& font)
{
    const QString text = label->text();
    const int width = label->contentsRect().width();
    // A caption that shows in its window's font keeps it where it fits.
    const auto show = [label](const QFont& shown, bool smaller) {
        if (label->testAttribute(Qt::WA_SetFont) ? label->font() != shown : smaller)
            label->setFont(shown);
    };
    // Most captions fit as they are.
    if (QFontMetrics(font).horizontalAdvance(text) <= width) {
        show(font, false);
        return;
    }
    QFont shown = font;
    shown.setPointSizeF(RememberedFittingPoints(font, width, text, [&](double size) {
        QFont sized = font;
        sized.setPointSizeF(size);
        return QFontMetrics(sized).horizontalAdvance(text);
    }));
    show(shown, true);
}

void QtWindowTable::Build(QWidget* window, const std::vector<ControlRow>& rows,
                          std::unique_ptr<QtControlMaker> maker, const std::vector<MeasuredText>& otherTexts)
{
    rows_ = rows;
    maker_ = std::move(maker);
    controls_.clear();
    std::vector<TwipsBounds> frames;
    for (const ControlRow& row : rows_)
        if (row.shown && row.kind == ControlKind::GroupFrame)
            frames.push_back(row.bounds);
    // Every control made at its place as drawn; every text it shows measured.
    std::vector<MeasuredText> texts;
    std::vector<int> measuredText(rows_.size(), -1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ControlRow& row = rows_[i];
        QWidget* control = maker_->Make(row, window);
        control->setObjectName(ToQt(row.name));
        if (!row.caption.empty())
            SetCaption(control, row.caption);
        PlaceInTwips(control, row.bounds);
        MeasuredText measured;
        if (row.shown && !row.caption.empty() && MeasureControl(control, row, frames, measured)) {
            measuredText[i] = static_cast<int>(texts.size());
            texts.push_back(measured);
        }
        controls_.push_back(control);
    }
    texts.insert(texts.end(), otherTexts.begin(), otherTexts.end());
    // Where every text fits, every control stays where it was drawn.
    layout_ = WidenedLayout(texts);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ControlRow& row = rows_[i];
        QWidget* control = controls_[i];
        if (row.kind == ControlKind::Picture) {
            PlaceInTwips(control, layout_.PlacePicture(row.bounds));
        } else if (measuredText[i] >= 0) {
            const MeasuredText& text = texts[static_cast<std::size_t>(measuredText[i])];
            const TwipsBounds place = layout_.Place(TextPlace(text));
            const TwipsBounds space = layout_.Place(TextSpace(text));
            PlaceInTwips(control, place);
            auto* label = qobject_cast<QLabel*>(control);
            if (label && space != place)
                KeepTextWithin(label, place, space);
            // What still runs wider than its place is shown smaller, down
            // to the readable size: the layout made room for the rest.
            if (label && text.ownWidth > space.width)
                FitCaption(label, ShownFont(label));
        } else if (layout_.Extra() > 0) {
            PlaceInTwips(control, layout_.Place(row.bounds));
        }
        maker_->Placed(row, control);
        if (!row.shown)
            control->hide();
    }
    shownEntries_.assign(rows_.size(), {});
    // Each caption labels the control beside it (a screen reader on Linux
    // reads the caption through this relation too).
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].labels.empty())
            if (auto* label = qobject_cast<QLabel*>(controls_[i]))
                if (QWidget* named = Find(rows_[i].labels))
                    label->setBuddy(named);
    // What a screen reader calls each control, and the Tab key's order.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].accessibleName.empty())
            controls_[i]->setAccessibleName(MessageToQt(rows_[i].accessibleName));
    QWidget* previous = nullptr;
    for (const NamedControl& stop : TabOrder(rows_)) {
        QWidget* control = Find(stop.control);
        if (control == nullptr)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QWidget* QtWindowTable::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name)
            return controls_[i];
    return nullptr;
}

void QtWindowTable::ShowBox(std::size_t row, const ChoiceBoxState& state)
{
    auto* combo = qobject_cast<QComboBox*>(controls_[row]);
    if (combo == nullptr)
        return;
    // The entries only where they changed (a box still empty before the
    // files are read stays so).
    if (state.entries != shownEntries_[row]) {
        combo->clear();
        // All the entries at once: the box takes them in one insertion.
        combo->addItems(ToQtList(state.entries));
        shownEntries_[row] = state.entries;
        maker_->EntriesShown(combo);
    }
    // Adding the first entry chooses it; a box may show no entry at all.
    if (combo->currentIndex() != state.chosen)
        combo->setCurrentIndex(state.chosen);
}

void QtWindowTable::ShowText(std::size_t row, const std::string& text)
{
    const QString shown = ToQt(text);
    if (auto* label = qobject_cast<QLabel*>(controls_[row])) {
        if (label->text() != shown)
            label->setText(shown);
    } else if (auto* box = qobject_cast<QLineEdit*>(controls_[row])) {
        if (box->text() != shown)
            box->setText(shown);
    }
}

void QtWindowTable::ShowList(std::size_t row, const MultiListState& state)
{
    auto* list = qobject_cast<QListWidget*>(controls_[row]);
    if (list == nullptr || (state.entries.empty() && list->count() == 0))
        return;
    list->clear();
    list->addItems(ToQtList(state.entries));
    for (std::size_t i = 0; i < state.entries.size() && i < state.selected.size(); ++i)
        if (state.selected[i])
            list->item(static_cast<int>(i))->setSelected(true);
    // The Tab key's cursor starts on the first entry, set now rather than
    // as the list takes the focus: set then, the entry would be announced
    // to a screen reader before the list's own name.
    if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void QtWindowTable::TakeBox(std::size_t row, ChoiceBoxState& state) const
{
    if (const auto* combo = qobject_cast<const QComboBox*>(controls_[row]))
        state.Choose(combo->currentIndex());
}

void QtWindowTable::TakeList(std::size_t row, MultiListState& state) const
{
    const auto* list = qobject_cast<const QListWidget*>(controls_[row]);
    if (list == nullptr)
        return;
    for (int i = 0; i < list->count() && i < static_cast<int>(state.selected.size()); ++i)
        state.selected[static_cast<std::size_t>(i)] = list->item(i)->isSelected();
}

}  // namespace sh3
