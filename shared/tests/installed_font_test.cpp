// The windows' font sets its text letter by letter, as Windows sets the same
// captions: a pair of letters takes exactly the room of the two letters
// apart, where shaping would kern it or join it into a ligature.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <string>

#include "shared/core/window/window_font.h"
#include "shared/qt/qt_painting.h"

namespace sh3 {
namespace {

// Text is placed in 64ths of a pixel.
constexpr double kStep = 1.0 / 64;

// Pairs most fonts kern, and letters many join into one glyph.
const QStringList& Pairs()
{
    static const QStringList pairs = {QStringLiteral("To"), QStringLiteral("AV"), QStringLiteral("Wa"),
                                      QStringLiteral("Ty"), QStringLiteral("fi"), QStringLiteral("ffi")};
    return pairs;
}

double LetterByLetter(const QFontMetricsF& metrics, const QString& text)
{
    double width = 0;
    for (const QChar letter : text)
        width += metrics.horizontalAdvance(letter);
    return width;
}

TEST(InstalledFont, SetsEachPairInTheRoomOfItsLettersApart)
{
    for (const double points : {8.0, 7.75}) {
        const QFont font = InstalledFont(kWindowFontFamilies, points);
        const QFontMetricsF metrics(font);
        QFont shaped = font;
        shaped.setStyleStrategy(QFont::PreferDefault);
        const QFontMetricsF shapedMetrics(shaped);
        bool shapingWouldMoveOne = false;
        for (const QString& pair : Pairs()) {
            SCOPED_TRACE(pair.toStdString() + " at " + QString::number(points).toStdString() + " pt");
            EXPECT_NEAR(metrics.horizontalAdvance(pair), LetterByLetter(metrics, pair), kStep);
            const double kerned = shapedMetrics.horizontalAdvance(pair) - LetterByLetter(shapedMetrics, pair);
            if (std::abs(kerned) > kStep)
                shapingWouldMoveOne = true;
        }
        if (!shapingWouldMoveOne)
            GTEST_SKIP() << "this system's font (" << QFontInfo(font).family().toStdString()
                         << ") kerns none of the pairs";
    }
}

}  // namespace
}  // namespace sh3
