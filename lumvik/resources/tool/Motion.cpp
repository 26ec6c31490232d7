/*
 * Renders the movies that are drawn frame by frame: a blank clip, drifting photo backgrounds, mask
 * reveals and previews of the sticker animations. addMovies queues one job for each, and every job
 * has its own MovieWriter, repaints a single QImage for each frame and hands it over. Motion comes
 * from a time value passed through the easing curves, so a frame depends only on its index. The
 * two static lists at the end feed both the jobs and other users, and the jobs rely on their order
 * and lifetime.
 */
#include "Motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Art.h"
#include "Ffmpeg.h"
#include "Stickers.h"

namespace content {

namespace {

constexpr double kTau = 2 * M_PI;

// Fast start and soft stop: 0.5 gives 0.875. Clamping lets callers pass times before the start or
// after the end, which then hold at 0 or 1.
double easeOut(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 1 - std::pow(1 - x, 3);
}

// Slow at both ends and symmetrical: 0.25 gives 0.0625 and 0.75 gives 0.9375.
double easeInOut(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
}

// Overshoots a little before settling, for pops.
double easeBack(double x) {
    x = std::clamp(x, 0.0, 1.0);
    // With 1.7 the curve starts at 0, peaks near 1.10 at about x = 0.58 and ends at exactly 1.
    const double c = 1.7;
    return 1 + (c + 1) * std::pow(x - 1, 3) + c * std::pow(x - 1, 2);
}

// 60 frames at 30 a second make two seconds of black.
bool blankMovie(const Folders& f) {
    MovieWriter movie(f.target("blank.mp4"), 64, 64, 30, 30);
    QImage black(64, 64, QImage::Format_RGB32);
    black.fill(Qt::black);
    for (int i = 0; i < 60; ++i) movie.add(black);
    return movie.finish();
}

// Fades from alpha at the centre to nothing at radius r. It paints with the composition mode the
// caller has set.
void lightBlob(QPainter& p, QPointF c, double r, const QColor& colour, double alpha) {
    QRadialGradient g(c, r);
    QColor inner = colour;
    inner.setAlphaF(alpha);
    QColor outer = colour;
    outer.setAlphaF(0);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Moves an enlarged photo under the frame, then adds two lights and a vignette. The frame is not
// cleared between rounds, so every drift must cover it completely, or parts of the previous frame
// would show.
bool backgroundMovie(const Folders& f, const MovingBackground& bg) {
    const QImage photo(f.photo(bg.photo));
    if (photo.isNull()) return false;
    const QSize size(bg.width, bg.height);
    // Room to move: the picture covers a frame 22 % larger than the movie.
    const QImage source = cover(photo, size * 1.22);
    MovieWriter movie(f.target(bg.movie), bg.width, bg.height, 30, 27);
    const int frames = int(kBackgroundSeconds * 30);
    QImage frame(size, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        // Dividing by frames - 1 makes the last frame land exactly on 1, so the drift finishes its
        // path.
        const double t = double(i) / (frames - 1);
        const double e = easeInOut(t);
        QPainter p(&frame);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(bg.width / 2.0, bg.height / 2.0);
        // The hidden margin on each side: for 1280x720 the source is 1562x878, which leaves 141
        // and 79 pixels.
        const double spareX = (source.width() - bg.width) / 2.0;
        const double spareY = (source.height() - bg.height) / 2.0;
        // With the origin at the centre, scaling and turning happen around the middle of the
        // picture.
        p.translate(centre);
        switch (bg.drift) {
            case Drift::pan:
                // A slow sideways glide with a hint of push-in.
                p.translate(spareX * (0.9 - 1.8 * e), spareY * 0.3 * std::sin(kTau * t * 0.5));
                p.scale(1 + 0.04 * e, 1 + 0.04 * e);
                break;
            case Drift::zoom: {
                // The lowest scale must keep the frame covered: 0.84 x 1.22 is about 1.02, just
                // above 1.
                const double k = 0.84 + 0.16 * e;  // from the whole source in toward its middle
                p.scale(k, k);
                break;
            }
            case Drift::glow:
                // 0.86 x 1.22 is about 1.05, and the extra covers the corners while the picture
                // turns by up to one degree.
                p.scale(0.86 + 0.06 * e, 0.86 + 0.06 * e);
                p.rotate(1.0 * std::sin(kTau * t * 0.5));
                break;
        }
        p.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
        // The lights and the vignette are placed in frame coordinates, so they must not follow the
        // drift.
        p.resetTransform();
        // Coloured light drifts across: the colour change that keeps a still picture alive.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        const double r = std::max(bg.width, bg.height) * 0.55;
        // With glow the light is the main effect, so it is about twice as strong as over the other
        // drifts.
        const double strength = bg.drift == Drift::glow ? 0.55 : 0.28;
        lightBlob(p,
                  QPointF(bg.width * (0.2 + 0.6 * t), bg.height * (0.3 + 0.2 * std::sin(kTau * t))),
                  r, hex(bg.lightA), strength);
        lightBlob(
            p, QPointF(bg.width * (0.85 - 0.5 * t), bg.height * (0.75 - 0.15 * std::cos(kTau * t))),
            r * 0.8, hex(bg.lightB), strength * 0.8);
        // A soft vignette keeps titles readable at the edges.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        QRadialGradient vignette(QPointF(bg.width / 2.0, bg.height / 2.0),
                                 std::hypot(bg.width, bg.height) * 0.6);
        // Multiplying by white changes nothing, so the middle stays as it is up to 0.55 of the
        // radius. The corners lie at 0.5 / 0.6 = 0.83 of it, where red falls to about 189 of 255.
        vignette.setColorAt(0.55, QColor(255, 255, 255));
        vignette.setColorAt(1, QColor(150, 150, 160));
        p.fillRect(frame.rect(), vignette);
        // The painter must let go of the frame before the writer reads its pixels.
        p.end();
        movie.add(frame);
    }
    return movie.finish();
}

// --- mask movies: white (or red and green) shapes that open up over black -------------------

bool maskMovie(const Folders& f, const QString& name, QSize size, double seconds,
               const std::function<void(QPainter&, QSizeF, double)>& draw) {
    MovieWriter movie(f.target(name), size.width(), size.height(), 30, 20);
    const int frames = int(seconds * 30);
    QImage frame(size, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        frame.fill(Qt::black);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        draw(p, QSizeF(size), i / 30.0);
        p.end();
        movie.add(frame);
    }
    return movie.finish();
}

void circleReveal(QPainter& p, QSizeF s, double t) {
    // Half the diagonal is the radius that reaches the corners, about 382 for 540x540, so the
    // frame is fully white from 1.2 seconds on.
    const double r = std::hypot(s.width(), s.height()) * 0.5 * easeOut(t / 1.2);
    p.drawEllipse(QPointF(s.width() / 2, s.height() / 2), r, r);
}

void heartReveal(QPainter& p, QSizeF s, double t) {
    // The beat starts after the pop has settled at 0.9 seconds. max() drops the negative half of
    // the sine, so the heart swells by 3 % and then rests.
    const double beat = t > 1.2 ? 1 + 0.03 * std::max(0.0, std::sin(kTau * (t - 1.2) * 1.2)) : 1;
    const double k = easeBack(t / 0.9) * beat;
    p.translate(s.width() / 2, s.height() / 2);
    p.scale(k, k);
    // The 12 pixel margin leaves room for the beat: at a width of 540 half the box is 258, and 258
    // x 1.03 is 266, still within 270.
    p.drawPath(heartPath(
        QRectF(-s.width() / 2 + 12, -s.height() / 2 + 12, s.width() - 24, s.height() - 24)));
}

void barsReveal(QPainter& p, QSizeF s, double t) {
    const int bars = 5;
    const double w = s.width() / bars;
    for (int i = 0; i < bars; ++i) {
        // Each bar starts 0.12 seconds after the one before and takes 0.8, so the fifth is full at
        // 1.28. Before its start the easing clamps the height to 0.
        const double h = s.height() * easeOut((t - i * 0.12) / 0.8);
        // Odd bars grow down from the top, even ones up from the bottom.
        const double y = i % 2 ? 0 : s.height() - h;
        // Half a pixel of overlap on both sides hides seams between neighbouring bars.
        p.drawRect(QRectF(i * w - 0.5, y, w + 1, h));
    }
}

void splitRedGreen(QPainter& p, QSizeF s, double t) {
    p.fillRect(QRectF(QPointF(0, 0), s), Qt::red);
    // The green side slides in from the right and settles just past the middle, then breathes.
    const double settle = 0.52 + 0.03 * std::sin(kTau * std::max(0.0, t - 1.0) / 3.0);
    // At the start x is 1.15 widths and the slanted edge leans 0.12 to either side, so its lower
    // end is at 1.03 and the green is still out of view.
    const double x = s.width() * (1.15 - (1.15 - settle) * easeOut(t / 1.0));
    const double lean = s.width() * 0.12;
    QPolygonF green;
    green << QPointF(x + lean, 0) << QPointF(s.width() + 1, 0) << QPointF(s.width() + 1, s.height())
          << QPointF(x - lean, s.height());
    p.setBrush(Qt::green);
    p.drawPolygon(green);
}

// --- previews of the sticker animations ------------------------------------------------------

bool animationPreview(const Folders& f, int type, const QString& name) {
    const int side = 240, frames = 48;
    const StickerDesign& star = stickerByMovie("st_misc_star.mp4");
    const QImage art = stickerArt(star, f);
    if (art.isNull()) return false;
    MovieWriter movie(f.target(name), side, side, 30, 24);
    QImage frame(side, side, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / frames;
        const double in = easeOut(t / 0.55);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QLinearGradient g(0, 0, side, side);
        g.setColorAt(0, hex("#2e2a45"));
        g.setColorAt(1, hex("#1b1a28"));
        p.fillRect(frame.rect(), g);
        p.translate(side / 2.0, side / 2.0);
        // Fades out over the last tenth of the clip, so that a looping preview does not cut off
        // hard.
        double opacity = t > 0.9 ? (1 - t) / 0.1 : 1;
        // far is 180 pixels from the centre. The art is at most 120 wide, so its near edge starts
        // at 120 + 180 - 60 = 240, just outside the frame.
        const double far = side * 0.75;
        // Runs from -84 to +84 pixels around the centre and stops at t = 0.9, when the fade
        // begins.
        const double move = (easeInOut(t / 0.9) - 0.5) * side * 0.7;
        // The cases follow the order of stickerAnimations(): 0 to 3 enter from a side, 4 pops, 5
        // twirls, 6 to 9 drift across, and the rest float. Positive y points down, so entering
        // from the top starts with a negative offset.
        switch (type) {
            case 0:
                p.translate(far * (1 - in), 0);
                break;
            case 1:
                p.translate(-far * (1 - in), 0);
                break;
            case 2:
                p.translate(0, -far * (1 - in));
                break;
            case 3:
                p.translate(0, far * (1 - in));
                break;
            case 4: {
                // The curve is 0 on the first frame, and a scale of 0 would leave a transform that
                // cannot be inverted.
                const double k = std::max(0.001, easeBack(t / 0.5));
                p.scale(k, k);
                break;
            }
            case 5: {
                const double k = std::max(0.001, easeOut(t / 0.55));
                // Turns from -180 degrees to 0 while growing, so the star arrives upright.
                p.rotate(-180 * (1 - k));
                p.scale(k, k);
                break;
            }
            case 6:
                p.translate(move, 0);
                break;
            case 7:
                p.translate(-move, 0);
                break;
            case 8:
                p.translate(0, -move);
                break;
            case 9:
                p.translate(0, move);
                break;
            default:
                // Multiplies the fade-out rather than replacing it, so this case fades at both
                // ends and bobs by about 7 pixels between.
                opacity *= std::clamp(t / 0.4, 0.0, 1.0);
                p.translate(0, std::sin(kTau * t) * side * 0.03);
                break;
        }
        p.setOpacity(opacity);
        const QSizeF s = QSizeF(art.size()).scaled(side * 0.5, side * 0.5, Qt::KeepAspectRatio);
        p.drawImage(QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()), art);
        p.end();
        movie.add(frame);
    }
    return movie.finish();
}

}  // namespace

