#include "shared/qt/installed_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace sh3 {

QFont InstalledFont(std::span<const std::string_view> families, double points)
{
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const std::string_view family : families) {
        const QString name = QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
        if (installed.contains(name, Qt::CaseInsensitive)) {
            font.setFamily(name);
            break;
        }
    }
    font.setPointSizeF(points);
    // Letter by letter, as Windows sets the same captions: no kerning pairs
    // or ligatures for the scripts that do not need them. This also keeps
    // the font's shaping tables out of the window's start, where they would
    // be loaded and run for each caption measured or drawn.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace sh3
