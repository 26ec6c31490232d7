/*
 * Checks how the time and duration publishers turn page events into script queries, with a fake
 * web view in place of a browser. The fixture makes the player's page, gives it canned answers and
 * fires onReady, so each test starts from a ready player with an empty script log. The tests then
 * fire state changes, data=1 for playing and data=2 for paused, and compare the logged queries
 * with the values that subscribers received.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "player/FakeWebView.h"

using namespace lumvik::player;
using lumvik::player::testing::FakeFactory;
using lumvik::player::testing::FakeWebView;
using lumvik::player::testing::PageFolder;

namespace {

QCoreApplication& application() {
    // QCoreApplication refers to argc and argv for its whole life, so they are static like the
    // application itself.
    static int argc = 1;
    static char name[] = "player_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void spin(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class PublisherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        player = std::make_shared<WebVideoPlayer>(WebVideoPlayerSource::video("v"),
                                                  WebVideoPlayerConfiguration{}, factory.make());
        // Asking for the web view makes the page, so factory.last is read only after this call.
        player->webView();
        page = factory.last;
        page->answer = [](const QString& script) -> WebVideoPlayerWebView::ScriptAnswer {
            if (script == "player.getCurrentTime();") return {QVariant(5.0), {}, {}};
            if (script == "player.getDuration();") return {QVariant(60.0), {}, {}};
            return {};
        };
        page->fire("onReady");
        page->scripts.clear();
    }

    PageFolder folder;
    FakeFactory factory;
    std::shared_ptr<WebVideoPlayer> player;
    FakeWebView* page = nullptr;
};

TEST_F(PublisherTest, TicksWhilePausedFoldIntoOneQueryWhenPlaybackStarts) {
    page->fire("onStateChange", "data=2");
    std::vector<double> times;
    Subscription s = player->currentTimePublisher(0.01).subscribe(
        [&times](const double& t) { times.push_back(t); });
    spin(80);
    EXPECT_EQ(page->count("player.getCurrentTime"), 0);

    // The test does not spin before counting, so the one query comes from the state change and not
    // from a later tick.
    page->fire("onStateChange", "data=1");
    EXPECT_EQ(page->count("player.getCurrentTime"), 1);
    EXPECT_EQ(times, std::vector<double>{5.0});

    spin(60);
    EXPECT_GT(page->count("player.getCurrentTime"), 1);
    EXPECT_EQ(times, std::vector<double>{5.0}) << "equal answers are delivered once";

    s.cancel();
    const int asked = page->count("player.getCurrentTime");
    spin(40);
    EXPECT_EQ(page->count("player.getCurrentTime"), asked);
}

TEST_F(PublisherTest, DurationIsAskedEachTimePlaybackStarts) {
    std::vector<double> durations;
    Subscription s = player->durationPublisher().subscribe(
        [&durations](const double& d) { durations.push_back(d); });
    EXPECT_EQ(page->count("player.getDuration"), 0);
    page->fire("onStateChange", "data=1");
    page->fire("onStateChange", "data=2");
    // The second start asks again, but its answer is 60.0 once more and is not delivered.
    page->fire("onStateChange", "data=1");
    EXPECT_EQ(page->count("player.getDuration"), 2);
    EXPECT_EQ(durations, std::vector<double>{60.0});
}

}  // namespace
