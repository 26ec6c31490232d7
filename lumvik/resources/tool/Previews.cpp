/*
 * Renders a 90-frame placeholder movie for each template. addTemplatePreviews queues one job per
 * template; the job runs preview, which loads the background and sticker art into a cache and
 * calls drawPreviewFrame for each frame with the time in seconds. That function paints back to
 * front: background, overlays, stickers, texts. The state of a layer follows from the time alone,
 * so frames share nothing but the cached pictures. Template positions run from -1 to 1 with y
 * pointing up, and sizes are fractions of the canvas height.
 */
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Art.h"
#include "Ffmpeg.h"
#include "Motion.h"
#include "Stickers.h"
#include "TemplateData.h"
#include "Templates.h"

namespace content {

using namespace tpl;

namespace {

// Clip outline for an overlay. A split overlay that doesn't hold exactly two pictures also ends up
// here and gets the plain rectangle.
QPainterPath shapePath(Shape shape, const QRectF& box) {
    QPainterPath path;
    switch (shape) {
        case Shape::circle:
            path.addEllipse(box);
            break;
        case Shape::heart:
            path = heartPath(box);
            break;
        case Shape::arch:
            path = archPath(box);
            break;
        default:
            path.addRect(box);
            break;
    }
    return path;
}

// Box of a layer whose picture has proportions aspect, in pixels of a w x h canvas.
QRectF layerBox(double posX, double posY, double scale, double aspect, double w, double h) {
    // The scale sets the height, and the width follows from it. On a 360 x 640 canvas, position
    // (0, 0.5) with scale 0.5 and aspect 1 gives a 320 pixel square centred on (180, 160).
    const double boxH = scale * h;
    const double boxW = boxH * aspect;
    const QPointF c((posX + 1) * w / 2, (1 - posY) * h / 2);
    return QRectF(c.x() - boxW / 2, c.y() - boxH / 2, boxW, boxH);
}

// Width over height of the box a shape is drawn in. Shapes without proportions of their own take
// those of the canvas, so at scale 1 they cover it exactly.
double shapeAspect(Shape shape, double canvasAspect) {
    switch (shape) {
        case Shape::arch:
            return 600.0 / 900.0;
        case Shape::heart:
            return 540.0 / 514.0;
        case Shape::circle:
            return 1.0;
        case Shape::split:
            return 16.0 / 9.0;
        default:
            return canvasAspect;
    }
}

// Progress of an entrance that starts at second at and lasts span seconds, held at 0 before and at
// 1 after. With at = 1 and span = 0.5, t = 1.25 gives 0.5.
double appear(double t, double at, double span = 0.6) {
    return std::clamp((t - at) / span, 0.0, 1.0);
}

// Pictures a preview draws on every frame, read once.
struct PreviewCache {
    QImage background;
    // Same order and length as the template's stickers, because drawPreviewFrame looks them up by
    // index.
    QList<QImage> stickerArts;
    QMap<QString, QImage> photos;

