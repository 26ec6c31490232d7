/*
 * Works out where the canvas, a selection frame, its handles, the play button and the covered note
 * go, from plain sizes and a layer's transform. The functions hold no state: each result depends
 * on the arguments alone. Layer positions run from -1 to 1 with y upwards, while the results are
 * in points with y downwards, so y is flipped wherever the two meet.
 */
#include "lumvik/editor/canvas/CanvasGeometry.h"

#include <QLineF>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace lumvik::canvas {

// In a 400 x 300 overlay the box is 360 x 300. Ratio 1 is limited by the height and gives 300 x
// 300 at (50, 0); ratio 16:9 is limited by the width and gives 360 x 202.5 at (20, 48.75).
QRectF videoRect(double ratio, QSizeF overlay) {
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 1.
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    const double boxW = 0.9 * overlay.width(), boxH = overlay.height();
    double w = boxW, h = boxH;
    if (boxH <= 0 || boxW <= 0) {
        w = h = 0;
    } else if (boxW / boxH > ratio) {
        w = boxH * ratio;
    } else {
        h = boxW / ratio;
    }
    return {(overlay.width() - w) / 2, (overlay.height() - h) / 2, w, h};
}

namespace {

// A layer's box on a W x H canvas, turned as the render turns it.
QPolygonF layerBox(const BaseInfo& layer, double W, double H) {
    const TransInfo& trans = *layer.transInfo;
    // Absolute values keep the sides positive for a negative scale or aspect.
    const double h = std::abs(trans.scale) * H, w = h * std::abs(trans.aspectIn);
    const QPointF centre((trans.posX + 1) * W * 0.5, (1 - trans.posY) * H * 0.5);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    // A positive Qt turn is clockwise where y points down, so the layer's angle changes sign.
    turn.rotateRadians(-trans.rotateZ);
    return turn.map(QPolygonF(QRectF(-w / 2, -h / 2, w, h)));
}

// Both ends count: a layer at 2 lasting 3 shows from 2 to 5 inclusive.
bool showsAt(const BaseInfo& layer, double t) {
    return !layer.hidden && layer.mediaType != MediaType::music && t >= layer.atTime &&
           t <= layer.atTime + layer.duration;
}

}  // namespace

// Only layers met after the given one in layerList count, so a layer that is not in the list is
// never covered.
bool coveredAbove(const Project& project, const BaseInfo& layer, QSizeF canvas, double t) {
    const double W = canvas.width(), H = canvas.height();
    if (!(W > 0) || !(H > 0)) return false;
    const QPolygonF box = layerBox(layer, W, H);
    bool above = false;
    for (const BaseInfoPtr& other : project.layerList) {
        if (other.get() == &layer) {
            above = true;
            continue;
        }
        if (above && other && showsAt(*other, t) && layerBox(*other, W, H).intersects(box))
            return true;
    }
    return false;
}

QPointF frameCenter(const TransInfo& trans, const QRectF& canvas) {
    return {canvas.x() + canvas.width() * (trans.posX + 1) / 2,
            canvas.y() + canvas.height() * (1 - trans.posY) / 2};
}

QSizeF frameSize(const TransInfo& trans, const QRectF& canvas) {
    const double h = canvas.height() * trans.scale;
    // With a canvas 300 high, scale 0.5 and aspect 2 the layer is 300 x 150 and the frame 330 x
    // 180.
    return {h * trans.aspectIn + btnSize, h + btnSize};
}

// For a 20 x 10 box with sideRoom 4, the letters ask for 11 sideways and the narrow box for 5, so
// 11 wins; the low box asks for 10 up and down.
QSizeF handleOutset(QSizeF box, double sideRoom) {
    const double half = btnSize / 2;
    return {std::max({0.0, half - sideRoom, half - box.width() / 2}),
            std::max(0.0, half - box.height() / 2)};
}

// Without an outset a handle fills the inside of its corner of the bounds, which puts its centre
// on the layer's own corner. In bounds of 330 x 180 btnResize is at (300, 150), centred on (315,
// 165).
QRectF handleRect(Handle handle, QSizeF bounds, QSizeF outset) {
    const double s = btnSize, W = bounds.width(), H = bounds.height();
    const double x = outset.width(), y = outset.height();
    switch (handle) {
        case Handle::btnDelete:
            return {-x, -y, s, s};
        case Handle::btnRotate:
        case Handle::btnMaskRotate:
            return {-x, H - s + y, s, s};
        case Handle::btnResize:
        case Handle::btnMaskResize:
            return {W - s + x, H - s + y, s, s};
        case Handle::btnMove:
        case Handle::btnMaskMove:
            return {W - s + x, -y, s, s};
        case Handle::none:
            break;
    }
    return {};
}

