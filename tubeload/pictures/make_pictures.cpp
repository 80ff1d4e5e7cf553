// Draws Tubeload's pictures: four submarine side views (sub0.png to
// sub3.png, 256 x 32 pixels, 256-colour palette with index 0 transparent),
// smallest boat first, and the program icon at 64 and 256 pixels.
// Usage: make_tubeload_pictures <output folder>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Index 0 is the transparent background; then a 6x6x6 colour cube and a
// grey ramp fill the other 255 entries.
QList<QRgb> Palette()
{
    QList<QRgb> colours;
    colours << qRgba(0, 0, 0, 0);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    while (colours.size() < 256) {
        const int grey = 8 + (colours.size() - 217) * 6;
        colours << qRgb(grey, grey, grey);
    }
    return colours;
}

QImage ToIndexed(const QImage& drawn)
{
    const QList<QRgb> colours = Palette();
    QImage out(drawn.size(), QImage::Format_Indexed8);
    out.setColorTable(colours);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb c = drawn.pixel(x, y);
            int best = 0;
            if (qAlpha(c) >= 128) {
                int bestDistance = 1 << 30;
                for (int i = 1; i < colours.size(); ++i) {
                    const int dr = qRed(c) - qRed(colours[i]);
                    const int dg = qGreen(c) - qGreen(colours[i]);
                    const int db = qBlue(c) - qBlue(colours[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
            }
            out.setPixel(x, y, best);
        }
    }
    return out;
}

struct Boat {
    int length;     // hull length in pixels
    int height;     // hull height
    int towerLeft;  // conning tower position from the bow end
    int towerWidth;
    bool deckGun;
    bool saddleTanks;
};

QImage DrawBoat(const Boat& boat)
{
    QImage img(256, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int left = (256 - boat.length) / 2;
    const int waterline = 24;
    const int top = waterline - boat.height / 2;
    const QColor hull(96, 102, 108);
    const QColor dark(40, 44, 48);
    const QColor deck(150, 150, 140);

    // Hull: a long body, pointed at the bow (right), rounded at the stern.
    QPainterPath body;
    body.moveTo(left + 4, top + boat.height / 2);
    body.quadTo(left, top, left + 14, top);
    body.lineTo(left + boat.length - 18, top);
    body.quadTo(left + boat.length, top + 2, left + boat.length, top + boat.height / 2);
    body.quadTo(left + boat.length - 10, top + boat.height, left + boat.length - 30, top + boat.height);
    body.lineTo(left + 18, top + boat.height);
    body.quadTo(left + 6, top + boat.height, left + 4, top + boat.height / 2);
    p.setPen(dark);
    p.setBrush(hull);
    p.drawPath(body);
    // Red lower hull below the waterline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(153, 51, 51));
    p.drawRect(left + 16, top + boat.height - 2, boat.length - 48, 2);
    if (boat.saddleTanks) {
        p.setBrush(QColor(80, 86, 92));
        p.drawRoundedRect(left + boat.length / 4, top + boat.height / 2, boat.length / 2, boat.height / 2, 2,
                          2);
    }

    // Deck line and conning tower.
    p.setPen(deck);
    p.drawLine(left + 16, top, left + boat.length - 20, top);
    const int towerX = left + boat.towerLeft;
    p.setPen(dark);
    p.setBrush(hull);
    p.drawRect(towerX, top - 9, boat.towerWidth, 9);
    p.drawRect(towerX + 3, top - 12, boat.towerWidth - 8, 3);
    // Periscopes.
    p.drawLine(towerX + boat.towerWidth / 2, top - 12, towerX + boat.towerWidth / 2, top - 19);
    p.drawLine(towerX + boat.towerWidth / 2 + 3, top - 12, towerX + boat.towerWidth / 2 + 3, top - 16);
    if (boat.deckGun) {
        const int gunX = towerX + boat.towerWidth + 10;
        p.drawRect(gunX, top - 3, 4, 3);
        p.drawLine(gunX + 2, top - 3, gunX + 12, top - 5);
    }
    // Rails along the deck.
    p.setPen(QColor(200, 200, 200));
    p.drawLine(towerX - 18, top - 3, towerX, top - 3);
    p.end();
    return ToIndexed(img);
}

QImage DrawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(141, 154, 156));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // Three torpedoes side by side, grey bodies with dark heads.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 14 + i * 14;
        p.setBrush(QColor(60, 64, 70));
        p.drawRoundedRect(QRectF(10, y, 42, 8), 4, 4);
        p.setBrush(QColor(200, 170, 60));
        p.drawEllipse(QRectF(44, y, 10, 8));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(6, y + 1, 4, 6));
    }
    p.end();
    return img;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tubeload_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const Boat boats[4] = {
        {150, 9, 80, 16, false, false},    // small coastal boat
        {200, 11, 100, 18, true, true},    // medium ocean boat
        {236, 12, 118, 20, true, true},    // long-range boat
        {250, 13, 115, 24, false, false},  // large streamlined boat
    };
    bool ok = true;
    for (int i = 0; i < 4; ++i)
        ok &= DrawBoat(boats[i]).save(out.filePath(QStringLiteral("sub%1.png").arg(i)), "PNG");
    ok &= DrawIcon(64).save(out.filePath(QStringLiteral("tubeload-64.png")), "PNG");
    ok &= DrawIcon(256).save(out.filePath(QStringLiteral("tubeload-256.png")), "PNG");
    return ok ? 0 : 1;
}
