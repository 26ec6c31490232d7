/*
 * Draws synthetic pictures at a requested size: a landscape, a dusk skyline, a colour mask, a
 * sticker in transparent and opaque forms, a word and a checkerboard. They all start from blank,
 * which supplies an image filled with one colour, and paint shapes over it from back to front, so
 * the order of the drawing calls matters. Positions are mostly fractions of the width and height,
 * which lets a layout follow the size. Nothing random goes into them, so runs can be compared.
 */
#include "bench/FilterPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

namespace lumvik::bench {

namespace {

QImage blank(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill is needed even where a picture is later
    // painted over completely.
    image.fill(fill);
    return image;
}

QPainterPath starPath(QPointF centre, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the outer and inner radius. As y grows
        // downward, -90 degrees puts the first point straight up; the sixth, at +90 degrees, is an
        // inner one straight below the centre.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heartPath(QPointF centre, double size) {
    QPainterPath path;
    const double s = size / 2;
    // Starts at the bottom tip, climbs the left lobe to the notch and mirrors it down the right,
    // ending where it began. For a size of 100, s is 50: the tip lies 45 below the centre and the
    // notch 25 above it.
    path.moveTo(centre + QPointF(0, s * 0.9));
    path.cubicTo(centre + QPointF(-s * 1.6, -s * 0.2), centre + QPointF(-s * 0.7, -s * 1.4),
                 centre + QPointF(0, -s * 0.5));
    path.cubicTo(centre + QPointF(s * 0.7, -s * 1.4), centre + QPointF(s * 1.6, -s * 0.2),
                 centre + QPointF(0, s * 0.9));
    return path;
}

}  // namespace

QImage scenePicture(QSize size) {
    QImage image = blank(size, Qt::black);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(40, 110, 210));
    sky.setColorAt(1, QColor(150, 205, 245));
    p.fillRect(QRectF(0, 0, w, h * 0.6), sky);

    QRadialGradient sun(QPointF(w * 0.78, h * 0.2), h * 0.16);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.55, QColor(255, 214, 90));
    // The same colour with zero alpha, so the rim fades into the sky. The ellipse has the
    // gradient's radius, which leaves no hard edge.
    sun.setColorAt(1, QColor(255, 214, 90, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.78, h * 0.2), h * 0.16, h * 0.16);

    QPainterPath far;
    far.moveTo(0, h * 0.6);
    far.cubicTo(w * 0.2, h * 0.3, w * 0.35, h * 0.35, w * 0.5, h * 0.5);
    far.cubicTo(w * 0.65, h * 0.28, w * 0.85, h * 0.32, w, h * 0.55);
    // Closes the hills along 0.6 of the height, where the sky ends and the lake begins.
    far.lineTo(w, h * 0.6);
    far.closeSubpath();
    p.setBrush(QColor(70, 120, 110));
    p.drawPath(far);

    QLinearGradient lake(0, h * 0.6, 0, h);
    lake.setColorAt(0, QColor(60, 150, 190));
    lake.setColorAt(1, QColor(20, 60, 110));
    p.fillRect(QRectF(0, h * 0.6, w, h * 0.4), lake);
    // Half-transparent glints on the water. Both bars are centred at 0.78 of the width, straight
    // below the sun: 0.72 + 0.12 / 2 and 0.74 + 0.08 / 2.
    p.setBrush(QColor(255, 235, 160, 120));
    p.drawRect(QRectF(w * 0.72, h * 0.62, w * 0.12, h * 0.015));
    p.drawRect(QRectF(w * 0.74, h * 0.67, w * 0.08, h * 0.012));

    QPainterPath meadow;
    meadow.moveTo(0, h * 0.72);
    meadow.cubicTo(w * 0.15, h * 0.62, w * 0.3, h * 0.66, w * 0.45, h * 0.8);
    meadow.lineTo(w * 0.45, h);
    meadow.lineTo(0, h);
    meadow.closeSubpath();
    p.setBrush(QColor(90, 170, 70));
    p.drawPath(meadow);

    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.06 + 0.1 * i), base = h * (0.74 + 0.03 * i);
        p.setBrush(QColor(110, 75, 45));
        p.drawRect(QRectF(x - w * 0.008, base - h * 0.06, w * 0.016, h * 0.08));
        // The crown is drawn after the trunk and covers its top: it reaches down to 0.02 of the
        // height above base, while the trunk starts 0.06 above it.
        p.setBrush(QColor(30 + 20 * i, 110 + 15 * i, 50));
        p.drawEllipse(QPointF(x, base - h * 0.12), w * 0.04, h * 0.1);
    }

    const QColor balloons[] = {QColor(230, 50, 60), QColor(250, 170, 30), QColor(160, 60, 200)};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(w * (0.3 + 0.12 * i), h * (0.22 + 0.07 * (i % 2)));
        // The line width is at least 1, which takes effect for heights under 250.
        p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, h * 0.004)));
        // The string starts at 0.07 of the height, just inside the balloon's half height of 0.075,
        // and is drawn first so that the balloon hides the join.
        p.drawLine(c + QPointF(0, h * 0.07), c + QPointF(0, h * 0.16));
        p.setPen(Qt::NoPen);
        p.setBrush(balloons[i]);
        p.drawEllipse(c, w * 0.035, h * 0.075);
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawEllipse(c + QPointF(-w * 0.012, -h * 0.03), w * 0.008, h * 0.018);
    }
    return image;
}

