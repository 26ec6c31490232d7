// The tutorial screen in real web views, offscreen, with a stand-in player page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AddressSpaceLimit.h"
#include "WaitCeiling.h"
#include "lumvik/player/tutorial/ContentView.h"
#include "player/Printers.h"
#include "player/web/WebTestSupport.h"

using namespace lumvik::player;
using namespace lumvik::player::testing;

namespace {

const std::vector<TutorialVideo> kVideos{
    {2021, "https://www.youtube.com/watch?v=older"},
    {2023, "https://www.youtube.com/watch?v=newest"},
    {2022, "https://www.youtube.com/watch?v=LumvikHowTo"},
};

TEST(ContentViewTest, RowsNewestFirstAndAClickLoadsTheRowsVideo) {
    Resources resources(QStringLiteral(STAND_IN_PAGE));
    ContentView view(localWebViews(), {kVideos[0], kVideos[1]});
    view.resize(480, 800);
    view.show();
    ASSERT_EQ(view.rows().size(), 2u);
    EXPECT_EQ(view.rows()[0]->accessibleName(), "2023");
    EXPECT_EQ(view.rows()[1]->accessibleName(), "2021");
    EXPECT_EQ(view.playerView()->height(), 220);
    EXPECT_EQ(view.rows()[0]->height(), 150);
    // Busy until the page's player is ready.
    EXPECT_NE(view.playerView()->overlayWidget(), nullptr);

    WebVideoPlayer& player = *view.content().webVideoPlayer();
    ASSERT_TRUE(standInLoaded(player));
    run(player, "fire('onReady')");
    ASSERT_TRUE(lumvik::test::waitFor([&] { return view.playerView()->state().isReady(); }, 5000));
    EXPECT_EQ(view.playerView()->overlayWidget(), nullptr);

    run(player, "received = []");
    QTest::mouseClick(view.rows()[0], Qt::LeftButton);
    QTest::mouseClick(view.rows()[0], Qt::LeftButton);
    ASSERT_TRUE(lumvik::test::waitFor(
        [&] { return !run(player, "received").toStringList().isEmpty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(run(player, "received").toStringList(),
              QStringList{"loadVideoById({\"videoId\":\"newest\"})"});
    EXPECT_EQ(player.source(), WebVideoPlayerSource::video("newest"));
}

// Offline the large player says so and offers to try again, which loads the page anew without a
// restart; each row shows its title instead of an empty box.
TEST(ContentViewTest, WithoutNetworkTheScreenSaysSoShowsTheRowTitlesAndRetries) {
    Resources resources(QStringLiteral(PLAYER_PAGE));
    ContentView view(localWebViews(), TutorialVideo::all());
    view.resize(480, 600);
    view.show();
    ASSERT_TRUE(lumvik::test::waitFor([&] { return view.playerView()->state().isError(); }, 10000));
    auto* message = view.playerView()->overlayWidget()->findChild<QLabel*>("playerMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains("network connection")) << message->text().toStdString();
    EXPECT_FALSE(message->text().contains("again")) << "no restart is needed";
    EXPECT_TRUE(message->isVisible());

    ASSERT_FALSE(view.rows().empty());
    for (QAbstractButton* row : view.rows()) {
        auto* title = row->findChild<QLabel*>("rowTitle");
        ASSERT_NE(title, nullptr) << row->accessibleName().toStdString();
        EXPECT_TRUE(title->text().contains(row->accessibleName())) << title->text().toStdString();
        EXPECT_TRUE(lumvik::test::waitFor([&] { return title->isVisible(); }, 5000));
    }

    auto* again = view.playerView()->overlayWidget()->findChild<QPushButton*>("retryButton");
    ASSERT_NE(again, nullptr);
    QTest::mouseClick(again, Qt::LeftButton);
    EXPECT_TRUE(lumvik::test::waitFor([&] { return !view.playerView()->state().isError(); }, 5000))
        << "the page starts over";
    EXPECT_TRUE(lumvik::test::waitFor([&] { return view.playerView()->state().isError(); }, 10000))
        << "and, still offline, says so again";
}

// The web engine starts with the first web view made, and reserves a large part of the address
// space: the screen makes its players' web views only when it is first shown, as when its tab is
// opened, not when the window that holds it is built.
TEST(ContentViewTest, WebViewsAreMadeWhenTheScreenIsFirstShown) {
    Resources resources(QStringLiteral(STAND_IN_PAGE));
    int made = 0;
    const WebVideoPlayer::WebViewFactory local = localWebViews();
    QTabWidget tabs;
    tabs.addTab(new QWidget, "Home");
    auto* view = new ContentView(
        [&](WebVideoPlayer& player) {
            ++made;
            return local(player);
        },
        {kVideos[0], kVideos[1]});
    tabs.addTab(view, "Tutorial");
    tabs.resize(480, 800);
    tabs.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(view->content().webVideoPlayer()->existingWebView(), nullptr);
    EXPECT_EQ(view->playerView()->webView(), nullptr);

    tabs.setCurrentWidget(view);
    EXPECT_EQ(made, 3);  // the large player and each row's
    ASSERT_NE(view->playerView()->webView(), nullptr);
    EXPECT_TRUE(view->playerView()->webView()->isVisible());
    EXPECT_TRUE(standInLoaded(*view->content().webVideoPlayer()));
    tabs.setCurrentIndex(0);
    tabs.setCurrentWidget(view);
    EXPECT_EQ(made, 3) << "shown again, the same web views";
}

// In a child process: the screen shown where the address space is limited below what the web
// engine reserves (as under `ulimit -v 3000000`). Exits with 0 when every player says so in its
// place and no web view was made.
void showWithTooLittleAddressSpace() {
    if (!lumvik::testing::limitAddressSpace(rlim_t(1) << 30)) std::_Exit(3);
    Resources resources(QStringLiteral(STAND_IN_PAGE));
    ContentView view(localWebViews(), {kVideos[0], kVideos[1]});
    view.resize(480, 800);
    view.show();
    QCoreApplication::processEvents();
    std::vector<WebVideoPlayerView*> players{view.playerView()};
    for (QAbstractButton* row : view.rows())
        players.push_back(row->findChild<WebVideoPlayerView*>());
    for (WebVideoPlayerView* player : players) {
        if (!player || player->player()->existingWebView() || player->webView()) std::_Exit(4);
        const QLabel* label = player->unavailableLabel();
        if (!label || !label->isVisible() || !label->text().contains("ulimit -v") ||
            player->overlayWidget())
            std::_Exit(5);
    }
    std::_Exit(0);
}

TEST(ContentViewDeathTest, WhereTheWebEngineCannotStartEachPlayerSaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit would leave";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(showWithTooLittleAddressSpace(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

int main(int argc, char** argv) {
    prepareHeadlessWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
