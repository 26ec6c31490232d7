/*
 * Holds the catalogue of animated stickers and renders each one to a square movie. buildDesigns
 * lists them once, either as a picture file with a look and a motion or as a drawing function.
 * addStickerMovies queues a job per design, which loads the picture with stickerArt, has
 * stickerFrame draw the frames and encodes them. Time t covers one loop, from 0 up to but not
 * including 1. Drawing functions and motions work on a painter whose origin is the centre of the
 * frame, with lengths given as fractions of its side.
 */
#include "Stickers.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "Ffmpeg.h"

namespace content {

namespace {

constexpr double kTau = 2 * M_PI;

// Sine with a period of one loop; phase is counted in loops too, so wave(0, 0.25) is 1. Only whole
// multiples of t come back to their starting value at the end of the loop.
double wave(double t, double phase = 0) {
    return std::sin(kTau * (t + phase));
}

// Text as a path centred on the origin, fitted into a box of side size.
QPainterPath textPath(const QString& text, const QString& fontFile, double size, double fill) {
    QPainterPath path;
    path.addText(0, 0, fontOf(fontFile, 400), text);
    const QRectF b = path.boundingRect();
    // The longer side of the text ends up at fill * size: a 400 x 200 outline with fill 0.78 and
    // size 256 is scaled by 0.4992 to about 200 x 100. The text must have an outline, since an
    // empty box would divide by zero.
    const double k = fill * size / std::max(b.width(), b.height());
    QTransform m;
    // QTransform applies the call made last to the points first, so the text is centred on the
    // origin and then scaled. Swapping the two calls would move it by the wrong distance.
    m.scale(k, k);
    m.translate(-b.center().x(), -b.center().y());
    return m.map(path);
}

// Returns a drawing function that swells and shrinks the text by 4%. Like the other factories with
// parameters it captures by value, because the function is kept in the design long after the
// arguments are gone.
auto glyph(const QString& text, const QString& fontFile, double fill = 0.78) {
    return [=](QPainter& p, double size, double t) {
        p.scale(1 + 0.04 * wave(t), 1 + 0.04 * wave(t));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(textPath(text, fontFile, size, fill));
    };
}

// Soft puffs that rise and widen; the pattern repeats every loop.
auto smoke(QColor a, QColor b) {
    return [=](QPainter& p, double size, double t) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // The fixed seed, set anew for each frame, gives each puff the same sideways place in
        // every frame; a generator that ran on would make the smoke flicker.
        QRandomGenerator rng(3);
        for (int i = 0; i < 24; ++i) {
            // The 24 puffs are spread evenly over the loop, so as one ends its rise another
            // begins. At t = 0.5, puff 12 wraps round to phase 0.
            const double phase = std::fmod(t + i / 24.0, 1.0);
            const double x = (rng.generateDouble() - 0.5) * size * 0.5 +
                             wave(phase, i * 0.13) * size * 0.1 * (0.5 + phase);
            const double y = size * (0.36 - 0.78 * phase);
            const double r = size * (0.06 + 0.2 * phase);
            // Opacity is zero at both ends of a puff's life, which hides its jump from the top
            // back to the bottom.
            const double alpha = std::sin(M_PI * phase) * 0.32;
            QColor c = (i % 2 ? a : b);
            QRadialGradient g(QPointF(x, y), r);
            c.setAlphaF(alpha);
            g.setColorAt(0, c);
            c.setAlphaF(alpha * 0.35);
            g.setColorAt(0.55, c);
            c.setAlphaF(0);
            g.setColorAt(1, c);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), r, r);
        }
    };
}

