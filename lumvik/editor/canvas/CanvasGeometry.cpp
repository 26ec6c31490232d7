#include "lumvik/editor/canvas/CanvasGeometry.h"

#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace lumvik::canvas {

QRectF videoRect(double ratio, QSizeF overlay) {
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
    const double h = std::abs(trans.scale) * H, w = h * std::abs(trans.aspectIn);
    const QPointF centre((trans.posX + 1) * W * 0.5, (1 - trans.posY) * H * 0.5);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(-trans.rotateZ);
    return turn.map(QPolygonF(QRectF(-w / 2, -h / 2, w, h)));
}

bool showsAt(const BaseInfo& layer, double t) {
    return !layer.hidden && layer.mediaType != MediaType::music && t >= layer.atTime &&
           t <= layer.atTime + layer.duration;
}

}  // namespace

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
    return {h * trans.aspectIn + btnSize, h + btnSize};
}

QRectF handleRect(Handle handle, QSizeF bounds) {
    const double s = btnSize, W = bounds.width(), H = bounds.height();
    switch (handle) {
        case Handle::btnDelete:
            return {0, 0, s, s};
        case Handle::btnRotate:
        case Handle::btnMaskRotate:
            return {0, H - s, s, s};
        case Handle::btnResize:
        case Handle::btnMaskResize:
            return {W - s, H - s, s, s};
        case Handle::btnMove:
        case Handle::btnMaskMove:
            return {W - s, 0, s, s};
        case Handle::none:
            break;
    }
    return {};
}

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
    return std::atan2(std::sin(a), std::cos(a));
}

}  // namespace lumvik::canvas
