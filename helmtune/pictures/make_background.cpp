// Paints the settings window's background, a dark sea chart, and the
// program's icon, a ship's wheel, and saves them into the given folder:
// background.jpg (640 x 559), helmtune-64.png and helmtune-256.png.
// Run by hand when the pictures are to change; the results are kept in the
// source tree.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <cstdio>

namespace {

constexpr int kChartWidth = 640;
constexpr int kChartHeight = 559;

// A closed, wavy outline around `centre`: a circle whose radius wanders by
// the sum of a few sine waves.
QPainterPath WavyOutline(QPointF centre, double radiusX, double radiusY, double wobble, int seed)
{
    QPainterPath path;
    constexpr int kSteps = 180;
    for (int i = 0; i <= kSteps; ++i) {
        // Step 180 falls on step 0 again, with one point every 2 degrees. The factors 3, 7 and 13
        // are whole numbers, so the waves also meet themselves there and the outline closes
        // without a jump.
        const double a = 2 * M_PI * i / kSteps;
        // The weights 0.5, 0.3 and 0.2 add up to 1, so the factor stays between 1 - wobble and 1 +
        // wobble: a radius of 330 with 0.08 stays between 303.6 and 356.4. The seed shifts the
        // waves and so picks the shape.
        const double r = 1 +
            wobble *
                (0.5 * std::sin(3 * a + seed) + 0.3 * std::sin(7 * a + 2 * seed) +
                 0.2 * std::sin(13 * a + 3 * seed));
        const QPointF p(centre.x() + radiusX * r * std::cos(a), centre.y() + radiusY * r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void PaintWater(QPainter& p)
{
    QLinearGradient sea(0, 0, kChartWidth, kChartHeight);
    sea.setColorAt(0, QColor(0x07, 0x16, 0x26));
    sea.setColorAt(0.6, QColor(0x0A, 0x1F, 0x33));
    sea.setColorAt(1, QColor(0x0D, 0x27, 0x3D));
    p.fillRect(0, 0, kChartWidth, kChartHeight, sea);

    // A faint grain, as of old chart paper.
    QRandomGenerator random(1943);
    // The fixed seed gives the same grain on every run; drawing x, y and strength in another order
    // would change it. bounded(6, 22) ends at 21.
    for (int i = 0; i < 9000; ++i) {
        const int x = random.bounded(kChartWidth);
        const int y = random.bounded(kChartHeight);
        p.setPen(QColor(140, 170, 200, random.bounded(6, 22)));
        p.drawPoint(x, y);
    }
}

void PaintLand(QPainter& p)
{
    // A coast along the right and bottom edges, and two islands, with depth
    // lines following them out to sea.
    const QPainterPath coast = WavyOutline(QPointF(700, 600), 330, 260, 0.08, 4);
    const QPainterPath island1 = WavyOutline(QPointF(120, 470), 60, 34, 0.18, 9);
    const QPainterPath island2 = WavyOutline(QPointF(470, 120), 34, 22, 0.2, 2);

    p.setBrush(Qt::NoBrush);
    // From the outermost line inwards: the opacity rises from 20 at ring 5 to 44 at ring 1, and
    // the even rings are dashed.
    for (int ring = 5; ring >= 1; --ring) {
        p.setPen(
            QPen(QColor(110, 160, 190, 20 + 6 * (5 - ring)), 1, ring % 2 ? Qt::SolidLine : Qt::DashLine));
        // The fixed 8 * ring keeps the lines apart around small islands too: a radius of 34 grows
        // to 47.44 at ring 1 and 101.2 at ring 5.
        const double grow = 1 + 0.16 * ring;
        // The same centres, radii, wobbles and seeds as the shapes above: an equal seed gives
        // equal waves, so the lines bend with the shore. Change both places together.
        for (const auto& [centre, rx, ry, wobble, seed] :
             {std::tuple{QPointF(700, 600), 330.0, 260.0, 0.08, 4},
              std::tuple{QPointF(120, 470), 60.0, 34.0, 0.18, 9},
              std::tuple{QPointF(470, 120), 34.0, 22.0, 0.2, 2}})
            p.drawPath(WavyOutline(centre, rx * grow + 8 * ring, ry * grow + 8 * ring, wobble, seed));
    }

    QLinearGradient landShade(0, 0, kChartWidth, kChartHeight);
    landShade.setColorAt(0, QColor(0x24, 0x30, 0x22));
    landShade.setColorAt(1, QColor(0x1A, 0x24, 0x19));
    p.setBrush(landShade);
    p.setPen(QPen(QColor(150, 160, 120, 150), 1.2));
    // Filled after the depth lines, so that the land covers any of them that cross it.
    p.drawPath(coast);
    p.drawPath(island1);
    p.drawPath(island2);
}

void PaintGrid(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    constexpr int kSpacing = 80;
    for (int x = kSpacing / 2; x < kChartWidth; x += kSpacing) {
        p.setPen(QPen(QColor(150, 185, 210, 38), 1));
        p.drawLine(x, 0, x, kChartHeight);
        p.setPen(QColor(150, 185, 210, 70));
        // Whole-number division counts the lines: x = 40 gives 30, x = 120 gives 28, and the last
        // line, x = 600, gives 16.
        p.drawText(x + 3, kChartHeight - 4, QStringLiteral("%1\u00B0W").arg(30 - x / kSpacing * 2));
    }
    for (int y = kSpacing / 2; y < kChartHeight; y += kSpacing) {
        p.setPen(QPen(QColor(150, 185, 210, 38), 1));
        p.drawLine(0, y, kChartWidth, y);
        p.setPen(QColor(150, 185, 210, 70));
        p.drawText(kChartWidth - 34, y - 3, QStringLiteral("%1\u00B0N").arg(60 - y / kSpacing * 2));
    }
}

void PaintSoundings(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(160, 190, 210, 55));
    QRandomGenerator random(1939);
    for (int i = 0; i < 140; ++i) {
        const int x = random.bounded(kChartWidth - 20);
        // y is the baseline of the text, so starting at 10 leaves room above it for the 8-pixel
        // digits at the top edge.
        const int y = random.bounded(10, kChartHeight);
        p.drawText(x, y, QString::number(random.bounded(12, 480)));
    }
}

void PaintCompassRose(QPainter& p, QPointF centre, double radius)
{
    // Chart draws two roses; without save and restore the second translate would add to the first,
    // and the pen, brush and font would carry over.
    p.save();
    p.translate(centre);
    // Rhumb lines out across the chart.
    p.setPen(QPen(QColor(170, 150, 110, 28), 1));
    // Sixteen rays, 22.5 degrees apart. 900 is longer than the chart's diagonal of about 850, so
    // they reach the edges from a centre anywhere on it.
    for (int i = 0; i < 16; ++i) {
        const double a = M_PI / 8 * i;
        p.drawLine(QPointF(0, 0), QPointF(900 * std::cos(a), 900 * std::sin(a)));
    }
    p.setPen(QPen(QColor(190, 170, 120, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.drawEllipse(QPointF(0, 0), radius * 0.8, radius * 0.8);
    for (int i = 0; i < 8; ++i) {
        // y grows downwards, so the quarter turn back makes point 0 look up, to the N. Even points
        // are the long ones: at radius 60 they measure 57, the odd ones 33.
        const double a = M_PI / 4 * i - M_PI / 2;
        const double length = i % 2 ? radius * 0.55 : radius * 0.95;
        const double side = radius * 0.12;
        QPainterPath point;
        point.moveTo(length * std::cos(a), length * std::sin(a));
        point.lineTo(side * std::cos(a + M_PI / 2), side * std::sin(a + M_PI / 2));
        point.lineTo(0, 0);
        point.closeSubpath();
        QPainterPath shadow;
        shadow.moveTo(length * std::cos(a), length * std::sin(a));
        shadow.lineTo(side * std::cos(a - M_PI / 2), side * std::sin(a - M_PI / 2));
        shadow.lineTo(0, 0);
        shadow.closeSubpath();
        p.fillPath(point, QColor(200, 180, 130, 120));
        p.fillPath(shadow, QColor(90, 80, 60, 120));
    }
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(int(radius * 0.35));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(210, 190, 140, 150));
    p.drawText(QRectF(-radius, -radius * 1.45, 2 * radius, radius * 0.45), Qt::AlignCenter,
               QStringLiteral("N"));
    p.restore();
}

void PaintVignette(QPainter& p)
{
    // Past 520 pixels the shade keeps its last colour, as in the lower right corner, about 558
    // from the centre.
    QRadialGradient shade(QPointF(260, 150), 520);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(0, 0, kChartWidth, kChartHeight, shade);
}

QImage Chart()
{
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The new image holds undefined pixels, so the water, which fills it whole, comes first. The
    // vignette comes last to darken the other layers too.
    PaintWater(p);
    PaintLand(p);
    PaintGrid(p);
    PaintSoundings(p);
    // In the open strip between the lower groups and the buttons.
    PaintCompassRose(p, QPointF(262, 258), 24);
    PaintCompassRose(p, QPointF(560, 380), 60);
    PaintVignette(p);
    return image;
}

// A ship's wheel on a round dark-blue plate.
QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The measures below are given for a 64-pixel icon and scaled by s, which is 4 at 256: the
    // plate's radius of 31 becomes 124.
    const double s = size / 64.0;
    p.translate(size / 2.0, size / 2.0);

    QRadialGradient plate(QPointF(-8 * s, -10 * s), 40 * s);
    plate.setColorAt(0, QColor(0x2A, 0x5A, 0x86));
    plate.setColorAt(1, QColor(0x0A, 0x1F, 0x33));
    p.setPen(QPen(QColor(0x05, 0x10, 0x1C), 1.5 * s));
    p.setBrush(plate);
    p.drawEllipse(QPointF(0, 0), 31 * s, 31 * s);

    const QColor brass(0xD9, 0xB2, 0x5F);
    const QColor brassDark(0x8A, 0x68, 0x2A);
    // Spokes with handles beyond the rim.
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 4 * i + M_PI / 8;
        const QPointF dir(std::cos(a), std::sin(a));
        // The thinner brass stroke over the dark one leaves a dark edge of (4.2 - 2.6) / 2 = 0.8
        // units on both sides; the rim is made the same way.
        p.setPen(QPen(brassDark, 4.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(dir * 5 * s, dir * 27 * s);
        p.setPen(QPen(brass, 2.6 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(dir * 5 * s, dir * 27 * s);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(brassDark, 5.5 * s));
    p.drawEllipse(QPointF(0, 0), 18 * s, 18 * s);
    p.setPen(QPen(brass, 3.5 * s));
    p.drawEllipse(QPointF(0, 0), 18 * s, 18 * s);
    p.setPen(QPen(brassDark, 1.2 * s));
    p.setBrush(brass);
    p.drawEllipse(QPointF(0, 0), 6 * s, 6 * s);
    p.setBrush(brassDark);
    p.drawEllipse(QPointF(0, 0), 2.2 * s, 2.2 * s);
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a QGuiApplication, even when it goes into an image.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = Chart().save(folder + QStringLiteral("background.jpg"), "JPG", 88);
    // The save stands before && so that a failed picture does not keep the next one from being
    // tried.
    ok = Icon(64).save(folder + QStringLiteral("helmtune-64.png")) && ok;
    ok = Icon(256).save(folder + QStringLiteral("helmtune-256.png")) && ok;
    if (!ok) {
        std::fprintf(stderr, "could not save the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