// A dry-brush stroke along path that paints itself in, holds, then fades for the next loop.
void bristles(QPainter& p, const QPainterPath& path, double width, double t, int seed) {
    // The stroke is fully painted at t = 0.45, stays until 0.85 and is faded out by the end of the
    // loop.
    const double grow = std::min(1.0, t / 0.45);
    const double fade = t > 0.85 ? 1 - (t - 0.85) / 0.15 : 1.0;
    // Each strand draws four random numbers whatever t is, so with the same seed strand k keeps
    // its place, length, opacity and width from frame to frame. A draw that depended on t would
    // make the brush jitter.
    QRandomGenerator rng(seed);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 26; ++k) {
        const double offset = (rng.generateDouble() - 0.5) * width;
        const double tail = 0.85 + rng.generateDouble() * 0.15;
        QColor c = Qt::white;
        c.setAlphaF(fade * (0.45 + 0.55 * rng.generateDouble()));
        p.setPen(
            QPen(c, width / 9 + rng.generateDouble() * width / 10, Qt::SolidLine, Qt::RoundCap));
        QPainterPath strand;
        const int steps = 60;
        // tail stops strands at different points, which gives the ragged end: with 0.85 the
        // finished strand ends at step 51 of 60. At t = 0 only the starting point is set.
        for (int i = 0; i <= steps * grow * tail; ++i) {
            const double s = double(i) / steps;
            const QPointF at = path.pointAtPercent(s);
            // angleAtPercent counts counter-clockwise while y grows downwards, so the direction of
            // travel is (cos, -sin) and (sin, cos) is perpendicular to it. For a path going right
            // the normal is (0, 1), straight down.
            const double angle = path.angleAtPercent(s) * M_PI / 180;
            const QPointF normal(std::sin(angle), std::cos(angle));
            // Strands thin out toward the stroke's end like a brush running dry.
            const QPointF point = at + normal * offset * (1 - 0.35 * s);
            if (i == 0)
                strand.moveTo(point);
            else
                strand.lineTo(point);
        }
        p.drawPath(strand);
    }
}

// A shallow S-curve from left to right; bristles does the animation, as for the other two brushes,
// and the last argument is the seed that gives each its own strands.
auto brushSwipe() {
    return [](QPainter& p, double size, double t) {
        QPainterPath path;
        path.moveTo(-size * 0.4, size * 0.08);
        path.cubicTo(-size * 0.15, -size * 0.1, size * 0.15, size * 0.1, size * 0.4, -size * 0.08);
        bristles(p, path, size * 0.22, t, 1);
    };
}

auto brushCircle() {
    return [](QPainter& p, double size, double t) {
        QPainterPath path;
        // Moving to the start of the arc first keeps arcTo from adding a line from the origin. The
        // arc runs 330 degrees counter-clockwise from 100 to 430, that is 70, leaving a gap of 30
        // degrees near the top.
        path.arcMoveTo(QRectF(-size * 0.34, -size * 0.34, size * 0.68, size * 0.68), 100);
        path.arcTo(QRectF(-size * 0.34, -size * 0.34, size * 0.68, size * 0.68), 100, 330);
        bristles(p, path, size * 0.12, t, 2);
    };
}

auto brushUnderline() {
    return [](QPainter& p, double size, double t) {
        QPainterPath path;
        path.moveTo(-size * 0.42, size * 0.02);
        path.quadTo(0, size * 0.1, size * 0.42, -size * 0.04);
        // The stroke doubles back below itself. As one path it is painted in a single movement,
        // first the curve and then the return.
        path.lineTo(-size * 0.25, size * 0.14);
        bristles(p, path, size * 0.09, t, 4);
    };
}

void outline(QPainter& p, double width) {
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

auto ringPulse() {
    return [](QPainter& p, double size, double t) {
        for (int i = 0; i < 3; ++i) {
            // The rings are a third of a loop apart. Each grows from 0.1 to 0.42 of the size while
            // fading to nothing, so it has vanished when it starts again small.
            const double phase = std::fmod(t + i / 3.0, 1.0);
            QColor c = Qt::white;
            c.setAlphaF(1 - phase);
            p.setPen(QPen(c, size * 0.035));
            p.setBrush(Qt::NoBrush);
            const double r = size * (0.1 + 0.32 * phase);
            p.drawEllipse(QPointF(0, 0), r, r);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), size * 0.06, size * 0.06);
    };
}

auto polygonSpin(int sides, bool dashed) {
    return [=](QPainter& p, double size, double t) {
        // One loop turns the shape by a single corner, 120 degrees for a triangle, after which it
        // looks as it did at the start.
        p.rotate(360.0 * t / sides);
        outline(p, size * 0.045);
        if (dashed) {
            QPen pen = p.pen();
            // Dash lengths are in pen widths. Flat caps keep the gaps at 1.6 widths; the round
            // caps set by outline would reach half a width into each gap from both sides.
            pen.setDashPattern({2.5, 1.6});
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
        }
        QPolygonF shape;
        for (int i = 0; i < sides; ++i) {
            const double a = kTau * i / sides - M_PI / 2;
            shape << QPointF(std::cos(a), std::sin(a)) * size * 0.36;
        }
        p.drawPolygon(shape);
        p.scale(0.55, 0.55);
        // The inner shape inherits the outer rotation, so turning back twice as far leaves it
        // spinning at the same speed the other way. The scale before it also thins its lines.
        p.rotate(-720.0 * t / sides);
        p.drawPolygon(shape);
    };
}

