/*
 * Paints still artwork with QPainter and saves it as image files: placeholders, a launch logo,
 * text-fill patterns, masks and tool icons. addStillImages queues one job per file, and each job
 * makes its own image, paints it and returns the result of saving it, so jobs share no drawing
 * state. Jobs hold copies of the folders and of whatever else they need, because they may run
 * after the queueing function has returned. Random shapes use fixed seeds and so repeat from run
 * to run. The heart, arch and brush outlines are built separately from the masks that fill them.
 */
#include "Art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace content {

namespace {

const QColor kTheme(128, 64, 202);

// A new QImage holds uninitialised pixels, so the fill is needed even for a transparent canvas.
// Premultiplied ARGB is a format QPainter blends into quickly.
QImage canvas(int w, int h, const QColor& fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Hints belong to a painter and not to its image, so each new painter that needs smooth edges has
// to be passed here.
void antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// A rounded card with a soft violet gradient, the frame of every placeholder.
void drawCard(QPainter& p, const QRectF& r, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, hex("#2e2a45"));
    g.setColorAt(1, hex("#1c1a2b"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

// All sizes scale with the radius. At radius 70 each arm reaches 31.5 from the centre and the pen
// is 11.2 wide, so with its round cap the plus ends 37.1 out, well inside the disc. The painter is
// left with the white pen and the gradient brush.
void drawPlusBadge(QPainter& p, QPointF c, double radius) {
    QLinearGradient g(c - QPointF(radius, radius), c + QPointF(radius, radius));
    g.setColorAt(0, hex("#9b5de5"));
    g.setColorAt(1, kTheme);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(Qt::white, radius * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c - QPointF(radius * 0.45, 0), c + QPointF(radius * 0.45, 0));
    p.drawLine(c - QPointF(0, radius * 0.45), c + QPointF(0, radius * 0.45));
}

// JPEG stores no transparency, so the image is made without an alpha channel.
bool blackJpeg(const Folders& f) {
    QImage image(1080, 1080, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image.save(f.target("black.jpg"), "JPEG", 90);
}

bool addPlaceholder(const Folders& f) {
    QImage image = canvas(720, 720, hex("#16141f"));
    QPainter p(&image);
    antialias(p);
    drawCard(p, QRectF(24, 24, 672, 672), 48);
    QPen dash(hex("#ffffff", 70), 5, Qt::DashLine, Qt::RoundCap);
    // Dash lengths count in pen widths: 3 at width 5 is 15 pixels. The round caps add 2.5 at each
    // end, so about 20 pixels of line alternate with 10 of gap.
    dash.setDashPattern({3, 3});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(64, 64, 592, 592), 32, 32);
    // A small photo glyph over the badge says what belongs here.
    p.setPen(QPen(hex("#ffffff", 110), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(270, 190, 180, 130), 18, 18);
    // The hills stay an open line, since the brush is still off; they keep inside the glyph's
    // frame, which spans 270 to 450 across and 190 to 320 down.
    QPainterPath hills;
    hills.moveTo(282, 306);
    hills.lineTo(330, 256);
    hills.lineTo(362, 286);
    hills.lineTo(392, 250);
    hills.lineTo(438, 306);
    p.drawPath(hills);
    p.drawEllipse(QPointF(408, 222), 10, 10);
    drawPlusBadge(p, QPointF(360, 450), 70);
    return savePng(image, f.target("add.png"));
}

bool launchLogo(const Folders& f) {
    QImage image = canvas(600, 600);
    QPainter p(&image);
    antialias(p);
    // Centred across the 600 pixel canvas, (600 - 360) / 2 = 120, and ending at 430, so the name
    // drawn from 440 down clears it.
    const QRectF tile(120, 70, 360, 360);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, hex("#9b5de5"));
    g.setColorAt(0.55, kTheme);
    g.setColorAt(1, hex("#ff7e5f"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, 84, 84);
    // A play mark made of two overlapping frames: a film strip that is also an "L".
    p.setBrush(hex("#ffffff", 60));
    p.drawRoundedRect(QRectF(190, 140, 170, 220), 26, 26);
    // The triangle is placed by its centre of mass and not by its bounding box: (255 + 395 + 255)
    // / 3 is about 302, close to the tile's middle at 300, and its tip lies on the middle height,
    // 250.
    QPainterPath play;
    play.moveTo(255, 185);
    play.lineTo(395, 250);
    play.lineTo(255, 315);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    p.setBrush(hex("#ffd26f"));
    p.drawEllipse(QPointF(405, 150), 16, 16);
    p.setFont(fontOf(font::latoBlack, 92));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 440, 600, 130), Qt::AlignCenter, QStringLiteral("Lumvik"));
    return savePng(image, f.target("homefeedlogo_launch.png"));
}

// The flag picks both the glyph and the file name, so the two cannot drift apart within this
// function. Both variants share the same card, inset by 4 pixels.
bool backgroundCell(const Folders& f, bool add) {
    QImage image = canvas(240, 400);
    QPainter p(&image);
    antialias(p);
    drawCard(p, QRectF(4, 4, 232, 392), 22);
    if (add) {
        drawPlusBadge(p, QPointF(120, 180), 46);
        p.setPen(QPen(hex("#ffffff", 150), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(80, 262, 80, 60), 10, 10);
        p.drawEllipse(QPointF(138, 280), 6, 6);
    } else {
        p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The chevron spans 150 to 250, centred on the cell's height of 400, with its tip to the
        // left. The brush is turned off because drawCard left its gradient set, which would fill
        // the open path.
        QPainterPath arrow;
        arrow.moveTo(140, 150);
        arrow.lineTo(96, 200);
        arrow.lineTo(140, 250);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
    }
    return savePng(image, f.target(add ? "bg_add.png" : "bg_back.png"));
}

// --- text-fill patterns: 256 px tiles that repeat seamlessly ---------------------------------

QImage stripes() {
    QImage image = canvas(256, 256, hex("#ff7e5f"));
    QPainter p(&image);
    antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(hex("#feb47b"));
    for (int i = -2; i < 6; ++i) {
        QPolygonF band;
        // Each band is a parallelogram 32 wide that moves 256 right over the tile's height of 256,
        // a slope of 45 degrees. Band 0 covers 0 to 32 at the bottom and 256 to 288 at the top;
        // the step of 64 leaves a gap as wide as a band.
        const double x = i * 64;
        band << QPointF(x, 256) << QPointF(x + 32, 256) << QPointF(x + 32 + 256, 0)
             << QPointF(x + 256, 0);
        p.drawPolygon(band);
    }
    return image;
}

QImage polka() {
    QImage image = canvas(256, 256, hex("#ff4f8b"));
    QPainter p(&image);
    antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(hex("#ffe3ee"));
    // Odd rows shift by half a step. Both loops include 4 so that dots cut by the top or left edge
    // are completed at the bottom or right: row 4 lies at 256 and is even, so it lines up with row
    // 0.
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4; ++x) {
            const QPointF c(x * 64 + (y % 2) * 32, y * 64);
            p.drawEllipse(c, 13, 13);
        }
    return image;
}

QImage glitter() {
    QImage image = canvas(256, 256);
    QPainter p(&image);
    antialias(p);
    QLinearGradient g(0, 0, 256, 256);
    g.setColorAt(0, hex("#b8860b"));
    g.setColorAt(0.5, hex("#ffd86b"));
    g.setColorAt(1, hex("#c9962b"));
    p.fillRect(image.rect(), g);
    // The fixed seed repeats the same specks on each run. Adding, removing or reordering a draw
    // from the generator changes the specks that follow.
    QRandomGenerator rng(7);
    for (int i = 0; i < 420; ++i) {
        const QPointF c(rng.bounded(256.0), rng.bounded(256.0));
        // Radii run from 0.6 up to just under 2.4.
        const double r = 0.6 + rng.bounded(1.8);
        p.setPen(Qt::NoPen);
        // bounded(3) yields 0, 1 or 2, so about two specks in three are light and the rest dark.
        p.setBrush(rng.bounded(3) ? hex("#fff6d5", 200) : hex("#7a5200", 140));
        for (int dx = -1; dx <= 1; ++dx)  // wrap so the tile repeats seamlessly
            for (int dy = -1; dy <= 1; ++dy) p.drawEllipse(c + QPointF(dx * 256, dy * 256), r, r);
    }
    return image;
}

QImage chevron() {
    QImage image = canvas(256, 256, hex("#11998e"));
    QPainter p(&image);
    antialias(p);
    p.setPen(QPen(hex("#38ef7d"), 14, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (int row = -1; row <= 4; ++row) {
        const double y = row * 64 + 20;
        // Even points lie 32 below odd ones, so row 0 zigzags between 20 and 52. The line starts
        // at -64, outside the tile, which keeps its flat starting cap out of sight.
        QPainterPath clean;
        clean.moveTo(-64, y + 32);
        for (int i = 0; i <= 10; ++i) clean.lineTo(-64 + i * 32, y + (i % 2 ? 0 : 32));
        p.drawPath(clean);
    }
    return image;
}

QImage checker() {
    QImage image = canvas(256, 256, hex("#203a43"));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(hex("#4fc3f7"));
    // Eight squares of 32 fill the 256 pixels exactly. The even count keeps the colours
    // alternating across a seam: in row 0 the last square is coloured and the first is plain.
    // Edges fall on whole pixels, so no smoothing is set.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2) p.drawRect(x * 32, y * 32, 32, 32);
    return image;
}

QImage confetti() {
    QImage image = canvas(256, 256, hex("#fff6e9"));
    QPainter p(&image);
    antialias(p);
    const QColor colours[] = {hex("#ff4f8b"), hex("#ffd200"), hex("#4fc3f7"),
                              hex("#8e2de2"), hex("#38ef7d"), hex("#ff7e5f")};
    QRandomGenerator rng(11);
    for (int i = 0; i < 70; ++i) {
        const QPointF c(rng.bounded(256.0), rng.bounded(256.0));
        // Colour and angle are drawn once per piece, before the wrapping loops, so that its nine
        // copies match where an edge cuts them. Half a turn is range enough because a bar looks
        // the same turned by 180 degrees.
        const QColor colour = colours[rng.bounded(6)];
        const double angle = rng.bounded(180.0);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Saved and restored for each copy, or the shifts and turns would add up. Moving
                // before turning spins the piece about its own centre.
                p.save();
                p.translate(c + QPointF(dx * 256, dy * 256));
                p.rotate(angle);
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                // Every third piece, starting with the first, is a dot; the others are small bars.
                if (i % 3)
                    p.drawRoundedRect(QRectF(-7, -3, 14, 6), 2, 2);
                else
                    p.drawEllipse(QPointF(0, 0), 4, 4);
                p.restore();
            }
    }
    return image;
}

QImage waves() {
    QImage image = canvas(256, 256, hex("#2193b0"));
    QPainter p(&image);
    antialias(p);
    const QColor tones[] = {hex("#6dd5ed"), hex("#1b6f8a"), hex("#b6ecf7")};
    for (int row = -1; row <= 8; ++row) {
        QPainterPath wave;
        const double y = row * 32;
        // The sine makes two full turns over 256 pixels, so the line has the same height and slope
        // at the left and right edges and joins up sideways.
        wave.moveTo(0, y);
        for (int x = 0; x <= 256; x += 4)
            wave.lineTo(x, y + 8 * std::sin(x / 256.0 * 2 * M_PI * 2));
        // The added 3 keeps the index from going negative: row -1 gives 2, where -1 % 3 would be
        // -1 in C++.
        p.setPen(QPen(tones[(row + 3) % 3], 6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wave);
    }
    return image;
}

// The index is not checked and must be 0 to 6. The order of the table fixes the numbering, so
// pattern3.png is the chevron; moving an entry changes which picture a file holds.
bool pattern(const Folders& f, int index) {
    QImage (*const makers[])() = {stripes, polka, glitter, chevron, checker, confetti, waves};
    return savePng(makers[index](), f.target(QStringLiteral("pattern%1.png").arg(index)));
}

// --- mask images: white (or red and green) on black -----------------------------------------

bool maskImage(const Folders& f, const QString& name, QSize size,
               const std::function<void(QPainter&, const QRectF&)>& draw) {
    // Shapes are filled without an outline, so their edges lie exactly where the path does. draw
    // starts with a white brush and may set another.
    QImage image = canvas(size.width(), size.height(), Qt::black);
    QPainter p(&image);
    antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    // Dropping the alpha channel leaves a plain opaque picture, in which only the colours carry
    // the mask.
    return savePng(image.convertToFormat(QImage::Format_RGB32), f.target(name));
}

// Green fills everything, then red covers the upper part. The border runs from 486 pixels down at
// the right edge to 794 at the left, which are 0.38 and 0.62 of 1280.
bool redGreenDiagonal(const Folders& f) {
    return maskImage(f, "mask_rg_diagonal.png", QSize(720, 1280), [](QPainter& p, QRectF r) {
        p.fillRect(r, Qt::green);
        QPainterPath red;
        red.moveTo(0, 0);
        red.lineTo(r.width(), 0);
        red.lineTo(r.width(), r.height() * 0.38);
        // A soft S-curve reads as designed rather than a ruler cut.
        red.cubicTo(r.width() * 0.65, r.height() * 0.52, r.width() * 0.35, r.height() * 0.44, 0,
                    r.height() * 0.62);
        red.closeSubpath();
        p.setBrush(Qt::red);
        p.drawPath(red);
    });
}

// --- small tool icons: white glyphs on transparent ------------------------------------------

bool icon(const Folders& f, const QString& name, const std::function<void(QPainter&)>& draw) {
    QImage image = canvas(96, 96);
    QPainter p(&image);
    antialias(p);
    // The starting state for each glyph: white outlines, no fill. A glyph may change it freely,
    // since the next icon gets a new painter.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    p.end();
    return savePng(image, f.target(name));
}

// Text takes its colour from the pen, so icon's white pen is what shows. The box is the whole 96
// pixel canvas.
void letter(QPainter& p, const QString& text, const QString& fontFile, double size) {
    p.setFont(fontOf(fontFile, size));
    p.drawText(QRectF(0, 0, 96, 96), Qt::AlignCenter, text);
}

void addIcons(Jobs& jobs, const Folders& f) {
    using Draw = std::function<void(QPainter&)>;
    const std::vector<std::pair<QString, Draw>> icons = {
        {"tool_Text.png", [](QPainter& p) { letter(p, "T", font::latoBlack, 64); }},
        {"tool_Music.png",
         [](QPainter& p) {
             // The stems stand just inside the right edges of the note heads drawn below: the
             // first head reaches 30 + 10 = 40 and its stem is at 38, the second reaches 74 with
             // its stem at 72.
             p.drawLine(QPointF(38, 70), QPointF(38, 22));
             p.drawLine(QPointF(38, 22), QPointF(72, 14));
             p.drawLine(QPointF(72, 14), QPointF(72, 62));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(30, 72), 10, 8);
             p.drawEllipse(QPointF(64, 64), 10, 8);
         }},
        {"pro_tool_Font.png", [](QPainter& p) { letter(p, "Aa", font::latoBlack, 44); }},
        {"pro_tool_Style.png",
         [](QPainter& p) {
             letter(p, "A", font::lobster, 58);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(76, 22), 5, 5);
         }},
        {"pro_tool_Color.png",
         [](QPainter& p) {
             const QColor c[] = {hex("#ff4f8b"), hex("#ffd200"), hex("#4fc3f7")};
             p.setPen(Qt::NoPen);
             // The centres lie 120 degrees apart (2.094 radians) on a circle of radius 16, and
             // starting at -1.57 puts the first one at the top, at (48, 34). They are about 28
             // apart, less than two radii, so the discs overlap.
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(c[i]);
                 p.drawEllipse(QPointF(48 + 16 * std::cos(i * 2.094 - 1.57),
                                       50 + 16 * std::sin(i * 2.094 - 1.57)),
                               16, 16);
             }
         }},
        {"pro_tool_AlignmentL.png",
         [](QPainter& p) {
             // Four lines at heights 26, 41, 56 and 71, long and short in turn. The three
             // alignment icons differ in which end of the short lines moves: here the right one,
             // 58 in place of 78.
             for (int i = 0; i < 4; ++i) p.drawLine(18, 26 + i * 15, i % 2 ? 58 : 78, 26 + i * 15);
         }},
        {"pro_tool_AlignmentC.png",
         [](QPainter& p) {
             for (int i = 0; i < 4; ++i)
                 p.drawLine(i % 2 ? 30 : 18, 26 + i * 15, i % 2 ? 66 : 78, 26 + i * 15);
         }},
        {"pro_tool_AlignmentR.png",
         [](QPainter& p) {
             for (int i = 0; i < 4; ++i) p.drawLine(i % 2 ? 38 : 18, 26 + i * 15, 78, 26 + i * 15);
         }},
        {"pro_tool_Text Gradient.png",
         [](QPainter& p) {
             QLinearGradient g(0, 18, 0, 78);
             g.setColorAt(0, hex("#ff7e5f"));
             g.setColorAt(1, hex("#8e2de2"));
             p.setPen(Qt::NoPen);
             p.setBrush(g);
             p.drawRoundedRect(QRectF(18, 18, 60, 60), 12, 12);
         }},
        {"pro_tool_Stroke.png",
         [](QPainter& p) {
             QPainterPath path;
             // Text added to a path can be outlined by the pen; with the brush off, the inside of
             // the letter stays clear. The point is the left end of the baseline, not a corner.
             path.addText(QPointF(20, 74), fontOf(font::latoBlack, 66), "A");
             p.setPen(QPen(Qt::white, 4));
             p.drawPath(path);
         }},
        {"pro_tool_Shadow.png",
         [](QPainter& p) {
             // The faint copy goes first so that the white letter covers it; moving its box by 8
             // both ways moves the centred letter by the same amount.
             p.setPen(hex("#ffffff", 90));
             p.setFont(fontOf(font::latoBlack, 60));
             p.drawText(QRectF(8, 8, 96, 96), Qt::AlignCenter, "A");
             p.setPen(Qt::white);
             p.drawText(QRectF(0, 0, 96, 96), Qt::AlignCenter, "A");
         }},
        {"pro_tool_Pattern.png",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             // Four squares of 15 make 60, the size of the frame drawn around them.
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x)
                     if ((x + y) % 2) p.drawRect(QRectF(18 + x * 15, 18 + y * 15, 15, 15));
             p.setPen(QPen(Qt::white, 3));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(18, 18, 60, 60));
         }},
    };
    // Name and drawing are captured by copy because the table is gone once this function returns.
    for (const auto& [name, draw] : icons)
        jobs.add(name, [f, name, draw] { return icon(f, name, draw); });
}

}  // namespace

