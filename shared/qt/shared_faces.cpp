/*
 * Looks palettes up by value and paints combo boxes with the one found.
 */
#include "shared/qt/shared_faces.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <memory>
#include <vector>

namespace sh3 {

const QPalette& SharedPalette(const QPalette& colours)
{
    // Held by pointer, so that references handed out earlier stay valid when the vector grows.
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
    // This copy shares its data with the kept palette until one of them is changed.
    option.palette = SharedPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        // Setting a brush detaches the option's copy, so the shared palette keeps its own colours
        // for other boxes.
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace sh3
