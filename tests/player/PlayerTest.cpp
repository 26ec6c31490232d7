/*
 * Drives a whole player against a fake web view that records pages and scripts. A test makes a
 * player, reads its web view, fires page events and then looks at the scripts sent or the state
 * published. Commands queue until the page reports ready or an error, so most tests fire onReady
 * first and clear the recorded scripts before they check their own. Answers arrive at once unless
 * holdAnswers is set, which lets a test stop between a request and its result.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "player/FakeWebView.h"

using namespace lumvik::player;
using lumvik::player::testing::FakeFactory;
using lumvik::player::testing::FakeWebView;
using lumvik::player::testing::PageFolder;
using Source = WebVideoPlayerSource;
using Configuration = WebVideoPlayerConfiguration;
using State = WebVideoPlayerState;
using PlaybackState = WebVideoPlayerPlaybackState;

namespace {

// GoogleTest builds a new fixture for each test, so the folder, the factory and the last view are
// not shared between tests.
class PlayerTest : public ::testing::Test {
  protected:
    // Must exist before a web view is made, because the page is read from the folder that
    // LUMVIK_RESOURCES names at that time.
    PageFolder folder;
    // The function from make() keeps a pointer to this object, so the factory has to outlive the
    // creation of a player's web view.
    FakeFactory factory;

    std::shared_ptr<WebVideoPlayer> make(std::optional<Source> source = Source::video("abc"),
                                         Configuration configuration = {}) {
        return std::make_shared<WebVideoPlayer>(std::move(source), std::move(configuration),
                                                factory.make());
    }
    // Reading webView() creates the view if there is none yet. The result is the last view made by
    // the factory, so with several players this fits only the one whose view is newest.
    FakeWebView& view(WebVideoPlayer& player) {
        player.webView();
        return *factory.last;
    }
    // The options written into the last page.
    static QJsonObject pageOptions(const FakeWebView& view) {
        // Skips the 8 characters of OPTIONS= that PageFolder writes before the slot; what follows
        // is the options as JSON.
        return QJsonDocument::fromJson(view.pages.back().mid(8).toUtf8()).object();
    }
};

TEST_F(PlayerTest, NewPlayerHasNothingUntilItsWebViewIsRead) {
    auto player = make();
    // existingWebView() looks without creating, so it can be asked here without changing what is
    // tested.
    EXPECT_EQ(player->existingWebView(), nullptr);
    EXPECT_FALSE(player->hasSubjects());
    EXPECT_FALSE(player->isPlaying() || player->isPaused() || player->isBuffering() ||
                 player->isEnded());
    EXPECT_FALSE(player->state() || player->playbackState() || player->playbackQuality() ||
                 player->playbackRate());

    FakeWebView& page = view(*player);
    ASSERT_EQ(page.pages.size(), 1u);
    EXPECT_EQ(pageOptions(page)["videoId"], "abc");
    EXPECT_TRUE(page.scripts.empty()) << "the source travels in the options, not as a load call";
    // A second read returns the same view instead of building another.
    EXPECT_EQ(player->webView(), &page);
}

TEST_F(PlayerTest, CommandsWaitForReadyAndArriveOnceEach) {
    auto player = make();
    // No one has read webView() yet: the command itself brings the view into being, which is why
    // factory.last can be used below.
    player->play();
    player->seek(30, false);
    FakeWebView& page = *factory.last;
    EXPECT_TRUE(page.scripts.empty());
    // Neither the loaded API nor a state change releases the queue; that takes onReady.
    page.fire("onIframeAPIReady");
    page.fire("onStateChange", "data=1");
    EXPECT_TRUE(page.scripts.empty());

    page.fire("onReady");
    // At least two, since the ready steps add scripts of their own after the queued commands.
    ASSERT_GE(page.scripts.size(), 2u);
    // Queued commands go out in the order they were given, and before the ready steps read
    // anything.
    EXPECT_EQ(page.scripts[0], "player.playVideo();");
    EXPECT_EQ(page.scripts[1], "player.seekTo(30.0, false);");
    EXPECT_EQ(page.count("player.playVideo"), 1);
    // The ready steps read the rate and the state.
    EXPECT_EQ(page.count("player.getPlaybackRate();"), 1);
    EXPECT_EQ(page.count("player.getPlayerState();"), 1);

    // A repeated onReady must not send the old commands again, so the queue has to be emptied on
    // the first one.
    page.fire("onReady");
    EXPECT_EQ(page.count("player.playVideo"), 1);
    // Once ready, a command is sent straight away and is therefore the last script recorded.
    player->pause();
    EXPECT_EQ(page.scripts.back(), "player.pauseVideo();");
}

TEST_F(PlayerTest, ReadyPlaysOnlyWhenAskedAndReadsRateAndState) {
    // An unset autoPlay must behave like false, so just one of the three rounds expects a play
    // call.
    for (const std::optional<bool> autoPlay :
         {std::optional(true), std::optional(false), std::optional<bool>()}) {
        Configuration configuration;
        configuration.autoPlay = autoPlay;
        auto player = make(Source::video("v"), configuration);
        FakeWebView& page = view(*player);
        // Set before onReady, because the ready steps ask at once and use whatever answer is in
        // place. The numbers are doubles, and 5.0 must still become the state cued.
        page.answer = [](const QString& script) -> WebVideoPlayerWebView::ScriptAnswer {
            if (script == "player.getPlaybackRate();") return {QVariant(1.5), {}, {}};
            if (script == "player.getPlayerState();") return {QVariant(5.0), {}, {}};
            return {};
        };
        page.fire("onReady");
        EXPECT_EQ(player->state(), State::ready());
        EXPECT_EQ(page.count("player.playVideo();"), autoPlay.value_or(false) ? 1 : 0);
        EXPECT_EQ(player->playbackRate(), 1.5);
        EXPECT_EQ(player->playbackState(), PlaybackState::cued);
    }
    Configuration autoPlay;
    autoPlay.autoPlay = true;
    // With autoplay on but no source there is nothing to play, so the ready steps must not send a
    // play call.
    auto noSource = make(std::nullopt, autoPlay);
    FakeWebView& page = view(*noSource);
    page.fire("onReady");
    EXPECT_EQ(page.count("player.playVideo();"), 0);
}

TEST_F(PlayerTest, PageEventsBecomePublishedState) {
    struct Case {
        const char* name;
        const char* query;
        std::optional<PlaybackState> playback;
    };
    // Bad data leaves the state empty rather than falling back to some value: 4 has no state, and
    // %201 decodes to a space and a 1, which is not accepted as a number. A missing data item
    // counts as ended, while an item that is present but empty does not.
    const Case playbackCases[] = {
        {"onStateChange", "data=1", PlaybackState::playing},
        {"onStateChange", "data=5", PlaybackState::cued},
        {"onStateChange", "data=-1", PlaybackState::unstarted},
        {"onStateChange", "data=4", std::nullopt},
        {"onStateChange", "data=x", std::nullopt},
        {"onStateChange", "data=", std::nullopt},
        {"onStateChange", "data=%201", std::nullopt},
        {"onStateChange", "", PlaybackState::ended},
    };
    for (const Case& c : playbackCases) {
        // A new player for each row, so that an empty result cannot be hidden by the state of the
        // row before.
        auto player = make();
        view(*player).fire(c.name, c.query);
        EXPECT_EQ(player->playbackState(), c.playback) << c.query;
    }

    auto player = make();
    FakeWebView& page = view(*player);
    int willChange = 0;
    // Connected after the view has loaded, so notices from the setup are not counted.
    QObject::connect(player.get(), &WebVideoPlayer::objectWillChange, [&] { ++willChange; });
    page.fire("onPlaybackQualityChange", "data=HD720");
    EXPECT_EQ(player->playbackQuality(), std::nullopt);
    page.fire("onPlaybackQualityChange", "data=hd720");
    EXPECT_EQ(player->playbackQuality(), WebVideoPlayerPlaybackQuality::hd720);
    // As with the state, a leading space makes the rate unreadable.
    page.fire("onPlaybackRateChange", "data=%201.5");
    EXPECT_EQ(player->playbackRate(), std::nullopt);
    page.fire("onPlaybackRateChange", "data=1.5");
    EXPECT_EQ(player->playbackRate(), 1.5);
    // Exponent notation is valid for a rate, so 2e-1 reads as 0.2.
    page.fire("onPlaybackRateChange", "data=2e-1");
    EXPECT_EQ(player->playbackRate(), 0.2);
    // Five quality and rate events give five notices, although two of them left the value empty.
    // The signal follows each event, not each change of value.
    EXPECT_EQ(willChange, 5);

    // An unknown code publishes no error and leaves the state unset.
    page.fire("onError", "data=3");
    EXPECT_EQ(player->state(), std::nullopt);
    page.fire("onError", "data=150");
    ASSERT_TRUE(player->state());
    EXPECT_EQ(player->state()->errorValue()->kind(),
              WebVideoPlayerError::Kind::embeddedVideoPlayingNotAllowed);
    // The stored error is replaced although two error states compare equal, so state() shows the
    // latest kind.
    page.fire("onError", "data=2");
    EXPECT_EQ(player->state()->errorValue()->kind(), WebVideoPlayerError::Kind::invalidSource);
}

TEST_F(PlayerTest, StatePublisherDropsRepeatsAndTreatsErrorsAlike) {
    auto player = make();
    FakeWebView& page = view(*player);
    std::vector<State> seen;
    // The player has no state yet at this point, and the subscriber receives nothing for that.
    Subscription subscription =
        player->statePublisher().subscribe([&seen](const State& state) { seen.push_back(state); });
    // Four events give two deliveries: notFound passes, invalidSource is dropped as equal to it,
    // the first ready passes and the second is dropped.
    page.fire("onError", "data=100");
    page.fire("onError", "data=2");
    EXPECT_EQ(player->state()->errorValue()->kind(), WebVideoPlayerError::Kind::invalidSource);
    page.fire("onReady");
    page.fire("onReady");
    ASSERT_EQ(seen.size(), 2u);
    // The subscriber still holds the first kind while state() has already moved on to the second.
    // Code that needs the current kind has to read state().
    EXPECT_EQ(seen[0].errorValue()->kind(), WebVideoPlayerError::Kind::notFound);
    EXPECT_TRUE(seen[1].isReady());
    subscription.cancel();
    // This error differs from the ready state before it and would have been delivered, so the
    // unchanged count shows that the cancel worked.
    page.fire("onError", "data=5");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PlayerTest, ErrorsEndTheWaitAndTheIframeFailureIsAnError) {
    auto player = make();
    player->play();
    FakeWebView& page = *factory.last;
    // A failure ends the wait just as ready does: the queued play call is sent instead of being
    // kept forever.
    page.fire("onIframeAPIFailedToLoad");
    EXPECT_EQ(player->state()->errorValue()->kind(),
              WebVideoPlayerError::Kind::iFrameAPIFailedToLoad);
    EXPECT_EQ(page.count("player.playVideo();"), 1);
}

TEST_F(PlayerTest, ScriptErrorsReachTheCallerWithTheirReason) {
    auto player = make();
    FakeWebView& page = view(*player);
    // Ready comes first, so the failing answer set below meets getVolume alone and not the ready
    // steps.
    page.fire("onReady");
    page.answer = [](const QString&) {
        // The answer holds a value, a general error and the message of the exception. The message
        // becomes the reason, and the general error stays available as the underlying one.
        return WebVideoPlayerWebView::ScriptAnswer{QVariant(), "A JavaScript exception occurred",
                                                   "player.getVolume is not a function"};
    };
    std::optional<WebVideoPlayerAPIError> error;
    // The answer is not held back, so the callback has run by the time this call returns.
    player->getVolume([&error](const EvaluationResult<qint64>& r) {
        if (!r.succeeded()) error = r.error();
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->javaScript, "player.getVolume();");
    EXPECT_EQ(error->reason, "player.getVolume is not a function");
    EXPECT_TRUE(error->underlyingError);

    // This script runs without an error but returns text where a list is expected, so the failure
    // comes from the type cast.
    page.answer = [](const QString&) {
        return WebVideoPlayerWebView::ScriptAnswer{QVariant("x"), {}, {}};
    };
    std::optional<WebVideoPlayerAPIError> castError;
    player->getPlaylist([&](const EvaluationResult<QStringList>& r) { castError = r.error(); });
    ASSERT_TRUE(castError);
    EXPECT_TRUE(castError->reason->startsWith("Type-Cast failed"));
}

TEST_F(PlayerTest, CommandTexts) {
    auto player = make();
    FakeWebView& page = view(*player);
    page.fire("onReady");
    // Drops what the ready steps sent, so that the list below starts with the first command of
    // this test.
    page.scripts.clear();
    // The volume is limited to 0 to 100: 150 is sent as 100 and -5 as 0.
    player->setVolume(150);
    player->setVolume(-5);
    player->setVolume(42);
    player->seek(30, false);
    player->setPlaybackRate(1);
    // The index is not limited in the same way; -2 is sent as it is.
    player->playVideoAt(-2);
    player->setLoop(true);
    player->setShuffle(false);
    player->getInformation([](const auto&) {});
    player->getVideoURL([](const auto&) {});
    player->getPlaybackState([](const auto&) {});
    // Times and rates are written with a decimal part, so 30 becomes 30.0 and 1 becomes 1.0, while
    // volume and index stay whole. The information comes from a property, hence playerInfo without
    // brackets.
    EXPECT_EQ(page.scripts,
              (std::vector<QString>{
                  "player.setVolume(100);", "player.setVolume(0);", "player.setVolume(42);",
                  "player.seekTo(30.0, false);", "player.setPlaybackRate(1.0);",
                  "player.playVideoAt(-2);", "player.setLoop(true);", "player.setShuffle(false);",
                  "player.playerInfo;", "player.getVideoUrl();", "player.getPlayerState();"}));
}

TEST_F(PlayerTest, ChangedSourceIsLoadedWithOneCall) {
    auto player = make(Source::video("abc"));
    FakeWebView& page = view(*player);
    page.fire("onReady");
    page.scripts.clear();

    // An equal source is not a change and sends nothing.
    player->setSource(Source::video("abc"));
    EXPECT_TRUE(page.scripts.empty());
    // Clearing the source sends nothing either, but it is remembered, so setting the same video
    // again counts as a change and loads it.
    player->setSource(std::nullopt);
    EXPECT_TRUE(page.scripts.empty());
    player->setSource(Source::video("abc"));
    ASSERT_EQ(page.scripts.size(), 1u);
    EXPECT_EQ(page.scripts[0], "player.loadVideoById({\"videoId\":\"abc\"});");
    player->setSource(Source::playlist("PL", 0));
    ASSERT_EQ(page.scripts.size(), 2u);
    EXPECT_TRUE(page.scripts[1].startsWith("player.loadPlaylist({"));
    // An index of 0 is a given value and must be sent, whereas the start time was not given and
    // must be left out.
    EXPECT_TRUE(page.scripts[1].contains("\"index\":0"));
    EXPECT_TRUE(page.scripts[1].contains("\"listType\":\"playlist\""));
    EXPECT_FALSE(page.scripts[1].contains("startSeconds"));

    // A direct load or cue of a new source sends exactly its own call.
    page.scripts.clear();
    // Loading also stores the new source. That must not trigger a second load through the handling
    // of a changed source.
    player->load(Source::video("new", 1, 2));
    player->cue(Source::channel("chan"));
    // An empty source sends no script and, as the last check shows, does not clear the stored
    // source.
    player->load(std::nullopt);
    ASSERT_EQ(page.scripts.size(), 2u);
    EXPECT_TRUE(page.scripts[0].startsWith("player.loadVideoById({"));
    EXPECT_TRUE(page.scripts[0].contains("\"startSeconds\":1"));
    EXPECT_TRUE(page.scripts[0].contains("\"endSeconds\":2"));
    EXPECT_EQ(page.scripts[1],
              "player.cuePlaylist({\"list\":\"chan\",\"listType\":\"user_uploads\"});");
    // Cueing stores its source just as loading does.
    EXPECT_EQ(player->source(), Source::channel("chan"));
}

TEST_F(PlayerTest, ConfigurationChangeStopsDestroysResetsAndReloads) {
    auto player = make();
    FakeWebView& page = view(*player);
    page.fire("onReady");
    page.fire("onPlaybackQualityChange", "data=small");
    // Holding the answers lets the test look at the time between the destroy call and the reload.
    page.holdAnswers = true;
    page.scripts.clear();

    // Equality ignores the link action, so this configuration counts as unchanged and must not
    // cost a reload.
    Configuration sameButAction;
    sameButAction.openURLAction = {[](const QUrl&) {}};
    player->setConfiguration(sameButAction);
    EXPECT_TRUE(page.scripts.empty());

    Configuration controls;
    controls.showControls = false;
    std::vector<std::optional<State>> states;
    // The subject passes on optionals, so it can show the reset to no state, which a subscriber
    // that takes a plain state could not receive.
    Subscription s = player->playerStateSubject()->subscribe(
        [&states](const std::optional<State>& state) { states.push_back(state); });
    player->setConfiguration(controls);
    // The old player is stopped and destroyed first, and the new page must wait for the answers:
    // there is still one page at this point.
    EXPECT_EQ(page.scripts, (std::vector<QString>{"player.stopVideo();", "player.destroy();"}));
    EXPECT_EQ(page.pages.size(), 1u);

    // Running the held answers lets the change go on to the reset and the second page.
    page.answerPending();
    ASSERT_EQ(page.pages.size(), 2u);
    EXPECT_EQ(pageOptions(page)["playerVars"].toObject()["controls"], 0);
    // State and quality described the old page, so they are cleared along with it.
    EXPECT_EQ(player->state(), std::nullopt);
    EXPECT_EQ(player->playbackQuality(), std::nullopt);
    EXPECT_EQ(states.back(), std::nullopt);

    // Until the new page is ready, commands wait.
    page.holdAnswers = false;
    page.scripts.clear();
    // The ready report of the old page no longer counts; the command queues again until the new
    // page fires onReady.
    player->play();
    EXPECT_TRUE(page.scripts.empty());
    page.fire("onReady");
    EXPECT_EQ(page.count("player.playVideo();"), 1);
}

TEST_F(PlayerTest, OverlappingConfigurationChangesReloadOnceWithTheLatest) {
    auto player = make();
    FakeWebView& page = view(*player);
    page.fire("onReady");
    page.holdAnswers = true;
    page.scripts.clear();
    // The changes set start to 1, 2 and 3 while the first destroy call is still unanswered.
    for (int i = 0; i < 3; ++i) {
        Configuration c;
        c.startTime = i + 1;
        player->setConfiguration(c);
    }
    // The second and third change join the reload already under way instead of destroying the
    // player again.
    EXPECT_EQ(page.count("player.destroy();"), 1);
    page.answerPending();
    ASSERT_EQ(page.pages.size(), 2u);
    // The page is built when the reload happens and not when it was asked for, so it carries the
    // 3.
    EXPECT_EQ(pageOptions(page)["playerVars"].toObject()["start"], 3);
    EXPECT_EQ(player->configuration().startTime, 3);
}

TEST_F(PlayerTest, FrameChangesSendSizesWithoutWaiting) {
    auto player = make();
    FakeWebView& page = view(*player);
    // No onReady has been fired, yet the size goes out at once: this script does not pass through
    // the queue.
    page.frameDidChange(QRectF(0, 0, 390, 220));
    // The same size again sends nothing, so three calls give two scripts.
    page.frameDidChange(QRectF(0, 0, 390, 220));
    page.frameDidChange(QRectF(0, 0, 200.5, 100));
    EXPECT_EQ(page.scripts, (std::vector<QString>{"setWebVideoPlayerSize(390.0,220.0);",
                                                  "setWebVideoPlayerSize(200.5,100.0);"}));
}

TEST_F(PlayerTest, EndedContentProcessIsAnErrorWithoutReload) {
    auto player = make();
    FakeWebView& page = view(*player);
    page.fire("onReady");
    page.webContentProcessDidTerminate();
    EXPECT_EQ(player->state()->errorValue()->kind(),
              WebVideoPlayerError::Kind::webContentProcessDidTerminate);
    // One page means that the first load was not repeated; the error is published and nothing more
    // is loaded.
    EXPECT_EQ(page.pages.size(), 1u);
}

TEST_F(PlayerTest, MissingPageIsASetupFailure) {
    QTemporaryDir empty;
    // Set after the fixture has pointed the variable at its own folder. The fixture's folder saved
    // the earlier value before that, so its destructor still restores the right one.
    qputenv("LUMVIK_RESOURCES", empty.path().toUtf8());
    auto player = make();
    FakeWebView& page = view(*player);
    // The view itself exists even though there was no page to load into it.
    EXPECT_TRUE(page.pages.empty());
    ASSERT_TRUE(player->state());
    const WebVideoPlayerError error = *player->state()->errorValue();
    EXPECT_EQ(error.kind(), WebVideoPlayerError::Kind::setupFailed);
    ASSERT_TRUE(error.setupFailure());
    EXPECT_EQ(error.setupFailure()->unavailableResource->fileName, "WebVideoPlayer");
}

TEST_F(PlayerTest, PageSettingsFollowTheConfiguration) {
    Configuration configuration;
    configuration.fullscreenMode = Configuration::FullscreenMode::web;
    configuration.allowsPictureInPictureMediaPlayback = false;
    configuration.customUserAgent = "Agent/1";
    auto player = make(Source::video("v"), configuration);
    FakeWebView& page = view(*player);
    // Fullscreen mode web turns on fullscreen for page elements.
    EXPECT_TRUE(page.settings.back().elementFullscreenEnabled);
    EXPECT_FALSE(page.settings.back().allowsPictureInPicture);
    // This option was not set above, so the check also fixes its default.
    EXPECT_TRUE(page.settings.back().adjustsContentInsetsAutomatically);
    EXPECT_EQ(page.settings.back().customUserAgent, "Agent/1");
}

TEST_F(PlayerTest, LinksLeavingThePlayerGoToItsAction) {
    std::vector<QUrl> opened;
    Configuration configuration;
    configuration.openURLAction = {[&opened](const QUrl& url) { opened.push_back(url); }};
    auto player = make(Source::video("v"), configuration);
    FakeWebView& page = view(*player);
    // False means that the view does not load the link. The mail link below also gives false but
    // is not handed to the action, so the return value alone does not tell the two apart.
    EXPECT_FALSE(page.decidePolicyForNavigation("https://example.org/page"));
    EXPECT_TRUE(page.decidePolicyForNavigation("about:blank"));
    EXPECT_FALSE(page.decidePolicyForNavigation("mailto:a@b.c"));
    // Requests for new windows reach the same action, but the file link is dropped.
    page.createWindowRequested("https://example.org/new");
    page.createWindowRequested("file:///etc/passwd");
    // Comparing the whole list shows the order and also that the mail and file links never
    // arrived.
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://example.org/page"),
                                         QUrl("https://example.org/new")}));
}

TEST_F(PlayerTest, ReleasedPlayerDropsPendingAnswers) {
    auto player = make();
    FakeWebView& page = view(*player);
    page.fire("onReady");
    page.holdAnswers = true;
    bool called = false;
    player->getVolume([&called](const auto&) { called = true; });
    // The queue is a member of the view, which goes away with the player, so it is moved out
    // first. After the reset, page must not be used any more.
    auto pending = std::move(page.pending);
    player.reset();
    // The late answers run without a player. They have to notice that it is gone and must not call
    // the caller's function.
    for (auto& answer : pending) answer();
    EXPECT_FALSE(called);
}

TEST_F(PlayerTest, PlayersCompareBySourceAndConfiguration) {
    Configuration withAction;
    withAction.openURLAction = {[](const QUrl&) {}};
    const auto a = make(Source::video("v"));
    // The players differ only in the link action, so equality and hash have to treat them as the
    // same.
    const auto b = make(Source::video("v"), withAction);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(qHash(*a), qHash(*b));
    EXPECT_NE(*a, *make(Source::video("w")));
    // Equal hashes for different players would be legal, so this fixes a property of these two
    // values and not a general rule.
    EXPECT_NE(qHash(*make(std::nullopt)), qHash(*a));
    // A plain string is read as a link, and the short form youtu.be/zz gives the video id zz.
    EXPECT_EQ(WebVideoPlayer::initWithStringLiteral("https://youtu.be/zz")->source(),
              Source::video("zz"));
}

}  // namespace
