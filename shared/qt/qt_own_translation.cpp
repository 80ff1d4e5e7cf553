#include "shared/qt/qt_own_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

#include "shared/core/language/message_catalogue.h"

namespace sh3 {

bool UseQtOwnTranslation(std::string_view language)
{
    static std::unique_ptr<QTranslator> inUse;
    if (inUse) {
        QCoreApplication::removeTranslator(inUse.get());
        inUse.reset();
    }
    // The pseudo-language has no translation of Qt's own.
    if (language.empty() || language == kPseudoLanguage)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase_<code>.qm where this Qt's translations lie: the system's, or
    // the bundle's "translations" folder beside the program (qt.conf).
    const QString name = QStringLiteral("qtbase_") + QString::fromUtf8(language.data(), language.size());
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    inUse = std::move(translator);
    return true;
}

}  // namespace sh3