auto sunIcon() {
    return [](QPainter& p, double size, double t) {
        p.rotate(30 * t);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), size * 0.17, size * 0.17);
        p.setPen(QPen(Qt::white, size * 0.05, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i) {
            const double a = kTau * i / 12;
            // Long and short rays alternate.
            const double inner = size * 0.25, outer = size * (i % 2 ? 0.36 : 0.41);
            p.drawLine(QPointF(std::cos(a), std::sin(a)) * inner,
                       QPointF(std::cos(a), std::sin(a)) * outer);
        }
    };
}

// Star centred on the origin with its first tip at the top. The corners alternate between r and
// inner * r, so points = 4 gives eight corners, 45 degrees apart.
QPainterPath starPath(double r, int points = 5, double inner = 0.45) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = M_PI * i / points - M_PI / 2;
        const QPointF at = QPointF(std::cos(a), std::sin(a)) * r * (i % 2 ? inner : 1);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

auto crescentIcon() {
    return [](QPainter& p, double size, double t) {
        QPainterPath moon;
        moon.addEllipse(QPointF(-size * 0.05, 0), size * 0.3, size * 0.3);
        QPainterPath bite;
        bite.addEllipse(QPointF(size * 0.08, -size * 0.06), size * 0.26, size * 0.26);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The crescent is what remains of the larger disc once a smaller one, shifted up and to
        // the right, is cut out of it.
        p.drawPath(moon.subtracted(bite));
        const QPointF stars[] = {{0.26, -0.22}, {0.3, 0.12}, {0.12, 0.3}};
        for (int i = 0; i < 3; ++i) {
            // The size factor stays between 0.6 and 1, and the different phases keep the stars
            // from twinkling together.
            const double twinkle = 0.6 + 0.4 * std::fabs(wave(t, i * 0.3));
            p.save();
            p.translate(stars[i] * size);
            p.drawPath(starPath(size * 0.055 * twinkle, 4, 0.35));
            p.restore();
        }
    };
}

auto snowflakeIcon() {
    return [](QPainter& p, double size, double t) {
        // With six equal arms, a turn of 60 degrees per loop ends on the picture it began with.
        p.rotate(60 * t);
        p.setPen(QPen(Qt::white, size * 0.04, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.rotate(60 * i);
            const double r = size * 0.4;
            p.drawLine(QPointF(0, 0), QPointF(0, -r));
            // Two pairs of barbs per arm, starting at 0.45 and 0.72 of its length and ending 0.16
            // further out, so the outer pair reaches 0.88 and stays inside the tip.
            for (double k : {0.45, 0.72}) {
                p.drawLine(QPointF(0, -r * k), QPointF(-r * 0.2, -r * (k + 0.16)));
                p.drawLine(QPointF(0, -r * k), QPointF(r * 0.2, -r * (k + 0.16)));
            }
            p.restore();
        }
    };
}

auto heartBeat(bool badge) {
    return [=](QPainter& p, double size, double t) {
        // Two quick beats then a rest, like a like button being tapped.
        const double beat = std::max(0.0, std::sin(kTau * t * 2)) * (t < 0.5 ? 1 : 0);
        const double k = 1 + 0.12 * beat;
        // The disc is painted before the painter is scaled, so it keeps its size and only the
        // heart on it moves.
        if (badge) {
            QLinearGradient g(-size * 0.4, -size * 0.4, size * 0.4, size * 0.4);
            g.setColorAt(0, hex("#ff4f8b"));
            g.setColorAt(1, hex("#e63946"));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), size * 0.4, size * 0.4);
        }
        p.scale(k, k);
        QPainterPath heart;
        const double s = size * (badge ? 0.42 : 0.7);
        heart.moveTo(0, s * 0.38);
        heart.cubicTo(-s * 0.55, 0, -s * 0.5, -s * 0.45, 0, -s * 0.22);
        heart.cubicTo(s * 0.5, -s * 0.45, s * 0.55, 0, 0, s * 0.38);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(heart);
    };
}