QImage duskPicture(QSize size) {
    QImage image = blank(size, Qt::black);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(45, 25, 90));
    sky.setColorAt(0.55, QColor(220, 90, 120));
    sky.setColorAt(1, QColor(255, 170, 80));
    p.fillRect(QRectF(0, 0, w, h), sky);

    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(w * 0.2, h * 0.2), h * 0.06, h * 0.06);

    const int towers = 11;
    for (int i = 0; i < towers; ++i) {
        const double x = w * i / towers;
        // The sine spreads the roofs between 0.35 and 0.65 of the height; tower 0 gets 0.35, the
        // tallest. Each tower fills 90% of its slot, so sky shows between them.
        const double top = h * (0.35 + 0.3 * std::fabs(std::sin(i * 1.7)));
        p.setBrush(QColor(25 + 4 * i, 20, 45 + 3 * i));
        p.drawRect(QRectF(x, top, w / towers * 0.9, h - top));
        p.setBrush(QColor(255, 220, 120));
        // Window rows stop short of the bottom edge, and each row has two columns, at 0.2 and 0.5
        // of the slot. The test for a lit window uses y in pixels, so the pattern is repeatable
        // for one size but differs between sizes.
        for (double y = top + h * 0.04; y < h - h * 0.04; y += h * 0.08)
            for (double col = 0.2; col < 0.8; col += 0.3)
                if (std::fmod(i * 7 + y * 13 + col * 5, 3.0) > 1.0)
                    p.drawRect(QRectF(x + w / towers * col, y, w / towers * 0.15, h * 0.03));
    }
    return image;
}

QImage maskPicture(QSize size) {
    QImage image = blank(size, Qt::black);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPointF(w * 0.2, h * 0.4), h * 0.3, h * 0.3);
    p.setBrush(QColor(0, 255, 0));
    p.drawPath(starPath(QPointF(w * 0.5, h * 0.42), h * 0.34, h * 0.15));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(w * 0.7, h * 0.1, w * 0.25, h * 0.55), h * 0.08, h * 0.08);
    // The shapes above give pure red, green and white on black; this band along the bottom adds
    // the grey levels in between.
    QLinearGradient ramp(0, 0, w, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, h * 0.8, w, h * 0.2), ramp);
    return image;
}

QImage stickerPicture(QSize size) {
    QImage image = blank(size, Qt::transparent);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre sits below the middle because a star standing on two points reaches a full radius
    // up but only about 0.81 of it down. For 100 by 100 the radius is 46, so the star spans about
    // 7 to 90.
    const QPointF centre(w / 2, h * 0.53);
    const double radius = std::min(w, h) * 0.46;
    // The pen is centred on the path, so half its width lies outside the star: at a radius of 46
    // that is about 2.8 pixels, still within the picture.
    p.setPen(QPen(Qt::black, radius * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(starPath(centre, radius, radius * 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 30, 70));
    p.drawPath(heartPath(centre, radius * 0.55));
    return image;
}

// The sticker's star and heart in the same places, but opaque and in pure black and white, without
// the outline. inkOnWhite swaps the two colours.
QImage stickerMoviePicture(QSize size, bool inkOnWhite) {
    QImage image = blank(size, inkOnWhite ? Qt::white : Qt::black);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(w / 2, h * 0.53);
    const double radius = std::min(w, h) * 0.46;
    p.setPen(Qt::NoPen);
    p.setBrush(inkOnWhite ? Qt::black : Qt::white);
    p.drawPath(starPath(centre, radius, radius * 0.5));
    // A hole in the shape, down to the background, which the key must drop as well.
    p.setBrush(inkOnWhite ? Qt::white : Qt::black);
    p.drawPath(heartPath(centre, radius * 0.55));
    return image;
}

QImage textPicture(QSize size) {
    QImage image = blank(size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // At least 1, because QFont does not accept a pixel size of 0, which a height of 1 would give.
    font.setPixelSize(std::max(1, int(size.height() * 0.5)));
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Lumvik"));
    // As large as fits: half the height, or 85% of the width.
    const double fit = size.width() * 0.85 / std::max(1.0, text.boundingRect().width());
    // Only shrinks, never enlarges. For a width of 200 and text 340 wide, fit is 170 / 340 = 0.5,
    // and the text ends up 170 wide.
    if (fit < 1) text = QTransform::fromScale(fit, fit).map(text);
    // Measured again after the scaling. The path was laid out from a baseline at the origin, so
    // centring has to go by its actual bounds.
    const QRectF bounds = text.boundingRect();
    const QPointF shift = QRectF(QPointF(0, 0), QSizeF(size)).center() - bounds.center();
    text.translate(shift);
    p.setPen(
        QPen(QColor(40, 30, 60), size.height() * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 213, 79));
    p.drawPath(text);
    return image;
}

QImage checkerboardPicture(QSize size, bool dark) {
    QImage image = blank(size, Qt::black);
    QPainter p(&image);
    const QColor light = dark ? QColor(52, 56, 72) : QColor(236, 236, 236);
    const QColor shade = dark ? QColor(44, 48, 62) : QColor(200, 200, 200);
    // Tiles are a fixed 10 pixels whatever the size, and those at the right and bottom edges are
    // cut off. The tile at (10, 0) gives 1 and takes shade, while (10, 10) gives 2 and takes
    // light.
    for (int y = 0; y < size.height(); y += 10)
        for (int x = 0; x < size.width(); x += 10)
            p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? shade : light);
    return image;
}

}  // namespace lumvik::bench
