// The desktop stand-ins of the outside services: keys from the settings only, answers at once,
// and nothing sent.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/services/Permissions.h"
#include "platform/services/ServiceClients.h"
#include "platform/services/ServiceSettings.h"

namespace platform::services {
namespace {

// Calls the service classes directly and checks what can be observed from outside: values read
// back from an ini file in a temporary folder, callbacks, and the journals the clients keep. The
// settings are written through one QSettings and read through a second on the same path. No event
// loop runs in these tests, so an answer counts only if it came inside the call. Each test builds
// its own objects and depends on no other.
TEST(ServicesTest, KeysComeFromTheSettingsAndDefaultToNothing) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("lumvik.ini"), QSettings::IniFormat);
    // Read while the folder holds no ini file yet, so each of the four fields has to come back
    // empty.
    const ServiceSettings none = ServiceSettings::read(settings);
    EXPECT_TRUE(none.analyticsKey.isEmpty());
    EXPECT_TRUE(none.advertisingAppId.isEmpty());
    EXPECT_TRUE(none.attributionDeveloperKey.isEmpty());
    EXPECT_TRUE(none.storeIdentifier.isEmpty());

    settings.setValue("services/analyticsKey", "an-key");
    settings.setValue("services/advertisingAppId", "ad-id");
    // Stored with a space at each end, 24 characters in all; read() must return the 22 between
    // them, as the comparison below shows.
    settings.setValue("services/attributionDeveloperKey", " abcdefghijklmnopqrstuv ");
    settings.setValue("services/storeIdentifier", "id123456789");
    settings.sync();
    QSettings reread(dir.filePath("lumvik.ini"), QSettings::IniFormat);
    const ServiceSettings keys = ServiceSettings::read(reread);
    EXPECT_EQ(keys.analyticsKey, "an-key");
    EXPECT_EQ(keys.advertisingAppId, "ad-id");
    EXPECT_EQ(keys.attributionDeveloperKey, "abcdefghijklmnopqrstuv");
    EXPECT_EQ(keys.storeIdentifier, "id123456789");
}

TEST(ServicesTest, PromptsAnswerAtOnceWithWhatIsTrueHere) {
    NotificationCenter notifications;
    // Counts the calls, because an expectation inside a callback that never ran would pass
    // unnoticed.
    int answers = 0;
    notifications.requestAuthorization(
        NotificationCenter::badge | NotificationCenter::sound | NotificationCenter::alert,
        [&](bool granted) {
            EXPECT_FALSE(granted);
            ++answers;
        });
    // An empty callback has to be skipped, not called, so the count below stays at the 1 from the
    // first request.
    notifications.requestAuthorization(7, {});  // no answer wanted
    EXPECT_EQ(answers, 1);

    TrackingConsent tracking;
    // Starts without a value, so a callback that never ran makes the comparison with restricted
    // fail.
    std::optional<TrackingStatus> status;
    tracking.requestAuthorization([&](TrackingStatus answer) { status = answer; });
    EXPECT_EQ(status, TrackingStatus::restricted);
    EXPECT_EQ(tracking.advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");

    // The last row casts 9 to the enum, a value outside the four named states; it must give
    // "Unknown" rather than one of their texts.
    const struct {
        TrackingStatus status;
        const char* text;
    } lines[] = {{TrackingStatus::notDetermined, "Not Determined"},
                 {TrackingStatus::restricted, "Restricted"},
                 {TrackingStatus::denied, "Denied"},
                 {TrackingStatus::authorized, "Authorized"},
                 {TrackingStatus(9), "Unknown"}};
    for (const auto& line : lines) EXPECT_EQ(trackingStatusText(line.status), line.text);

    ReviewPrompt review;
    QString shown;
    // The hook takes the text in place of a dialog and has to be set before reviewAsked(), which
    // hands it over. requestReview() alone must leave the hook uncalled.
    review.present = [&](const QString& text) { shown = text; };
    review.requestReview();
    EXPECT_EQ(shown, QString()) << "unasked, nothing is shown";
    review.reviewAsked();
    EXPECT_EQ(shown, ReviewPrompt::unavailableText);
    EXPECT_TRUE(shown.contains("not available"));
}

TEST(ServicesTest, ClientsKeepTheirCallsAndSendNothing) {
    AnalyticsClient analytics;  // no key: still safe to configure
    analytics.configure();
    EXPECT_FALSE(analytics.hasKey());
    AdvertisingClient advertising(QStringLiteral("ad-id"));
    advertising.start();
    AttributionClient attribution;
    attribution.setDeveloperKey(QStringLiteral("secret-developer-key"));
    attribution.setAppId(QStringLiteral("id1"));
    attribution.start();
    // The second start() is journaled as well, because the journal lists calls in order, not
    // changes of state.
    attribution.start();
    EXPECT_EQ(analytics.journal(), QStringList({"configure"}));
    EXPECT_EQ(advertising.journal(), QStringList({"start"}));
    EXPECT_EQ(attribution.journal(),
              QStringList({"setDeveloperKey", "setAppId", "start", "start"}));
    EXPECT_FALSE(attribution.journal().join(' ').contains("secret"));  // keys stay out of logs
    // The client still holds the whole key, so its absence from the journal does not come from
    // having lost it.
    EXPECT_EQ(attribution.developerKey(), "secret-developer-key");
    // The three addresses have different types, so the list's element type has to be spelled out
    // for the loop to compile.
    for (const ServiceClient* client :
         std::initializer_list<const ServiceClient*>{&analytics, &advertising, &attribution})
        EXPECT_EQ(client->sentRequests(), 0);
}

}  // namespace
}  // namespace platform::services
