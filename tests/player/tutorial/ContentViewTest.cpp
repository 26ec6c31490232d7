// The tutorial screen in real web views, offscreen, with a stand-in player page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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

}  // namespace

int main(int argc, char** argv) {
    prepareHeadlessWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
