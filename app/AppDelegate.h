#pragma once
// The program's start-up and its reaction to becoming active: the permission prompts, the review
// prompt timer and the outside service clients, each reached through an interface so that tests
// can watch the order. Nothing here needs a display. GUI thread.

#include <QString>
#include <QUrl>
#include <functional>

#include "lumvik/shell/Scheduler.h"
#include "platform/services/Permissions.h"
#include "platform/services/ServiceClients.h"
#include "platform/services/ServiceSettings.h"

namespace lumvik {

struct AppServices {
    platform::services::NotificationCenter* notifications = nullptr;
    platform::services::TrackingConsent* tracking = nullptr;
    platform::services::ReviewPrompt* review = nullptr;
    platform::services::AnalyticsClient* analytics = nullptr;
    platform::services::AdvertisingClient* advertising = nullptr;
    platform::services::AttributionClient* attribution = nullptr;
};

// A uniform whole number in [0, bound).
using RandomSource = std::function<int(int bound)>;
RandomSource systemRandomSource();

class AppDelegate {
  public:
    AppDelegate(AppServices services, platform::services::ServiceSettings settings,
                Scheduler schedule, RandomSource random);

    // The launch sequence, once per process; returns true.
    bool didFinishLaunching();
    // Each time the program becomes active: tracking consent 0.1 s later, attribution at once.
    void didBecomeActive();
    // Accepts every link and does nothing with it.
    bool openUrl(const QUrl& url);
    // The review prompt the program asks for itself, once its timer runs out.
    void requestReview();
    // The user asked to rate the program.
    void reviewAsked();
    void requestTracking();

    // Seconds from launch to the review prompt, drawn by didFinishLaunching (0 before).
    int reviewDelaySeconds() const { return reviewDelay_; }

    // Step two of the launch: the tab titles' font (set by the window's owner).
    std::function<void()> setTabFont;
    // Where the printed lines go (stdout by default).
    std::function<void(const QString&)> print;

  private:
    AppServices services_;
    platform::services::ServiceSettings settings_;
    Scheduler schedule_;
    RandomSource random_;
    int reviewDelay_ = 0;
};

}  // namespace lumvik