auto bellIcon() {
    return [](QPainter& p, double size, double t) {
        // Puts the origin where the bell hangs, so that the rotation swings it from its top rather
        // than about its middle.
        p.translate(0, -size * 0.3);
        // Two swings per loop, the first of 14 degrees and the second of 2.8. The wave is zero at
        // t = 0.5, so the change of strength causes no jump.
        p.rotate(14 * wave(t * 2) * (t < 0.5 ? 1 : 0.2));
        QPainterPath bell;
        const double s = size;
        bell.moveTo(-s * 0.3, s * 0.5);
        bell.cubicTo(-s * 0.22, s * 0.35, -s * 0.28, s * 0.05, 0, s * 0.04);
        bell.cubicTo(s * 0.28, s * 0.05, s * 0.22, s * 0.35, s * 0.3, s * 0.5);
        bell.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(hex("#ffd200"));
        p.drawPath(bell);
        p.drawEllipse(QPointF(0, s * 0.58), s * 0.07, s * 0.07);
        p.drawEllipse(QPointF(0, s * 0.03), s * 0.04, s * 0.04);
        p.setBrush(hex("#e63946"));
        p.drawEllipse(QPointF(s * 0.22, s * 0.12), s * 0.09, s * 0.09);
    };
}

auto followPill() {
    return [](QPainter& p, double size, double t) {
        // Cutting off the negative half of the wave makes the pill swell in the first half of the
        // loop and rest in the second.
        const double k = 1 + 0.05 * std::max(0.0, wave(t));
        p.scale(k, k);
        const QRectF pill(-size * 0.44, -size * 0.13, size * 0.88, size * 0.26);
        QLinearGradient g(pill.topLeft(), pill.bottomRight());
        g.setColorAt(0, hex("#8e2de2"));
        g.setColorAt(1, hex("#ff4f8b"));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setBrush(Qt::white);
        // The label is scaled to 0.62 of the size, which leaves room inside the pill's width of
        // 0.88.
        p.drawPath(textPath("+ Follow", font::latoBlack, size, 0.62));
    };
}

auto commentBubble() {
    return [](QPainter& p, double size, double t) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(-size * 0.4, -size * 0.28, size * 0.8, size * 0.5),
                              size * 0.14, size * 0.14);
        QPainterPath tail;
        // The tail starts at 0.2, slightly above the bubble's lower edge at 0.22, so the two
        // overlap and join into one shape.
        tail.moveTo(-size * 0.18, size * 0.2);
        tail.lineTo(-size * 0.26, size * 0.38);
        tail.lineTo(-size * 0.02, size * 0.2);
        tail.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(bubble.united(tail));
        for (int i = 0; i < 3; ++i) {
            // The later phase of each dot makes them hop one after another, peaking at t = 0.25,
            // 0.40 and 0.55; between hops a dot rests on the line.
            const double lift = std::max(0.0, wave(t, -i * 0.15)) * size * 0.04;
            p.setBrush(hex("#2c5364"));
            p.drawEllipse(QPointF((i - 1) * size * 0.17, -size * 0.03 - lift), size * 0.05,
                          size * 0.05);
        }
    };
}

auto equalizer() {
    return [](QPainter& p, double size, double t) {
        const int bars = 7;
        const double w = size * 0.08;
        for (int i = 0; i < bars; ++i) {
            // Bars run through one, two or three whole cycles per loop, so each is back at its
            // starting height at the end. The level stays between 0.3 and 1.
            const double level = 0.3 + 0.7 * std::fabs(std::sin(kTau * t * (1 + i % 3) + i * 1.3));
            const double h = size * 0.7 * level;
            const double x = (i - (bars - 1) / 2.0) * w * 1.5;
            // The gradient covers the full height and not the bar's own, so low bars show mostly
            // the lower colour and the upper one appears only as a bar rises.
            QLinearGradient g(0, size * 0.35, 0, -size * 0.35);
            g.setColorAt(0, hex("#4fc3f7"));
            g.setColorAt(1, hex("#ff4f8b"));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(QRectF(x - w / 2, size * 0.35 - h, w, h), w / 2, w / 2);
        }
    };
}