// Jobs keep references to these entries, and the catalogue lists the same movies. The list is
// static and const so that the references stay valid while the jobs run.
const std::vector<MovingBackground>& movingBackgrounds() {
    static const std::vector<MovingBackground> list = {
        {"bg_sunset_glide.mp4", "photo_dune_sunset.jpg", 1280, 720, Drift::pan, "#ffd26f",
         "#ff7e5f"},
        {"bg_violet_push.mp4", "photo_hex_violet.jpg", 720, 1280, Drift::zoom, "#ff2e88",
         "#00e5ff"},
        {"bg_ocean_glow.mp4", "photo_drool_ocean.jpg", 720, 1280, Drift::glow, "#6dd5ed",
         "#ffffff"},
        {"bg_gold_push.mp4", "photo_truchet_gold.jpg", 720, 1280, Drift::zoom, "#fff1b8",
         "#ff9f1c"},
        {"bg_dusk_glow.mp4", "photo_dune_dusk.jpg", 720, 1280, Drift::glow, "#ff4f8b", "#8e2de2"},
        {"bg_night_glide.mp4", "photo_truchet_night.jpg", 1280, 720, Drift::pan, "#00e5ff",
         "#2c5364"},
        {"bg_ember_glow.mp4", "photo_drool_ember.jpg", 1280, 720, Drift::glow, "#ffd200",
         "#f12711"},
    };
    return list;
}