    // Reads the file on first use. A picture that fails to load is stored as a null image, so it
    // isn't tried again on each frame.
    const QImage& photo(const Folders& f, const QString& name) {
        auto it = photos.find(name);
        if (it == photos.end()) it = photos.insert(name, QImage(f.photo(name)));
        return *it;
    }
};

void drawPreviewFrame(QPainter& p, const Template& tpl, const Folders& f, QSize size, double t,
                      PreviewCache& cache) {
    const double w = size.width(), h = size.height(), aspect = w / h;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QImage& bg = cache.background;
    p.save();
    p.translate(w / 2, h / 2);
    // The cached background is 1.15 times the canvas, and 1.15 * 0.87 is just over 1, so the
    // smallest zoom still leaves no bare edge. By three seconds the zoom reaches 0.92.
    const double zoom = 0.87 + 0.05 * t / 3.0;
    p.scale(zoom, zoom);
    p.drawImage(QPointF(-bg.width() / 2.0, -bg.height() / 2.0), bg);
    p.restore();

    for (const auto& o : tpl.overlays) {
        // The square root makes the overlay grow fast at first and settle gently, from 60% to its
        // full size in half a second.
        const double k = 0.6 + 0.4 * std::sqrt(appear(t, o.at, 0.5));
        const QRectF box =
            layerBox(o.posX, o.posY, o.scale * k, shapeAspect(o.shape, aspect), w, h);
        p.setOpacity(appear(t, o.at, 0.4));
        if (o.shape == Shape::split && o.contents.size() == 2) {
            // The middle of the slanted seam slides from 1.1 to 0.52 of the box width within a
            // second, so the first picture fills nearly the whole box before the second one comes
            // in from the right.
            const double x = box.left() + box.width() * (1.1 - 0.58 * appear(t, o.at, 1.0));
            QPainterPath left, right;
            left.addPolygon(
                QPolygonF({box.topLeft(), QPointF(x + box.width() * 0.12, box.top()),
                           QPointF(x - box.width() * 0.12, box.bottom()), box.bottomLeft()}));
            right.addRect(box);
            right = right.subtracted(left);
            p.setClipPath(left);
            p.drawImage(box, cover(cache.photo(f, o.contents[0].second), box.size().toSize()));
            p.setClipPath(right);
            p.drawImage(box, cover(cache.photo(f, o.contents[1].second), box.size().toSize()));
        } else {
            QPainterPath clip;
            // Both diagonal shapes are cut by the same curve, one keeping the part above it and
            // the other the rest, so two overlays with equal boxes meet without a gap.
            if (o.shape == Shape::diagonalRed || o.shape == Shape::diagonalGreen) {
                QPainterPath red;
                red.moveTo(box.topLeft());
                red.lineTo(box.topRight());
                red.lineTo(box.right(), box.top() + box.height() * 0.38);
                red.cubicTo(box.left() + box.width() * 0.65, box.top() + box.height() * 0.52,
                            box.left() + box.width() * 0.35, box.top() + box.height() * 0.44,
                            box.left(), box.top() + box.height() * 0.62);
                red.closeSubpath();
                QPainterPath all;
                all.addRect(box);
                clip = o.shape == Shape::diagonalRed ? red : all.subtracted(red);
            } else {
                clip = shapePath(o.shape, box);
            }
            // The overlay must have at least one content entry here.
            QString file = o.contents.first().second;
            for (const auto& bg : movingBackgrounds())
                if (bg.movie == file) file = bg.photo;  // a moving clip: the photo it moves
            const QImage& picture = cache.photo(f, file);
            p.setClipPath(clip);
            p.drawImage(box, cover(picture, box.size().toSize()));
        }
        // Clip and opacity belong to the painter, so they are reset or the next layers would be
        // cut and faded too.
        p.setClipping(false);
        p.setOpacity(1);
    }

    for (int i = 0; i < tpl.stickers.size(); ++i) {
        const Sticker& s = tpl.stickers[i];
        const StickerDesign& design = stickerByMovie(s.movie);
        // The loop position comes from the movie's time, not from the sticker's entrance, so a
        // late sticker joins its loop part-way.
        QImage frame =
            stickerFrame(design, cache.stickerArts[i], 256, std::fmod(t / kStickerSeconds, 1.0));
        const QRectF box =
            layerBox(s.posX, s.posY, s.scale * (0.5 + 0.5 * appear(t, s.at, 0.5)), 1.0, w, h);
        p.setOpacity(appear(t, s.at, 0.4) * s.opacity);
        // Screen leaves the canvas unchanged under black pixels and lightens it under bright ones.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        if (!s.gradient.isEmpty() || (!s.color.isEmpty() && s.color != "#000000")) {
            // Tinted stickers: the light parts take the sticker's colour.
            QImage tinted(frame.size(), QImage::Format_RGB32);
            // Multiplying turns white into the tint and keeps black black, so Screen still drops
            // the dark ground. A gradient needs two colours and wins over the plain colour.
            QPainter tp(&tinted);
            tp.drawImage(0, 0, frame);
            tp.setCompositionMode(QPainter::CompositionMode_Multiply);
            if (!s.gradient.isEmpty()) {
                QLinearGradient g(0, 0, 0, frame.height());
                g.setColorAt(0, hex(s.gradient[0]));
                g.setColorAt(1, hex(s.gradient[1]));
                tp.fillRect(tinted.rect(), g);
            } else {
                tp.fillRect(tinted.rect(), hex(s.color));
            }
            tp.end();
            frame = tinted;
        }
        p.drawImage(box, frame);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(1);
    }