auto musicNotes() {
    return [](QPainter& p, double size, double t) {
        const QString notes[] = {QString(QChar(0x266B)), QString(QChar(0x266A))};
        for (int i = 0; i < 2; ++i) {
            p.save();
            p.translate((i ? 0.2 : -0.14) * size,
                        (i ? 0.08 : -0.06) * size + wave(t, i * 0.5) * size * 0.05);
            p.rotate(8 * wave(t, i * 0.25));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPath(textPath(notes[i], QString(), size, i ? 0.4 : 0.62));
            p.restore();
        }
    };
}

// Builds the catalogue in category order. The category is the position of its title in
// stickerCategoryTitles, so both must change together, and movie names must be unique because
// stickerByMovie stops at the first match.
std::vector<StickerDesign> buildDesigns() {
    std::vector<StickerDesign> s;
    // Adds a design made from a picture file. Its draw function stays empty, which is how
    // stickerFrame tells the two kinds apart.
    auto art = [&](int category, QString movie, QString file, Look look, Motion motion,
                   QString filter = QStringLiteral("StickerBlackFilter")) {
        s.push_back({category, movie, file, look, motion, filter, {}});
    };
    // Adds a design drawn by code. It has no art file, its motion is never applied, and the look
    // only matters for giving it a black ground.
    auto drawn = [&](int category, QString movie, auto draw,
                     QString filter = QStringLiteral("StickerBlackFilter")) {
        s.push_back({category, movie, {}, Look::silhouette, Motion::still, filter, draw});
    };
    // 0 miscellaneous
    art(0, "st_misc_star.mp4", "art_star.png", Look::colour, Motion::pulse);
    art(0, "st_misc_gift.mp4", "art_gift.png", Look::colour, Motion::bob);
    art(0, "st_misc_fireworks.mp4", "art_fireworks.png", Look::colour, Motion::twinkle);
    art(0, "st_misc_moon.mp4", "art_moon.png", Look::colour, Motion::spin);
    // 1 letters (Arabic)
    drawn(1, "st_letter_ain.mp4", glyph(QString::fromUtf8("ع"), font::amiriBold));
    drawn(1, "st_letter_meem.mp4", glyph(QString::fromUtf8("م"), font::amiriBold));
    drawn(1, "st_letter_haa.mp4", glyph(QString::fromUtf8("ح"), font::amiriBold));
    // 2 letters (Latin)
    drawn(2, "st_letter_a.mp4", glyph("A", font::lobster));
    drawn(2, "st_letter_amp.mp4", glyph("&", font::lobster));
    drawn(2, "st_letter_m.mp4", glyph("M", font::lobster));
    // 3 calligraphy
    drawn(3, "st_cal_mabrook.mp4", glyph(QString::fromUtf8("مبروك"), font::amiriBold, 0.9));
    drawn(3, "st_cal_eid.mp4", glyph(QString::fromUtf8("عيد مبارك"), font::amiriBold, 0.92));
    drawn(3, "st_cal_shukran.mp4", glyph(QString::fromUtf8("شكراً"), font::amiriBold, 0.9));
    // 4 ornaments
    art(4, "st_orn_flourish.mp4", "art_flourish_double.png", Look::silhouette, Motion::pulse);
    art(4, "st_orn_swirl.mp4", "art_flourish_swirl.png", Look::silhouette, Motion::sway);
    art(4, "st_orn_corner.mp4", "art_corner_tribal.png", Look::silhouette, Motion::pulse);
    // 5 icons
    drawn(5, "st_icon_sun.mp4", sunIcon());
    drawn(5, "st_icon_moon.mp4", crescentIcon());
    drawn(5, "st_icon_snow.mp4", snowflakeIcon());
    art(5, "st_icon_bolt.mp4", "art_bolt.png", Look::colour, Motion::pulse);
    // 6 roses
    art(6, "st_rose_bouquet.mp4", "art_rose_bouquet.png", Look::colour, Motion::sway);
    art(6, "st_rose_sakura.mp4", "art_sakura.png", Look::colour, Motion::spin);
    art(6, "st_rose_tulips.mp4", "art_tulips.png", Look::colour, Motion::sway);
    // 7 golden roses
    art(7, "st_gold_rose.mp4", "art_rose_line.png", Look::gold, Motion::pulse);
    art(7, "st_gold_daisy.mp4", "art_daisy.png", Look::gold, Motion::spin);
    art(7, "st_gold_blossom.mp4", "art_blossom.png", Look::gold, Motion::sway,
        QStringLiteral("StickerGradientFilter"));
    // 8 balloons
    art(8, "st_balloons.mp4", "art_balloons.png", Look::colour, Motion::bob);
    art(8, "st_balloons_hearts.mp4", "art_heart_balloons.png", Look::colour, Motion::bob);
    art(8, "st_balloon_gold.mp4", "art_balloon_gold.png", Look::colour, Motion::sway);
    // 9 smoke
    drawn(9, "st_smoke_white.mp4", smoke(hex("#ffffff"), hex("#cfd8dc")));
    drawn(9, "st_smoke_violet.mp4", smoke(hex("#b388ff"), hex("#ff4f8b")));
    drawn(9, "st_smoke_teal.mp4", smoke(hex("#38ef7d"), hex("#4fc3f7")));
    // 10 brushes
    drawn(10, "st_brush_swipe.mp4", brushSwipe());
    drawn(10, "st_brush_circle.mp4", brushCircle());
    drawn(10, "st_brush_underline.mp4", brushUnderline());
    // 11 geometric shapes
    drawn(11, "st_geo_rings.mp4", ringPulse());
    drawn(11, "st_geo_triangle.mp4", polygonSpin(3, false));
    drawn(11, "st_geo_hexagon.mp4", polygonSpin(6, true));
    // 12 cut-outs
    art(12, "st_cut_bubble.mp4", "art_bubble_round.png", Look::colour, Motion::bob);
    art(12, "st_cut_cloud.mp4", "art_bubble_cloud.png", Look::colour, Motion::bob);
    // The ink look puts black on a white ground, so this entry names the white filter in place of
    // the default one.
    art(12, "st_cut_burst.mp4", "art_bubble_burst.png", Look::ink, Motion::pulse,
        QStringLiteral("StickerWhiteFilter"));
    art(12, "st_cut_banner.mp4", "art_banner.png", Look::colour, Motion::sway);
    // 13 social media
    drawn(13, "st_social_like.mp4", heartBeat(true));
    drawn(13, "st_social_bell.mp4", bellIcon());
    drawn(13, "st_social_follow.mp4", followPill());
    drawn(13, "st_social_comment.mp4", commentBubble());
    // 14 audio
    drawn(14, "st_audio_eq.mp4", equalizer());
    drawn(14, "st_audio_notes.mp4", musicNotes());
    art(14, "st_audio_turntable.mp4", "art_turntable.png", Look::colour, Motion::bob);
    art(14, "st_audio_boombox.mp4", "art_boombox.png", Look::colour, Motion::pulse);
    return s;
}

