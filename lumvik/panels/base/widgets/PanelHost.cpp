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
    const int height = qMax(0, qRound(request.height));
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

void PanelHost::finishAnimation() {
    if (animation_->state() == QAbstractAnimation::Running)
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
