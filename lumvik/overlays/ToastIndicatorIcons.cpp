/*
 * Paints the toast's icons. For the check mark and the cross, animate() adds strokes, each with
 * its own animation that raises strokeEnd from 0 to 1 and asks for repaints, and paintEvent() cuts
 * the strokes to that fraction of their length. A custom image is drawn whole by a separate view.
 * createToastIconView() picks the view for a preset.
 */
#include "lumvik/overlays/ToastIndicatorIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

#include "lumvik/overlays/Haptics.h"

namespace lumvik {
namespace {

// The part of a polyline from its start up to the fraction of its length.
QPainterPath partialPath(const QList<QPointF>& points, double fraction) {
    QPainterPath path;
    if (points.size() < 2 || fraction <= 0) return path;
    double total = 0;
    for (int i = 1; i < points.size(); ++i) total += QLineF(points[i - 1], points[i]).length();
    // The length still to draw, used up segment by segment. For (0,0), (10,0), (10,30) at fraction
    // 0.5 it is 20 of 40: the first segment takes 10 and the second stops a third of the way, at
    // (10,10).
    double left = total * std::min(fraction, 1.0);
    path.moveTo(points[0]);
    for (int i = 1; i < points.size() && left > 0; ++i) {
        const QLineF segment(points[i - 1], points[i]);
        if (segment.length() <= left) {
            path.lineTo(points[i]);
            left -= segment.length();
        } else {
            // The segment is longer than what is left, which is above 0, so this never divides by
            // zero, even with repeated points.
            path.lineTo(segment.pointAt(left / segment.length()));
            left = 0;
        }
    }
    return path;
}

}  // namespace

QColor ToastIndicatorIconView::tintColor() const {
    return m_tint.value_or(palette().color(QPalette::Highlight));
}

void ToastIndicatorIconView::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

void ToastIndicatorIconView::addStroke(const QList<QPointF>& points, double seconds) {
    // The stroke keeps the tint of this moment, so setTintColor() has to come before animate() to
    // colour it.
    m_strokes.append({points, tintColor(), 0});
    // The animation finds its stroke by index because a later append may move the list's elements.
    // Strokes are only ever appended, so the index stays valid.
    const qsizetype index = m_strokes.size() - 1;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(seconds * 1000));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, index](const QVariant& v) {
        m_strokes[index].strokeEnd = v.toDouble();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastIndicatorIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ToastIconStroke& stroke : m_strokes) {
        if (!stroke.color) continue;
        painter.setPen(QPen(*stroke.color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(partialPath(stroke.points, stroke.strokeEnd));
    }
}

void ToastIndicatorIconDoneView::animate() {
    // The points come from the width at the time of the call, so the view needs its final size
    // before animate().
    addStroke(toastCheckMarkPoints(width()), 0.25);
}

void ToastIndicatorIconErrorView::animate() {
    for (const auto& stroke : toastCrossStrokes(width())) addStroke(stroke, 0.22);
}

QWidget* createToastIconView(const ToastIndicatorIconPreset& preset, QWidget* parent) {
    switch (preset.kind) {
        case ToastIndicatorIconPreset::done:
            return new ToastIndicatorIconDoneView(parent);
        case ToastIndicatorIconPreset::error: {
            auto* view = new ToastIndicatorIconErrorView(parent);
            view->setTintColor(QColor(255, 59, 48));  // the system red
            return view;
        }
        case ToastIndicatorIconPreset::custom:
            break;
    }
    return new ToastIndicatorImageIconView(preset.image, parent);
}

void ToastIndicatorImageIconView::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 by 100 image in a 50 by 50 view becomes 50 by 25 and starts at y 12.5, leaving equal
    // bands above and below.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    painter.drawImage(target, m_image);
}

void impact(ToastIndicatorHaptic haptic) {
    switch (haptic) {
        case ToastIndicatorHaptic::success:
            playNotificationHaptic(HapticKind::success);
            break;
        case ToastIndicatorHaptic::warning:
            playNotificationHaptic(HapticKind::warning);
            break;
        case ToastIndicatorHaptic::error:
            playNotificationHaptic(HapticKind::error);
            break;
        case ToastIndicatorHaptic::none:
            break;
    }
}

}  // namespace lumvik
