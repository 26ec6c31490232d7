/*
 * Swaps tool panels in one area and animates the area's height. showPanel is the main path: it
 * returns the open panel to the area, drops the picker, seeds the new panel, hands it to the
 * scroller and sizes it with layIn, then starts the animation, whose steps set the area's fixed
 * height. wanted_ keeps the height asked for and target_ the height after the limit, so
 * setHeightLimit can work out a new target without a new request. The event filter calls layIn
 * again when the area is resized or the open panel's layout asks for it.
 */
#include "lumvik/panels/base/widgets/PanelHost.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWidget>

#include "lumvik/panels/base/widgets/BaseToolView.h"

namespace lumvik {

PanelHost* PanelHost::in(QWidget* area) {
    if (!area) return nullptr;
    if (auto* host = area->findChild<PanelHost*>(QString(), Qt::FindDirectChildrenOnly))
        return host;
    return new PanelHost(area);
}

PanelHost::PanelHost(QWidget* area) : QObject(area), area_(area) {
    setObjectName(QStringLiteral("panelHost"));
    // A limit set before the first showPanel then caps the area's present height.
    target_ = area->height();
    wanted_ = area->height();
    // The open panel lies in a scroller as high as the panel may be: a panel whose controls need
    // more height than that scrolls rather than squeezing them.
    scroller_ = new QScrollArea(area);
    scroller_->setObjectName(QStringLiteral("panelScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(false);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->hide();
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setAreaHeight(value.toInt()); });
    area->installEventFilter(this);
}

void PanelHost::addPanel(const QString& name, BaseToolView* panel, Seed seed) {
    if (!panel || name.isEmpty()) return;
    if (panel->parentWidget() != area_) panel->setParent(area_);
    panel->hide();
    panel->installEventFilter(this);
    entries_.insert(name, Entry{panel, std::move(seed)});
}

BaseToolView* PanelHost::panel(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : it->panel.data();
}

void PanelHost::setPickerView(QWidget* picker) {
    if (picker_ && picker_ != picker) picker_->deleteLater();
    picker_ = picker;
}

void PanelHost::showPanel(const PanelRequest& request) {
    if (!area_) return;
    if (shown_) {
        shown_->clearContent();
        shown_->hide();
        // Back among the area's panels, out of the scroller.
        scroller_->takeWidget();
        // takeWidget leaves the panel without a parent, so ownership goes back to the area.
        shown_->setParent(area_);
        shown_->hide();
    }
    scroller_->hide();
    shown_.clear();
    shownName_.clear();
    if (picker_) {
        picker_->hide();
        picker_->deleteLater();
        picker_.clear();
    }
    // A request for 180.4 gives 180; under a limit of 150 wanted_ stays 180 and the panel is laid
    // in at 150.
    wanted_ = request.isNone() ? 0 : qMax(0, qRound(request.height));
    const int height = fitHeight(wanted_);
    if (!request.isNone()) {
        const auto it = entries_.constFind(request.panel);
        // An unknown name, or a panel deleted since, leaves no panel open, yet the area still
        // takes the requested height.
        if (it != entries_.cend() && it->panel) {
            // Seeding comes before layIn because the controls it sets may change the height the
            // panel needs.
            if (it->seed) it->seed(request);
            BaseToolView* panel = it->panel;
            shown_ = panel;
            shownName_ = request.panel;
            // The scroller would fill the panel's background: each panel paints its own.
            const bool fills = panel->autoFillBackground();
            scroller_->setWidget(panel);
            panel->setAutoFillBackground(fills);
            layIn(height);
            scroller_->show();
            scroller_->raise();
            panel->show();
            // Activating the layout brings its minimum size up to date now that the panel is
            // shown, so the second layIn may differ from the first; reloadContent then runs at the
            // final size.
            if (panel->layout()) panel->layout()->activate();
            layIn(height);
            panel->reloadContent();
        }
    }
    target_ = request.isNone() ? 0 : height;
    animation_->stop();
    // Starting from the present height keeps the area from jumping when one animation cuts off
    // another.
    animation_->setStartValue(area_->height());
    animation_->setEndValue(int(target_));
    animation_->start();
    emit panelShown(shownName_);
}

void PanelHost::setHeightLimit(int limit) {
    limit = qMax(0, limit);
    if (limit == limit_) return;
    limit_ = limit;
    const int height = fitHeight(wanted_);
    if (height != int(target_)) {
        target_ = height;
        if (shown_) layIn(height);
        // A running animation is only steered to the new end; a resting area has to be moved
        // directly.
        if (animation_->state() == QAbstractAnimation::Running)
            animation_->setEndValue(height);
        else
            setAreaHeight(height);
    }
    emit heightLimitChanged(limit_);
}

void PanelHost::finishAnimation() {
    // Only a running animation: the area may be another host's now (the embedded picker).
    if (animation_->state() != QAbstractAnimation::Running) return;
    animation_->setCurrentTime(animation_->duration());
    animation_->stop();
    setAreaHeight(int(target_));
}

int PanelHost::neededHeight(const QWidget* panel) {
    return qMax(panel->minimumHeight(), panel->minimumSizeHint().height());
}

void PanelHost::layIn(int height) {
    if (!shown_ || !area_) return;
    const int needed = neededHeight(shown_);
    // With a height of 150 and a need of 220 the panel becomes 220 high and gives up the bar's
    // width; with a need of 120 it fills the 150 at full width.
    const bool scrolls = needed > height;
    const int bar = scrolls ? scroller_->verticalScrollBar()->sizeHint().width() : 0;
    scroller_->setGeometry(0, 0, area_->width(), height);
    shown_->resize(area_->width() - bar, qMax(height, needed));
}

void PanelHost::setAreaHeight(int height) {
    if (!area_) return;
    area_->setFixedHeight(height);
}

bool PanelHost::eventFilter(QObject* watched, QEvent* event) {
    // The open panel follows the area's width; its height stays the one asked for, so the area
    // uncovers it as it grows. A panel whose controls change what they need is laid in again.
    if (shown_ && ((watched == area_ && event->type() == QEvent::Resize) ||
                   (watched == shown_ && event->type() == QEvent::LayoutRequest)))
        layIn(scroller_->height());
    return QObject::eventFilter(watched, event);
}

}  // namespace lumvik