QPointF playButtonPlace(QSizeF preview, const QRectF& canvas, const QRectF& area, QSizeF button) {
    // Away from the edges of the preview and of the canvas.
    constexpr double edge = 12;
    const double w = preview.width(), h = preview.height(), bw = button.width();
    const double bottom = h - button.height() - edge;
    const QPointF home((w - bw) / 2, bottom);
    const QPointF places[] = {
        home,
        {canvas.right() + edge, bottom},
        {canvas.left() - edge - bw, bottom},
        {area.right() + edge, bottom},
        {area.left() - edge - bw, bottom},
        {edge, bottom},
        {w - bw - edge, bottom},
        {(w - bw) / 2, edge},
        {edge, edge},
        {w - bw - edge, edge},
    };
    // The free place nearest the bottom centre: a corner of a wide preview can lie far from the
    // canvas while a place over its top or beside the frame is free.
    const auto distance = [&](QPointF place) { return QLineF(place, home).length(); };
    std::optional<QPointF> nearest;
    // Starts at the bottom centre so that there is an answer even when every place is passed over
    // as too far left or right.
    QPointF best = places[0];
    double leastCovered = -1;
    for (const QPointF& place : places) {
        const QRectF rect(place, button);
        if (place.x() < 0 || rect.right() > w) continue;
        const QRectF covered = rect.intersected(area);
        const double size = covered.isEmpty() ? 0 : covered.width() * covered.height();
        if (size == 0) {
            // The strict comparison lets the earlier place win a tie. In a preview 400 wide with
            // the canvas from 100 to 300 and a button 40 wide, the places beside the canvas are
            // both 132 from home, and the right one is taken.
            if (!nearest || distance(place) < distance(*nearest)) nearest = place;
        } else if (leastCovered < 0 || size < leastCovered) {
            leastCovered = size;
            best = place;
        }
    }
    return nearest.value_or(best);
}

QPointF coveredNotePlace(const QRectF& frame, QSizeF note, const QRectF& view,
                         const QRectF& keepOff) {
    constexpr double gap = 4;
    const double below = frame.bottom() + gap, above = frame.top() - gap - note.height();
    std::vector<double> rows;
    if (below + note.height() <= view.bottom()) rows.push_back(below);
    if (above >= view.top()) rows.push_back(above);
    // Neither side has room, and above already lies past the view's top, so the note goes to the
    // top edge.
    if (rows.empty()) rows.push_back(std::max(view.top(), above));
    const auto inView = [&](double x) {
        // The inner max keeps the clamp's bounds in order when the note is wider than the view; it
        // then starts at the left edge.
        return std::clamp(x, view.left(), std::max(view.left(), view.right() - note.width()));
    };
    const double centred = inView(frame.center().x() - note.width() / 2);
    std::vector<double> columns{centred};
    if (!keepOff.isEmpty()) {
        columns.push_back(inView(keepOff.left() - gap - note.width()));
        columns.push_back(inView(keepOff.right() + gap));
        // The centred column stays first; the two beside keepOff follow, the one needing the
        // shorter slide ahead.
        std::stable_sort(columns.begin() + 1, columns.end(), [&](double a, double b) {
            return std::abs(a - centred) < std::abs(b - centred);
        });
    }
    // Rows are the outer loop, so sliding sideways under the frame is tried before moving above
    // it.
    for (const double y : rows)
        for (const double x : columns)
            if (!QRectF(QPointF(x, y), note).intersects(keepOff)) return {x, y};
    return {centred, rows.front()};
}

// While changing, -1.55 is raised to 4.733, which is 0.021 past three quarter turns: it becomes
// 4.712 with the vertical guide. From the other side 1.55 becomes 7.833, 0.021 short of five
// quarter turns, and is rounded up to 7.854.
Snap snapRotation(double a, bool changing) {
    constexpr double pi = std::numbers::pi, quarter = pi / 2;
    if (a < 2 * pi) a += 2 * pi;
    Snap snap{a, Snap::Guide::none};
    if (!changing) return snap;
    const double q = std::abs(a) / quarter;
    const double f = std::fmod(std::abs(a), quarter);
    if (f > snapTolerance && std::abs(quarter - f) > snapTolerance) return snap;
    const double k = f <= snapTolerance ? std::floor(q) : std::floor(q) + 1;
    snap.angle = k * quarter;
    snap.guide = std::fmod(k, 2) != 0 ? Snap::Guide::vertical : Snap::Guide::horizontal;
    return snap;
}

double normalizedAngle(double a) {
    // Sine and cosine drop whole turns: three quarter turns come back as minus one quarter.
    return std::atan2(std::sin(a), std::cos(a));
}

}  // namespace lumvik::canvas
