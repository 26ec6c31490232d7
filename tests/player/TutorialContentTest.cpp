/*
 * Checks the tutorial's list of videos and the content object that plays them. Entries are sorted
 * by year, each link is read into a source, and selecting an entry hands that source to the large
 * player, whose fake page logs the resulting script. Rows get players of their own. The last test
 * maps player states to the overlay's busy flag and message.
 */
#include <gtest/gtest.h>

#include "lumvik/player/TutorialContent.h"
#include "player/FakeWebView.h"

using namespace lumvik::player;
using lumvik::player::testing::FakeFactory;
using lumvik::player::testing::PageFolder;

namespace {

TEST(TutorialVideoTest, ListOrderAndIdentity) {
    ASSERT_EQ(TutorialVideo::all().size(), 1u);
    EXPECT_EQ(TutorialVideo::all()[0].year, 2022);
    EXPECT_EQ(TutorialVideo::newestFirst(TutorialVideo::all()), TutorialVideo::all());
    const auto source = WebVideoPlayerSource::initWithURL(TutorialVideo::all()[0].videoURL);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->kind(), WebVideoPlayerSource::Kind::video);
    EXPECT_FALSE(source->startSeconds() || source->endSeconds());

    const TutorialVideo old{2021, "https://www.youtube.com/watch?v=old"};
    const TutorialVideo same{2022, "https://www.youtube.com/watch?v=other"};
    // The sort is stable: both 2022 entries keep their given order, and 2021 moves from first to
    // last.
    const auto sorted = TutorialVideo::newestFirst({old, TutorialVideo::all()[0], same});
    EXPECT_EQ(sorted[0], TutorialVideo::all()[0]);
    EXPECT_EQ(sorted[1], same);
    EXPECT_EQ(sorted[2], old);
    EXPECT_LT(old, same);
    EXPECT_NE(same, TutorialVideo::all()[0]);
    // The id follows the year, so two entries of one year share it although they are unequal.
    EXPECT_EQ(same.id(), TutorialVideo::all()[0].id());
    EXPECT_EQ(TutorialVideo::fromJson(old.toJson()), old);
    EXPECT_EQ(TutorialVideo::fromJson(QJsonObject{{"year", 2020}}), std::nullopt);
}

TEST(TutorialContentTest, RowsLoadTheirVideoIntoTheLargePlayer) {
    PageFolder folder;
    FakeFactory factory;
    const TutorialVideo other{2023, "https://www.youtube.com/watch?v=newer"};
    const TutorialVideo broken{2020, "https://www.youtube.com/shorts/x"};
    // Given as 2022, 2023, 2020, the entries come back as 2023, 2022, 2020.
    TutorialContent content(factory.make(), {TutorialVideo::all()[0], other, broken});
    ASSERT_EQ(content.tutorialVideos().size(), 3u);
    EXPECT_EQ(content.tutorialVideos()[0].year, 2023);
    EXPECT_EQ(content.tutorialVideos()[2].year, 2020);

    WebVideoPlayer& player = *content.webVideoPlayer();
    EXPECT_EQ(player.configuration(), WebVideoPlayerConfiguration{});
    player.webView();
    auto* page = factory.last;
    page->fire("onReady");
    // Drops what start-up sent, so the script counts below cover only the selections.
    page->scripts.clear();

    // The large player already holds this entry, although 2023 is the newest row, so no script is
    // sent.
    content.selectVideo(TutorialVideo::all()[0]);
    EXPECT_TRUE(page->scripts.empty()) << "the playing entry changes nothing";
    content.selectVideo(other);
    ASSERT_EQ(page->scripts.size(), 1u);
    EXPECT_EQ(page->scripts[0], "player.loadVideoById({\"videoId\":\"newer\"});");
    // A shorts link gives no source: the player's source is cleared, and the script count stays at
    // 1 because nothing is sent to the page.
    content.selectVideo(broken);
    EXPECT_EQ(player.source(), std::nullopt);
    EXPECT_EQ(page->scripts.size(), 1u);

    const auto rowPlayer = content.makeRowPlayer(other);
    EXPECT_EQ(rowPlayer->source(), WebVideoPlayerSource::video("newer"));
    EXPECT_NE(rowPlayer, content.webVideoPlayer());
}

TEST(TutorialContentTest, OverlayBusyUntilReadyAndSaysWhatWentWrong) {
    using State = WebVideoPlayerState;
    EXPECT_TRUE(TutorialContent::overlayFor(State::idle()).busy);
    EXPECT_FALSE(TutorialContent::overlayFor(State::ready()).busy);
    EXPECT_TRUE(TutorialContent::overlayFor(State::ready()).message.isEmpty());
    const auto offline =
        TutorialContent::overlayFor(State::error(WebVideoPlayerError::Kind::iFrameAPIFailedToLoad));
    // An error ends the busy state just as ready does; only the message tells the two apart.
    EXPECT_FALSE(offline.busy);
    EXPECT_TRUE(offline.message.contains("network connection"));
}

}  // namespace
