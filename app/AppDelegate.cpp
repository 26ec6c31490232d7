/*
 * Turns launch and activation into calls on the service clients. Launch runs its steps in order
 * and hands the review prompt to the scheduler; activation schedules the tracking question and
 * starts attribution. A null service or an unset callback skips its own step and leaves the others
 * running. The scheduled calls and the tracking answer capture this, so the delegate must outlive
 * them.
 */
#include "app/AppDelegate.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "lumvik/global/Global.h"

namespace lumvik {

using namespace platform::services;

RandomSource systemRandomSource() {
    return [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
}

AppDelegate::AppDelegate(AppServices services, ServiceSettings settings, Scheduler schedule,
                         RandomSource random)
    : print([](const QString& line) { std::printf("%s\n", qPrintable(line)); }),
      services_(services),
      settings_(std::move(settings)),
      schedule_(std::move(schedule)),
      random_(std::move(random)) {}

bool AppDelegate::didFinishLaunching() {
    // The answer changes nothing: no notification is ever scheduled.
    if (services_.notifications)
        services_.notifications->requestAuthorization(
            NotificationCenter::badge | NotificationCenter::sound | NotificationCenter::alert, {});
    if (setTabFont) setTabFont();

    // Gives 50 to 499 seconds: a draw of 120 makes 170. The clamp holds the range for a source
    // that strays outside its bound, and without a source the delay is 50.
    reviewDelay_ = 50 + (random_ ? std::clamp(random_(450), 0, 449) : 0);
    if (schedule_) schedule_(reviewDelay_ * 1000, [this] { requestReview(); });

    if (services_.analytics) services_.analytics->configure();
    if (services_.advertising) services_.advertising->start();
    // Key and app id are set here because didBecomeActive starts the client, so launch has to run
    // first.
    if (services_.attribution) {
        services_.attribution->setDeveloperKey(settings_.attributionDeveloperKey);
        services_.attribution->setAppId(settings_.storeIdentifier);
    }
    // Before any screen works with the documents folder: a full disk fails a write with its
    // reason instead of killing us, and a killed export's temporary movies are cleared.
    Global::prepareFileWriting();
    return true;
}

void AppDelegate::didBecomeActive() {
    if (schedule_) schedule_(100, [this] { requestTracking(); });
    if (services_.attribution) services_.attribution->start();
}

bool AppDelegate::openUrl(const QUrl&) {
    return true;
}

void AppDelegate::requestReview() {
    if (services_.review) services_.review->requestReview();
}

void AppDelegate::reviewAsked() {
    if (services_.review) services_.review->reviewAsked();
}

void AppDelegate::requestTracking() {
    if (!services_.tracking) return;
    // print is tested when the answer arrives, as it is a public member that can be replaced or
    // emptied meanwhile. The advertising identifier is read only after consent.
    services_.tracking->requestAuthorization([this](TrackingStatus status) {
        if (!print) return;
        print(trackingStatusText(status));
        if (status == TrackingStatus::authorized)
            print(services_.tracking->advertisingIdentifier());
    });
}

}  // namespace lumvik