QPainterPath heartPath(const QRectF& r) {
    QPainterPath path;
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    path.moveTo(o + QPointF(w * 0.5, h * 0.93));
    path.cubicTo(o + QPointF(w * 0.10, h * 0.62), o + QPointF(-w * 0.02, h * 0.30),
                 o + QPointF(w * 0.22, h * 0.12));
    path.cubicTo(o + QPointF(w * 0.36, h * 0.02), o + QPointF(w * 0.48, h * 0.12),
                 o + QPointF(w * 0.5, h * 0.24));
    path.cubicTo(o + QPointF(w * 0.52, h * 0.12), o + QPointF(w * 0.64, h * 0.02),
                 o + QPointF(w * 0.78, h * 0.12));
    path.cubicTo(o + QPointF(w * 1.02, h * 0.30), o + QPointF(w * 0.90, h * 0.62),
                 o + QPointF(w * 0.5, h * 0.93));
    path.closeSubpath();
    return path;
}

QPainterPath archPath(const QRectF& r) {
    QPainterPath path;
    const double radius = r.width() / 2;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    // Qt counts angles counter-clockwise from the right, so this starts at the left and sweeps
    // clockwise over the top. The box is as high as it is wide, which makes a true half circle: at
    // width 588 and top 6, the sides begin at 300. The rectangle must be at least half as tall as
    // it is wide.
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// The outline runs clockwise from the top left corner, and the same seed and rectangle give the
// same wobble.
QPainterPath brushPath(const QRectF& r, int seed) {
    // A rectangle whose edges wobble like a dry brush stroke.
    QRandomGenerator rng(seed);
    QPainterPath path;
    const int steps = 48;
    // Gives an offset within half the amount either way. Each edge adds or subtracts a further
    // half of a, so points only move inward, by at most a: 28 pixels for a height of 560.
    auto jitter = [&](double amount) { return (rng.generateDouble() - 0.5) * amount; };
    const double a = r.height() * 0.05;
    path.moveTo(r.topLeft());
    for (int i = 1; i <= steps; ++i)
        path.lineTo(r.left() + r.width() * i / steps, r.top() + jitter(a) + a * 0.5);
    for (int i = 1; i <= steps / 2; ++i)
        path.lineTo(r.right() + jitter(a) - a * 0.5, r.top() + r.height() * i / (steps / 2));
    for (int i = steps - 1; i >= 0; --i)
        path.lineTo(r.left() + r.width() * i / steps, r.bottom() + jitter(a) - a * 0.5);
    for (int i = steps / 2 - 1; i > 0; --i)
        path.lineTo(r.left() + jitter(a) + a * 0.5, r.top() + r.height() * i / (steps / 2));
    path.closeSubpath();
    return path;
}

// Each file name appears here as the job's name and again where the file is saved, so a renaming
// has to change both.
void addStillImages(Jobs& jobs, const Folders& f) {
    jobs.add("black.jpg", [f] { return blackJpeg(f); });
    jobs.add("add.png", [f] { return addPlaceholder(f); });
    jobs.add("homefeedlogo_launch.png", [f] { return launchLogo(f); });
    jobs.add("bg_add.png", [f] { return backgroundCell(f, true); });
    jobs.add("bg_back.png", [f] { return backgroundCell(f, false); });
    // The count must match the number of makers in pattern, which does not check its index.
    for (int i = 0; i < 7; ++i)
        jobs.add(QStringLiteral("pattern%1.png").arg(i), [f, i] { return pattern(f, i); });
    // The inset leaves a black margin, here 8 pixels around a circle 784 across, so the smoothed
    // edge is not cut off by the image border.
    jobs.add("mask_circle.png", [f] {
        return maskImage(f, "mask_circle.png", QSize(800, 800),
                         [](QPainter& p, QRectF r) { p.drawEllipse(r.adjusted(8, 8, -8, -8)); });
    });
    jobs.add("mask_heart.png", [f] {
        return maskImage(f, "mask_heart.png", QSize(800, 760), [](QPainter& p, QRectF r) {
            p.drawPath(heartPath(r.adjusted(10, 10, -10, -10)));
        });
    });
    jobs.add("mask_arch.png", [f] {
        return maskImage(f, "mask_arch.png", QSize(600, 900), [](QPainter& p, QRectF r) {
            p.drawPath(archPath(r.adjusted(6, 6, -6, -6)));
        });
    });
    jobs.add("mask_brush.png", [f] {
        return maskImage(f, "mask_brush.png", QSize(960, 640), [](QPainter& p, QRectF r) {
            p.drawPath(brushPath(r.adjusted(40, 40, -40, -40), 5));
        });
    });
    jobs.add("mask_rg_diagonal.png", [f] { return redGreenDiagonal(f); });
    addIcons(jobs, f);
}

}  // namespace content
