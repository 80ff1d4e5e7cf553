
/*
 * Gives Qt windows a button that answers Enter, captions that name their boxes, drop-down boxes a
 * screen reader can read, and palettes shared between boxes. The accessible side starts with a
 * factory handed to Qt once: for a QComboBox it makes a box object, which makes its list object
 * when first asked for its child, which in turn makes an entry object for a row when asked for it.
 * List and entries are registered with Qt by hand and kept by id, and the destructor of the one
 * above deletes them. The texts are read from the box at each request, so nothing has to be kept
 * in step with it.
 */
#include "shared/qt/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <memory>
#include <vector>

namespace sh3 {

namespace {

// Sees the Enter keys that no control of the window has taken.
class DefaultButtonFilter : public QObject {
public:
    // The window is the parent, so the filter lives as long as the window it watches.
    DefaultButtonFilter(QWidget* window, QPushButton* button) : QObject(window), button_(button) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad arrives with KeypadModifier set, so that bit is masked out
        // before the test; with Shift, Ctrl or Alt held the key goes on as usual.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        // A push button that has the focus comes before the default one: with the focus on
        // "Cancel", Enter presses "Cancel".
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused ? focused : button_.data();
        if (target && target->isEnabled() && target->isVisible())
            target->click();
        // The key is taken even when there was nothing to press, so the window's own handling of
        // Enter does not run as well.
        return true;
    }

private:
    // Becomes null when the button is deleted before the window; Enter then presses only a focused
    // button.
    QPointer<QPushButton> button_;
};

}  // namespace

// The marks of a caption are taken off in an order that matters: spaces go before the colon is
// looked for, and again after it. " &Type : " becomes " Type : ", "Type :", "Type " and at last
// "Type". Only one colon is removed.
QString CaptionName(const QString& caption)
{
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

// The buddy lets the caption's shortcut letter move the focus to the box. The name is a copy of
// the caption as it is now; a caption changed later needs another call.
void NameAfterCaption(QLabel* caption, QWidget* box)
{
    caption->setBuddy(box);
    box->setAccessibleName(CaptionName(caption->text()));
}

void MakeDefaultButton(QWidget* window, QPushButton* button)
{
    // By itself this works only in dialogs; the filter makes Enter work in other windows too.
    button->setDefault(true);
    window->installEventFilter(new DefaultButtonFilter(window, button));
}

namespace {

// One entry of a drop-down box, as its list would show it; chosen when it
// is the box's entry.
class EntryAccessible : public QAccessibleInterface {
public:
    EntryAccessible(QComboBox* box, QAccessibleInterface* list, int row) : box_(box), list_(list), row_(row)
    {
    }

    // Entries can be removed from the box while a reader still holds this object; a row past the
    // end then counts as invalid and has no text.
    bool isValid() const override { return !box_.isNull() && row_ < box_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? box_->itemText(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.invisible = true;  // the list is closed
        state.selected = isValid() && box_->currentIndex() == row_;
        return state;
    }

private:
    QPointer<QComboBox> box_;
    // Not owned. The list deletes its entries in its destructor, so this pointer does not outlive
    // it.
    QAccessibleInterface* list_;
    int row_;
};

// A drop-down box's list of entries, read from the box's entries without
// building the list the box opens (most boxes are never opened).
class EntryListAccessible : public QAccessibleInterface {
public:
    EntryListAccessible(QComboBox* box, QAccessibleInterface* parent) : box_(box), parent_(parent) { }
    ~EntryListAccessible() override
    {
        // An id of 0 marks a row that was never asked for.
        for (QAccessible::Id id : entries_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return !box_.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    int childCount() const override { return box_ ? box_->count() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Rows may be asked for in any order: if row 7 comes first, the vector grows to eight ids,
        // with rows 0 to 6 left at 0.
        if (entries_.size() <= static_cast<std::size_t>(index))
            entries_.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = entries_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new EntryAccessible(box_, const_cast<EntryListAccessible*>(this), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* entry) const override
    {
        // Only rows already handed out can match; no entry object is made for the search.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i] != 0 && QAccessible::accessibleInterface(entries_[i]) == entry)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    QPointer<QComboBox> box_;
    QAccessibleInterface* parent_;
    // Ids by row, filled by the const child(), hence mutable. An id belongs to the row and not to
    // its text, so it stays right when the entries change.
    mutable std::vector<QAccessible::Id> entries_;
};

// A drop-down box named by its accessible name, its chosen entry given as
// its value, as its (read-only) text and as the chosen child of its list
// of entries: a screen reader on Linux reads the entry through the text
// or the list, on Windows through the value.
class ChoiceBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ChoiceBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        // A new entry is announced as a change of the box's text (the box
        // itself announces a change of its value).
        QObject::connect(box, &QComboBox::currentTextChanged, box,
                         [box, shown = box->currentText()](const QString& entry) mutable {
                             QAccessibleTextUpdateEvent event(box, 0, shown, entry);
                             shown = entry;
                             QAccessible::updateAccessibility(&event);
                         });
    }
    ~ChoiceBoxAccessible() override
    {
        // Deleting the list also deletes the entries it made.
        if (list_ != 0)
            QAccessible::deleteAccessibleInterface(list_);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is the second base, so its address differs from
        // that of the object, and a void pointer cannot be adjusted later.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Box()->currentText();
        // A box without an accessible name keeps its chosen entry as its name.
        if (kind == QAccessible::Name)
            return Box()->accessibleName().isEmpty() ? Box()->currentText() : Box()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    // The one child is the list, counted even before it is made.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0)
            return nullptr;
        if (list_ == 0)
            list_ = QAccessible::registerAccessibleInterface(
                new EntryListAccessible(Box(), const_cast<ChoiceBoxAccessible*>(this)));
        return QAccessible::accessibleInterface(list_);
    }
    int indexOfChild(const QAccessibleInterface* entry) const override
    {
        return list_ != 0 && QAccessible::accessibleInterface(list_) == entry ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            Box()->showPopup();
    }

    // The chosen entry as read-only text.
    QString text(int start, int end) const override { return Box()->currentText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    // The whole text is one run without attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    mutable QAccessible::Id list_ = 0;
};

// Qt asks with the object's own class name and then with those of its base classes, so a class
// derived from QComboBox gets here too. Null leaves the choice to Qt.
QAccessibleInterface* NamedChoiceBoxes(const QString& className, QObject* object)
{
    if (className != QLatin1String("QComboBox") || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new ChoiceBoxAccessible(box) : nullptr;
}

}  // namespace

void AnnounceChoiceBoxesByName()
{
    // The initialiser of a local static runs at the first call only. Qt keeps an accessible object
    // once made, so a box already asked about before this call keeps its old one.
    static const bool installed = [] {
        QAccessible::installFactory(NamedChoiceBoxes);
        return true;
    }();
    (void)installed;
}

// Equal palettes get the same object, whose copies share its data and cache key; palettes built
// separately would each have their own. Nothing is ever removed, so the reference stays good, and
// the search is linear, meant for a few different palettes.
const QPalette& SharedPalette(const QPalette& colours)
{
    // Held by pointer so that a growing vector does not move the palettes already handed out.
    static std::vector<std::unique_ptr<QPalette>> shared;
    for (const auto& palette : shared)
        if (*palette == colours)
            return *palette;
    shared.push_back(std::make_unique<QPalette>(colours));
    return *shared.back();
}

// As QComboBox::paintEvent, with the shared palette object.
void SharedFaceBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = SharedPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        // Changes the option's own copy, which parts from the shared palette here; the frame is
        // already drawn with the shared one.
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace sh3
