// The start-up steps: their order, the review timer's delay, activation, links, and a start with
// no keys at all.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/AppDelegate.h"

namespace lumvik::testing {
namespace {

using namespace platform::services;

// Every request goes into one shared journal, so that the order across services shows.
struct Journal {
    // Kept in call order. Tests compare the whole list, so an extra or repeated request fails them
    // as well as a missing one.
    QStringList calls;
};

// Drops the callback without calling it, so the launch steps have to go on without an answer.
struct JournalNotifications : NotificationCenter {
    explicit JournalNotifications(Journal& j) : journal(j) {}
    void requestAuthorization(int options, std::function<void(bool)>) override {
        journal.calls.append(QStringLiteral("notifications %1").arg(options));
    }
    Journal& journal;
};
// Answers at once, inside the request, with whatever status holds at that moment; a test can
// change status between two requests.
struct JournalTracking : TrackingConsent {
    explicit JournalTracking(Journal& j) : journal(j) {}
    void requestAuthorization(std::function<void(TrackingStatus)> answer) override {
        journal.calls.append("tracking");
        answer(status);
    }
    Journal& journal;
    TrackingStatus status = TrackingStatus::denied;
};
struct JournalAnalytics : AnalyticsClient {
    explicit JournalAnalytics(Journal& j) : journal(j) {}
    void configure() override { journal.calls.append("analytics configure"); }
    Journal& journal;
};
struct JournalAdvertising : AdvertisingClient {
    explicit JournalAdvertising(Journal& j) : journal(j) {}
    void start() override { journal.calls.append("advertising start"); }
    Journal& journal;
};
struct JournalAttribution : AttributionClient {
    explicit JournalAttribution(Journal& j) : journal(j) {}
    void setDeveloperKey(const QString& key) override {
        // The base class still receives the key; the override only adds the journal entry.
        AttributionClient::setDeveloperKey(key);
        journal.calls.append("attribution key " + key);
    }
    void setAppId(const QString& id) override {
        AttributionClient::setAppId(id);
        journal.calls.append("attribution id " + id);
    }
    void start() override { journal.calls.append("attribution start"); }
    Journal& journal;
};

class AppDelegateTest : public ::testing::Test {
  protected:
    // Builds a delegate whose timers are collected instead of run and whose random draw is fixed.
    // Its services and callbacks point into this fixture, so it must not outlive the test.
    AppDelegate make(ServiceSettings keys, int drawn = 0) {
        AppServices services{&notifications, &tracking,    &review,
                             &analytics,     &advertising, &attribution};
        AppDelegate delegate(
            services, keys,
            [this](int ms, std::function<void()> call) {
                // The delay is journalled now, while the call waits in timers until a test runs it
                // by index.
                journal.calls.append(QStringLiteral("schedule %1").arg(ms));
                timers.append(std::move(call));
            },
            [drawn](int bound) {
                // Draws below 450 run from 0 to 449; with 50 added they give the delays 50 to 499.
                EXPECT_EQ(bound, 450);
                return drawn;
            });
        delegate.setTabFont = [this] { journal.calls.append("tab font"); };
        delegate.print = [this](const QString& line) { printed.append(line); };
        return delegate;
    }