// Polished gold: a vertical gold ramp with a light band sweeping across once a loop.
QImage goldFrame(const QImage& shape, double t) {
    QImage out(shape.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, shape);
    // SourceIn replaces the colour but keeps the alpha of the shape, so only the outline of the
    // picture passed in matters.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QLinearGradient ramp(0, 0, 0, shape.height());
    ramp.setColorAt(0, hex("#fff1b8"));
    ramp.setColorAt(0.45, hex("#e2b64a"));
    ramp.setColorAt(1, hex("#9c6b12"));
    p.fillRect(out.rect(), ramp);
    // SourceAtop paints only where the gold already is, so the light band doesn't spill onto the
    // transparent surroundings.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // The centre of the band travels from -0.3 to 1.3 of the width, passing the middle at t = 0.5.
    const double x = (t * 1.6 - 0.3) * shape.width();
    QLinearGradient band(x - shape.width() * 0.15, 0, x + shape.width() * 0.15,
                         shape.height() * 0.3);
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 170));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(out.rect(), band);
    return out;
}

// Transforms the painter before the picture is drawn, so it has to be called after the origin was
// moved to the centre.
void applyMotion(QPainter& p, Motion motion, double t, double side) {
    switch (motion) {
        case Motion::bob:
            p.translate(0, wave(t) * side * 0.035);
            p.rotate(2 * wave(t, 0.25));
            break;
        case Motion::pulse: {
            const double k = 1 + 0.05 * wave(t);
            p.scale(k, k);
            break;
        }
        case Motion::sway:
            // Moves the pivot to 0.4 of the side below the centre, the bottom edge of a picture
            // filling the 0.8 box, so it rocks on its base. The second translate restores the
            // origin.
            p.translate(0, side * 0.4);
            p.rotate(6 * wave(t));
            p.translate(0, -side * 0.4);
            break;
        case Motion::spin:
            p.rotate(360 * t);
            break;
        case Motion::twinkle: {
            const double k = 1 + 0.06 * wave(t * 2);
            p.scale(k, k);
            // Opacity moves between 0.56 and 1 twice per loop, a quarter cycle ahead of the size.
            p.setOpacity(0.78 + 0.22 * wave(t * 2, 0.25));
            break;
        }
        case Motion::still:
            break;
    }
}

}  // namespace

