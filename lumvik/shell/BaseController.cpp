/*
 * Runs a screen's set-up hook at its first show, after activating the layout so that an override
 * finds the child widgets placed. Later shows stop at loaded_.
 */
#include "lumvik/shell/BaseController.h"

#include <QLayout>

#include "platform/services/Permissions.h"

namespace lumvik {

BaseController::BaseController(Scheduler schedule, platform::services::TrackingConsent* tracking,
                               QWidget* parent)
    : QWidget(parent), schedule_(std::move(schedule)), tracking_(tracking) {}

void BaseController::requestTrackingLater() {
    scheduleTrackingRequest();
}

void BaseController::scheduleTrackingRequest() {
    if (!schedule_ || !tracking_) return;
    auto* tracking = tracking_;  // the service outlives every screen
    // The lambda captures the service and not this, so it may run after the screen is gone.
    schedule_(1000, [tracking] { tracking->requestAuthorization({}); });
}

void BaseController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    if (layout()) layout()->activate();
    requestTrackingLater();
}

}  // namespace lumvik