    // Declared before the services that hold a reference to it, since members are built in this
    // order and destroyed in reverse.
    Journal journal;
    JournalNotifications notifications{journal};
    JournalTracking tracking{journal};
    ReviewPrompt review;
    JournalAnalytics analytics{journal};
    JournalAdvertising advertising{journal};
    JournalAttribution attribution{journal};
    QList<std::function<void()>> timers;
    QStringList printed;
};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrderWithTheKeysOfTheSettings) {
    ServiceSettings keys;
    keys.attributionDeveloperKey = "K";
    keys.storeIdentifier = "id42";
    // A draw of 10 gives 50 + 10 = 60 seconds, the 60000 milliseconds seen in the journal.
    AppDelegate delegate = make(keys, 10);
    EXPECT_TRUE(delegate.didFinishLaunching());
    // Neither "tracking" nor "attribution start" is in the list: those requests belong to
    // activation, not to launch.
    EXPECT_EQ(journal.calls,
              QStringList({"notifications 7", "tab font", "schedule 60000", "analytics configure",
                           "advertising start", "attribution key K", "attribution id id42"}));
    EXPECT_EQ(delegate.reviewDelaySeconds(), 60);

    QString shown;
    // The review timer has only been collected, so the prompt can still be hooked here before it
    // fires.
    review.present = [&](const QString& text) { shown = text; };
    ASSERT_EQ(timers.size(), 1);
    timers[0]();
    EXPECT_EQ(shown, QString()) << "the prompt nobody asked for shows nothing without a store";
    delegate.reviewAsked();
    EXPECT_EQ(shown, ReviewPrompt::unavailableText) << "asked for, it says why not";
}

TEST_F(AppDelegateTest, TheReviewDelayIsAWholeNumberFrom50To499) {
    const struct {
        // The draws -5 and 450 lie outside the bound and are held to the ends of the range, giving
        // 50 and 499 rather than 45 and 500.
        int drawn, seconds;
    } cases[] = {{0, 50}, {449, 499}, {200, 250}, {-5, 50}, {450, 499}};
    for (const auto& c : cases) {
        AppDelegate delegate = make({}, c.drawn);
        delegate.didFinishLaunching();
        EXPECT_EQ(delegate.reviewDelaySeconds(), c.seconds) << c.drawn;
    }
    // The system source stays inside its bound.
    const RandomSource random = systemRandomSource();
    for (int i = 0; i < 1000; ++i) {
        const int value = random(450);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 450);
    }
}

TEST_F(AppDelegateTest, EachActivationStartsAttributionThenAsksForTrackingLater) {
    AppDelegate delegate = make({});
    delegate.didBecomeActive();
    delegate.didBecomeActive();
    // The tracking timer is set before attribution starts but has not fired, so "tracking" is
    // absent. A second activation repeats both steps.
    EXPECT_EQ(journal.calls, QStringList({"schedule 100", "attribution start", "schedule 100",
                                          "attribution start"}));
    // The status counts when the timer fires, not when it was set, so the two activations get
    // different answers. Only the authorized one also prints the advertising identifier.
    tracking.status = TrackingStatus::authorized;
    timers[0]();
    tracking.status = TrackingStatus::denied;
    timers[1]();
    EXPECT_EQ(printed, QStringList({"Authorized", tracking.advertisingIdentifier(), "Denied"}));
}

TEST_F(AppDelegateTest, WithoutAnyKeyTheStartStillRunsAndSendsNothing) {
    // A settings file in a fresh temporary folder holds no keys and keeps the test away from the
    // machine's own settings.
    QTemporaryDir dir;
    QSettings empty(dir.filePath("none.ini"), QSettings::IniFormat);
    AppDelegate delegate = make(ServiceSettings::read(empty), 3);
    EXPECT_TRUE(delegate.didFinishLaunching());
    delegate.didBecomeActive();
    EXPECT_TRUE(attribution.developerKey().isEmpty());
    EXPECT_TRUE(attribution.appId().isEmpty());
    EXPECT_EQ(analytics.sentRequests() + advertising.sentRequests() + attribution.sentRequests(),
              0);
    // openUrl answers true for a link of the app's scheme and for an empty one alike.
    EXPECT_TRUE(delegate.openUrl(QUrl("lumvik://anything")));
    EXPECT_TRUE(delegate.openUrl(QUrl()));

    // And with no services at all.
    AppDelegate bare({}, {}, {}, {});
    // All four constructor arguments are empty here: no services, keys, scheduler or random
    // source. Each call has to cope with that instead of using a null pointer or an empty
    // function.
    EXPECT_TRUE(bare.didFinishLaunching());
    bare.didBecomeActive();
    bare.requestReview();
    bare.reviewAsked();
    bare.requestTracking();
    // Without a random source the draw counts as 0, which leaves the shortest delay.
    EXPECT_EQ(bare.reviewDelaySeconds(), 50);
}

}  // namespace
}  // namespace lumvik::testing