const std::vector<StickerDesign>& stickerDesigns() {
    // Built on the first call and never changed afterwards, so references to its designs remain
    // valid for the queued jobs and for callers of stickerByMovie.
    static const std::vector<StickerDesign> designs = buildDesigns();
    return designs;
}

const QStringList& stickerCategoryTitles() {
    static const QStringList titles = {"Miscellaneous", "Letters 1",    "Letters 2",
                                       "Calligraphy",   "Ornaments",    "Icons",
                                       "Roses",         "Golden roses", "Balloons",
                                       "Smoke",         "Brushes",      "Geometric shapes",
                                       "Cut-outs",      "Social media", "Audio"};
    return titles;
}

const StickerDesign& stickerByMovie(const QString& movie) {
    for (const auto& design : stickerDesigns())
        if (design.movie == movie) return design;
    // An unknown name ends the program, since there is no design to return a reference to.
    qFatal("unknown sticker %s", qPrintable(movie));
}

// Returns the picture ready for stickerFrame. The result is null both for designs drawn by code
// and for files that fail to load, so a caller who needs to know which must look at design.draw.
QImage stickerArt(const StickerDesign& design, const Folders& folders) {
    if (design.art.isEmpty()) return {};
    QImage art = loadTrimmed(folders.art(design.art));
    if (art.isNull()) return art;
    switch (design.look) {
        case Look::silhouette:
        case Look::gold:
            // Gold starts from a white silhouette too, since goldFrame takes over the alpha and
            // supplies the colours itself.
            return silhouette(art, Qt::white);
        case Look::ink:
            return silhouette(art, Qt::black);
        case Look::colour:
            break;
    }
    return art;
}

QImage stickerFrame(const StickerDesign& design, const QImage& art, int side, double t) {
    // The format has no alpha: the ground colour is part of the frame and is left for the blending
    // to remove.
    QImage frame(side, side, QImage::Format_RGB32);
    frame.fill(design.look == Look::ink ? Qt::white : Qt::black);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(side / 2.0, side / 2.0);
    if (design.draw) {
        design.draw(p, side, t);
        return frame;
    }
    // Without a picture the frame is just its ground colour.
    if (art.isNull()) return frame;
    applyMotion(p, design.motion, t, side);
    // A spinning square needs room for its corners: 0.7 of the side has a diagonal of 0.99, which
    // fits at any angle, while 0.8 would have 1.13 and be cut off.
    const double box = side * (design.motion == Motion::spin ? 0.7 : 0.8);
    // The longer side fills the box: 400 x 200 art in a 256 pixel frame is drawn at 204.8 x 102.4.
    const QSizeF size = QSizeF(art.size()).scaled(box, box, Qt::KeepAspectRatio);
    const QRectF target(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    // Gold is recoloured for each frame because its light band moves with t.
    if (design.look == Look::gold)
        p.drawImage(target, goldFrame(art, t));
    else
        p.drawImage(target, art);
    return frame;
}

void addStickerMovies(Jobs& jobs, const Folders& folders) {
    for (const auto& design : stickerDesigns()) {
        // The design can be held by reference because the list is static; the folders are copied,
        // as the job may run after the caller's object is gone.
        jobs.add(design.movie, [&design, folders] {
            const QImage art = stickerArt(design, folders);
            // Missing art fails the job before a movie is begun; only designs with a draw function
            // can do without it.
            if (!design.draw && art.isNull()) return false;
            MovieWriter movie(folders.target(design.movie), kStickerSize, kStickerSize, 30, 22);
            // t stops one step short of 1, because a frame at 1 would repeat the one at 0 and make
            // the loop stutter.
            for (int i = 0; i < kStickerFrames; ++i)
                movie.add(stickerFrame(design, art, kStickerSize, double(i) / kStickerFrames));
            return movie.finish();
        });
    }
}

}  // namespace content
