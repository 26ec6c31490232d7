#include "lumvik/panels/base/widgets/PanelHost.h"

#include <QEvent>
#include <QLayout>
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
    target_ = area->height();
    wanted_ = area->height();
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
    }
    shown_.clear();
    shownName_.clear();
    if (picker_) {
        picker_->hide();
        picker_->deleteLater();
        picker_.clear();
    }
    wanted_ = request.isNone() ? 0 : qMax(0, qRound(request.height));
    const int height = fitHeight(wanted_);
    if (!request.isNone()) {
        const auto it = entries_.constFind(request.panel);
        if (it != entries_.cend() && it->panel) {
            if (it->seed) it->seed(request);
            BaseToolView* panel = it->panel;
            shown_ = panel;
            shownName_ = request.panel;
            panel->setGeometry(0, 0, area_->width(), height);
            panel->show();
            panel->raise();
            if (panel->layout()) panel->layout()->activate();
            panel->reloadContent();
        }
    }
    target_ = request.isNone() ? 0 : height;
    animation_->stop();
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
        if (shown_) shown_->resize(shown_->width(), height);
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

void PanelHost::setAreaHeight(int height) {
    if (!area_) return;
    area_->setFixedHeight(height);
}

bool PanelHost::eventFilter(QObject* watched, QEvent* event) {
    // The open panel follows the area's width; its height stays the one asked for, so the area
    // uncovers it as it grows.
    if (watched == area_ && event->type() == QEvent::Resize && shown_)
        shown_->resize(area_->width(), shown_->height());
    return QObject::eventFilter(watched, event);
}

}  // namespace lumvik
