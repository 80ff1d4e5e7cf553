/*
 * Gives combo boxes an accessibility object that keeps the list's name apart from its chosen
 * entry. Once AnnounceChoiceBoxesByName has registered the factory, Qt calls it when it needs the
 * accessible object of a widget, and that object reads its answers from the live box.
 */
#include "shared/qt/choice_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace sh3 {
namespace {

class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    explicit ChoiceBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) { }

    QString text(QAccessible::Text kind) const override
    {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (kind == QAccessible::Value)
            return box->currentText();
        // A box without an accessible name falls back to its chosen entry, so its name and value
        // are then the same text.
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
    // A null result lets Qt go on to its other factories. Qt also asks with the names of base
    // classes, so a subclass of QComboBox can arrive here too.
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

}  // namespace sh3