    for (const auto& x : tpl.texts) {
        const double a = appear(t, x.at, 0.7);
        if (a <= 0) continue;
        const int lines = int(x.text.count('\n')) + 1;
        const double fit = x.maxHalfWidth * aspect / (rasterAspect(x));
        // Height of one line in pixels: the template's own value, or less where the width limit
        // asks for it.
        const double lineHeight = std::min(x.lineHeight, fit) * h;
        QFont font = fontOf(x.font, 100);
        // Pixel size per pixel of font height. If the font is 125 high at size 100, k is 0.8 and a
        // 50 pixel line gets size 40. The lower bound of 1 is there because QFont rejects a pixel
        // size of zero.
        const double k = 100 / QFontMetricsF(font).height();
        font.setPixelSize(std::max(1, int(lineHeight * k)));
        const QFontMetricsF m(font);
        // The text starts 3% of the canvas height too low and rises into place as it fades in.
        const QPointF centre((x.posX + 1) * w / 2, (1 - x.posY) * h / 2 + (1 - a) * h * 0.03);
        const QStringList parts = x.text.split('\n');
        for (int i = 0; i < parts.size(); ++i) {
            // Centres the whole block: two 40 pixel lines around y = 200 start at 160 and 200.
            const double y = centre.y() - lineHeight * lines / 2 + lineHeight * i;
            QRectF row(0, y, w, lineHeight);
            int flags = Qt::AlignVCenter;
            if (x.align == AlignmentType::left) {
                // All rows share one left edge, found by centring the widest line plus a margin
                // that grows with the font size.
                double widest = 0;
                for (const QString& part : parts)
                    widest = std::max(widest, m.horizontalAdvance(part));
                const double rasterWidth = widest + 787.5 * font.pixelSize() / 450.0;
                row.setLeft(centre.x() - rasterWidth / 2);
                flags |= Qt::AlignLeft;
            } else {
                row.moveLeft(centre.x() - w / 2);
                flags |= Qt::AlignHCenter;
            }
            if (!x.boxes.isEmpty()) {
                const double tw = m.horizontalAdvance(parts[i]);
                QRectF boxRect(flags & Qt::AlignLeft ? row.left() : centre.x() - tw / 2, y, tw,
                               lineHeight);
                p.setOpacity(a);
                p.fillRect(boxRect.adjusted(-lineHeight * 0.25, 0, lineHeight * 0.25, 0),
                           hex(x.boxColor));
            }
            p.setOpacity(a);
            p.setFont(font);
            // shadowY only switches the shadow on; its offset is always 4% of the line height.
            if (x.shadowY != 0) {
                p.setPen(hex(x.shadow, 160));
                p.drawText(row.translated(0, lineHeight * 0.04), flags, parts[i]);
            }
            if (x.neon) {
                p.setPen(hex(x.color, 90));
                // Nine faint copies on a 3 x 3 grid, two pixels apart, build up the glow under the
                // text.
                for (int dx = -2; dx <= 2; dx += 2)
                    for (int dy = -2; dy <= 2; dy += 2)
                        p.drawText(row.translated(dx, dy), flags, parts[i]);
            }
            // Gradients and patterns are reduced to one flat colour, and a pattern overrides the
            // rest.
            QColor colour = hex(x.gradient.isEmpty() ? x.color : x.gradient[1]);
            if (!x.pattern.isEmpty()) colour = hex("#fff6e9");
            p.setPen(colour);
            p.drawText(row, flags, parts[i]);
        }
        p.setOpacity(1);
    }
}

bool preview(const Folders& f, const Template& tpl) {
    // Placeholders only: the exporter renders the real previews from the same templates.
    const double aspect = aspectOf(tpl.ratio);
    // The longer side is 640 and the other is rounded to an even number: 9:16 gives 360 x 640.
    const QSize size = aspect >= 1 ? QSize(640, int(std::lround(640 / aspect / 2)) * 2)
                                   : QSize(int(std::lround(640 * aspect / 2)) * 2, 640);
    PreviewCache cache;
    cache.background = cover(QImage(f.photo(tpl.previewPhoto)), (QSizeF(size) * 1.15).toSize());
    for (const auto& s : tpl.stickers)
        cache.stickerArts.append(stickerArt(stickerByMovie(s.movie), f));
    MovieWriter movie(f.target(tpl.name), size.width(), size.height(), 30, 26);
    QImage frame(size, QImage::Format_RGB32);
    // 90 frames at 30 per second last three seconds, the span the background zoom is worked out
    // for.
    for (int i = 0; i < 90; ++i) {
        frame.fill(Qt::black);
        QPainter p(&frame);
        drawPreviewFrame(p, tpl, f, size, i / 30.0, cache);
        p.end();
        movie.add(frame);
    }
    return movie.finish();
}

}  // namespace

void addTemplatePreviews(Jobs& jobs, const Folders& folders) {
    // The job keeps a reference to the template, so the list from templates() must outlive the
    // jobs; the folders are copied.
    for (const auto& tpl : templates())
        jobs.add(tpl.name, [folders, &tpl] { return preview(folders, tpl); });
}

}  // namespace content
