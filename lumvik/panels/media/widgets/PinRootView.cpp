/*
 * Decides for each tapped pin whether to select its layer or to spread the pins crowded around it.
 * pinTapped measures all pins and asks pinCluster for the neighbours; more than one pin leads to
 * fanOutPins, which animates towards computed centres. Positions in pinArray_ are the common
 * index: the frames, the cluster and the fan's order all refer to them.
 */
#include "lumvik/panels/media/widgets/PinRootView.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include "lumvik/panels/media/DurationLayout.h"
#include "lumvik/panels/media/widgets/DurationParts.h"

namespace lumvik {

PinRootView::PinRootView(QWidget* parent) : QWidget(parent) {}

void PinRootView::addPin(PinView* pin) {
    // A change of parent hides a widget, hence the show() after it. The view now owns the pin.
    pin->setParent(this);
    pin->show();
    connect(pin, &PinView::pinTapped, this, &PinRootView::pinTapped);
    pinArray_.append(pin);
}

void PinRootView::pinTapped(PinView* pin) {
    QList<QRectF> frames;
    for (PinView* each : pinArray_) frames.append(QRectF(each->geometry()));
    const QList<int> cluster = pinCluster(frames, int(pinArray_.indexOf(pin)));
    if (cluster.size() <= 1) {
        if (PinRootViewDelegate* delegate = delegate_.get())
            delegate->pinRootSelected(pin->baseInfo());
        return;
    }
    fanOutPins(cluster);
}

void PinRootView::fanOutPins(const QList<int>& cluster) {
    QList<QRectF> frames;
    for (PinView* each : pinArray_) frames.append(QRectF(each->geometry()));
    // The qualified name is needed, since the member of the same name hides the free function.
    const PinFanOut fan = lumvik::fanOutPins(frames, cluster, height());
    auto* group = new QParallelAnimationGroup(this);
    for (qsizetype i = 0; i < pinArray_.size(); ++i) {
        if (cluster.contains(int(i))) continue;
        auto* effect = new QGraphicsOpacityEffect(pinArray_.at(i));
        pinArray_.at(i)->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity");
        fade->setEndValue(0.0);
        group->addAnimation(fade);
    }
    for (qsizetype k = 0; k < fan.order.size(); ++k) {
        PinView* pin = pinArray_.at(fan.order.at(k));
        const QPointF c = fan.centers.at(k);
        // Turns a centre into a top left corner: a 30 by 40 pin centred on (100, 60) goes to (85,
        // 40).
        const QPoint target(int(c.x() - pin->width() / 2.0), int(c.y() - pin->height() / 2.0));
        // Only the first pin of the fan keeps its line visible.
        if (k > 0) pin->line()->setStyleSheet(QStringLiteral("background: transparent;"));
        auto* move = new QPropertyAnimation(pin, "pos");
        move->setEndValue(target);
        group->addAnimation(move);
    }
    // The cast holds because the group was given nothing but property animations.
    for (int i = 0; i < group->animationCount(); ++i)
        static_cast<QPropertyAnimation*>(group->animationAt(i))->setDuration(animationMs);
    group->start(QAbstractAnimation::DeleteWhenStopped);
    if (animationMs <= 0) group->setCurrentTime(group->duration());
}

}  // namespace lumvik
