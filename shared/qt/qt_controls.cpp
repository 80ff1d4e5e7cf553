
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
    DefaultButtonFilter(QWidget* window, QPushButton* button) : QObject(window), button_(button) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused ? focused : button_.data();
        if (target && target->isEnabled() && target->isVisible())
            target->click();
        return true;
    }

private:
    QPointer<QPushButton> button_;
};

}  // namespace

QString CaptionName(const QString& caption)
{
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void NameAfterCaption(QLabel* caption, QWidget* box)
{
    caption->setBuddy(box);
    box->setAccessibleName(CaptionName(caption->text()));
}

void MakeDefaultButton(QWidget* window, QPushButton* button)
{
    button->setDefault(true);
    window->installEventFilter(new DefaultButtonFilter(window, button));
}

namespace {

class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    explicit ChoiceBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) { }

    QString text(QAccessible::Text kind) const override
    {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (kind == QAccessible::Value)
            return box->currentText();
        if (kind == QAccessible::Name)
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            static_cast<QComboBox*>(widget())->showPopup();
    }
};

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
    static const bool installed = [] {
        QAccessible::installFactory(NamedChoiceBoxes);
        return true;
    }();
    (void)installed;
}

const QPalette& SharedPalette(const QPalette& colours)
{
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
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace sh3
