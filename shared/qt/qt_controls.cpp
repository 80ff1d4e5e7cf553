#include "shared/qt/qt_controls.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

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

}  // namespace sh3