// The position of an entry selects the motion in animationPreview, so the order here and the cases
// there must change together. An entry added after the last one would get the floating motion.
const std::vector<StickerAnimation>& stickerAnimations() {
    static const std::vector<StickerAnimation> list = {
        {"StickerAnimRightFilter", "sa_right.mp4", "From right"},
        {"StickerAnimLeftFilter", "sa_left.mp4", "From left"},
        {"StickerAnimTopFilter", "sa_top.mp4", "From top"},
        {"StickerAnimBottomFilter", "sa_bottom.mp4", "From bottom"},
        {"StickerAnimCenter1Filter", "sa_pop.mp4", "Pop"},
        {"StickerAnimCenter2Filter", "sa_twirl.mp4", "Twirl"},
        {"StickerAnimMoveRightFilter", "sa_drift_right.mp4", "Drift right"},
        {"StickerAnimMoveLeftFilter", "sa_drift_left.mp4", "Drift left"},
        {"StickerAnimMoveUpFilter", "sa_drift_up.mp4", "Drift up"},
        {"StickerAnimMoveDownFilter", "sa_drift_down.mp4", "Drift down"},
        {"StickerAnimFilter", "sa_float.mp4", "Float"},
    };
    return list;
}

// Only queues the work; nothing is drawn until the jobs run. Each job therefore holds its own copy
// of the folders, as the caller's object may be gone by then.
void addMovies(Jobs& jobs, const Folders& f) {
    jobs.add("blank.mp4", [f] { return blankMovie(f); });
    for (const auto& bg : movingBackgrounds())
        jobs.add(bg.movie, [f, &bg] { return backgroundMovie(f, bg); });
    jobs.add("mask_circle_reveal.mp4", [f] {
        return maskMovie(f, "mask_circle_reveal.mp4", QSize(540, 540), 3, circleReveal);
    });
    jobs.add("mask_heart_reveal.mp4", [f] {
        return maskMovie(f, "mask_heart_reveal.mp4", QSize(540, 514), 3, heartReveal);
    });
    jobs.add("mask_bars_reveal.mp4", [f] {
        return maskMovie(f, "mask_bars_reveal.mp4", QSize(720, 1280), 2.5, barsReveal);
    });
    jobs.add("mask_split_rg.mp4",
             [f] { return maskMovie(f, "mask_split_rg.mp4", QSize(1280, 720), 4, splitRedGreen); });
    const auto& animations = stickerAnimations();
    for (int i = 0; i < int(animations.size()); ++i)
        jobs.add(animations[i].preview,
                 [f, i, name = animations[i].preview] { return animationPreview(f, i, name); });
}

}  // namespace content
