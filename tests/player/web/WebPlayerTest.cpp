// The player in a real web view, offscreen, on a stand-in page that loads nothing from outside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "FakeDesktopHelper.h"
#include "lumvik/player/WebVideoPlayer.h"
#include "lumvik/player/web/WebEngineWebView.h"
#include "lumvik/player/web/WebVideoPlayerView.h"
#include "player/Printers.h"
#include "player/web/WebTestSupport.h"

using namespace lumvik::player;
using namespace lumvik::player::testing;
using Source = WebVideoPlayerSource;
using Configuration = WebVideoPlayerConfiguration;

namespace {

// One ready stand-in page shared by the tests that only talk to it.
class StandInPageTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite, and every test then works on the same page
    // and player. What one test does to the page's record stays for the next:
    // CommandsSentBeforeReadyArriveOnce reads the calls made here, so it has to run before the
    // tests that empty `received`.
    static void SetUpTestSuite() {
        resources = new Resources(QStringLiteral(STAND_IN_PAGE));
        Configuration configuration;
        configuration.showControls = false;
        // Links that leave the player are noted in `opened` and no browser is started; the
        // navigation test compares that list.
        configuration.openURLAction = {[](const QUrl& url) { opened << url; }};
        player = std::make_shared<WebVideoPlayer>(Source::video("abc", 12), configuration,
                                                  localWebViews());
        view = new WebVideoPlayerView(player);
        view->resize(320, 180);
        view->show();
        // Sent before the page is ready: held, then sent once.
        player->play();
        player->seek(30, false);
        ASSERT_TRUE(standInLoaded(*player));
        // The page reports ready only when told to, which keeps the commands above surely ahead of
        // that event.
        run(*player, "fire('onReady')");
        ASSERT_TRUE(waitForState(*player, [](const auto& s) { return s.isReady(); }));
    }
    // The view goes first, then this suite's hold on the player, and the folder with the page file
    // last.
    static void TearDownTestSuite() {
        delete view;
        player.reset();
        delete resources;
    }

    // Static, because GoogleTest makes a new fixture object for each test while these have to last
    // for the whole suite.
    static inline Resources* resources = nullptr;
    static inline std::shared_ptr<WebVideoPlayer> player;
    static inline WebVideoPlayerView* view = nullptr;
    static inline QList<QUrl> opened;
};

TEST_F(StandInPageTest, OptionsReachThePage) {
    // The page keeps the options it was built with. They come back as nested maps, so the 12 given
    // to Source::video is read as playerVars.start and showControls = false as controls 0.
    const QVariantMap options = run(*player, "receivedOptions").toMap();
    EXPECT_EQ(options["videoId"], "abc");
    const QVariantMap vars = options["playerVars"].toMap();
    EXPECT_EQ(vars["start"].toInt(), 12);
    EXPECT_EQ(vars["controls"].toInt(), 0);
    EXPECT_EQ(vars["origin"], "https://app.lumvik.lumvik");
    EXPECT_EQ(options["events"].toMap().size(), 5);
}

TEST_F(StandInPageTest, CommandsSentBeforeReadyArriveOnce) {
    const QStringList calls = received(*player);
    EXPECT_EQ(calls.count("playVideo()"), 1) << calls.join(" ").toStdString();
    EXPECT_EQ(calls.count("seekTo(30, false)"), 1);
    // indexOf gives -1 for a call that is absent, which would pass this comparison; the counts
    // above are what catch a missing playVideo().
    EXPECT_LT(calls.indexOf("playVideo()"), calls.indexOf("seekTo(30, false)"));
    // The reads at ready reached the player too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->playbackRate() == 1.5; }, 5000));
    // play() has been sent by now and the state is still paused, so sending a command does not by
    // itself change the state the player holds.
    EXPECT_EQ(player->playbackState(), WebVideoPlayerPlaybackState::paused);
}

TEST_F(StandInPageTest, AnswersAndThrowingCallsComeBack) {
    // The optionals tell "no answer yet" from "answered with a failure": an empty one has not been
    // called back, a filled one may hold either a value or an error.
    std::optional<EvaluationResult<bool>> muted;
    player->isMuted([&](const EvaluationResult<bool>& r) { muted = r; });
    std::optional<EvaluationResult<qint64>> volume;
    player->getVolume([&](const EvaluationResult<qint64>& r) { volume = r; });
    std::optional<EvaluationResult<WebVideoPlayerPlaybackMetadata>> metadata;
    player->getPlaybackMetadata([&](const auto& r) { metadata = r; });
    std::optional<EvaluationResult<double>> missing;
    player->getDuration([&](const EvaluationResult<double>& r) { missing = r; });
    // The four questions are out at the same time, and nothing is checked until each has its
    // answer, in whatever order they come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return muted && volume && metadata && missing; }, 5000));

    ASSERT_FALSE(muted->succeeded());
    EXPECT_EQ(muted->error().reason, "stand-in: isMuted failed");
    EXPECT_EQ(muted->error().javaScript, "player.isMuted();");
    EXPECT_EQ(volume->value(), 40);
    EXPECT_EQ(metadata->value(), (WebVideoPlayerPlaybackMetadata{"Stand-in", "Lumvik"}));
    ASSERT_FALSE(missing->succeeded());
    EXPECT_TRUE(missing->error().reason->contains("player.getDuration is not a function"))
        << missing->error().reason->toStdString();
}

TEST_F(StandInPageTest, ResizesSendSizes) {
    view->resize(400, 225);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run(*player, "sizes").toStringList().contains("400x225"); }, 5000));
    const QStringList sizes = run(*player, "sizes").toStringList();
    // Exactly once: a single resize must not report the same size twice.
    EXPECT_EQ(sizes.count("400x225"), 1) << sizes.join(" ").toStdString();
}

TEST_F(StandInPageTest, SourceChangeSendsOneLoadCall) {
    // Drops the calls left by setup and earlier tests, so the whole record can be compared below.
    run(*player, "received = []");
    player->setSource(Source::video("next"));
    // Setting the source it already has must send nothing.
    player->setSource(Source::video("next"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received(*player).isEmpty(); }, 5000));
    // The wait above ends at the first call; this pause gives a wrong second one time to arrive
    // before the record is compared.
    QTest::qWait(50);
    EXPECT_EQ(received(*player), QStringList{"loadVideoById({\"videoId\":\"next\"})"});
}

TEST_F(StandInPageTest, NavigationPolicyOnLoopbackLinks) {
    opened.clear();
    // A frame with a data: address has to load inside the page. Its script posts "in place" to the
    // parent, so the message shows that it was neither blocked nor handed out as a link.
    run(*player,
        "messages = []; received = [];"
        "var f = document.createElement('iframe');"
        "f.src = 'data:text/html,<script>parent.postMessage(\"in place\", \"*\")</script>';"
        "document.body.appendChild(f);");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return run(*player, "messages").toStringList().contains("in place"); }, 5000));

    // Four ways of leaving the page follow: a plain navigation, a new window, an ftp: address and
    // a mailto: frame. Only the first two may reach openURLAction.
    run(*player, "location.href = 'http://127.0.0.1:9/elsewhere'");
    run(*player, "window.open('http://127.0.0.1:9/window', '_blank')");
    run(*player, "location.href = 'ftp://127.0.0.1:9/file'");
    run(*player,
        "var g = document.createElement('iframe'); g.src = 'mailto:x@127.0.0.1';"
        "document.body.appendChild(g);");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() >= 2; }, 5000));
    // Two links are enough to end the wait, so a late ftp: or mailto: one gets this long to show
    // up as an unwanted third entry.
    QTest::qWait(200);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("http://127.0.0.1:9/elsewhere"),
                                   QUrl("http://127.0.0.1:9/window")}));
    // The page stayed where it was.
    EXPECT_EQ(run(*player, "typeof fire").toString(), "function");
    // Schemes the engine does not know never reach the desktop's opener.
    auto* webView = qobject_cast<QWebEngineView*>(view->webView());
    ASSERT_TRUE(webView);
    EXPECT_EQ(webView->page()->settings()->unknownUrlSchemePolicy(),
              QWebEngineSettings::DisallowUnknownUrlSchemes);
}

TEST_F(StandInPageTest, ViewGoingAwayPausesAndHandsTheWebViewBack) {
    run(*player, "received = []");
    // The same widget moves from view to view, so this pointer stays good through the whole test.
    QWidget* webView = view->webView();
    {
        // A second view on the same player takes the web view from the first. The end of this
        // block destroys that view, which must pause the video and leave the web view without a
        // parent.
        WebVideoPlayerView other(player);
        EXPECT_EQ(webView->parentWidget(), &other);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received(*player).isEmpty(); }, 5000));
    EXPECT_EQ(received(*player), QStringList{"pauseVideo()"});
    EXPECT_EQ(webView->parentWidget(), nullptr);
    // Being shown again is what makes the first view take the web view back and fit it to its own
    // area.
    view->hide();
    view->show();
    EXPECT_EQ(webView->parentWidget(), view);
    EXPECT_EQ(webView->geometry(), view->rect());
}

TEST(WebPlayerTest, ConfigurationChangeReloadsTheSamePage) {
    Resources resources(QStringLiteral(STAND_IN_PAGE));
    auto player =
        std::make_shared<WebVideoPlayer>(Source::video("v"), Configuration{}, localWebViews());
    ASSERT_TRUE(standInLoaded(*player));
    run(*player, "fire('onReady')");
    ASSERT_TRUE(waitForState(*player, [](const auto& s) { return s.isReady(); }));

    // The page's answers to the stop and destroy calls show in its title, which outlives the page.
    auto* page = dynamic_cast<WebVideoPlayerWebEngineView*>(player->webView())->page();
    QStringList titles;
    QObject::connect(page, &QWebEnginePage::titleChanged,
                     [&titles](const QString& title) { titles << title; });
    // Replaces both calls with ones that change the title, since the signal carries a title out to
    // the test even when the page is gone a moment later.
    run(*player,
        "player.stopVideo = function () { document.title = 'stopped'; };"
        "player.destroy = function () { document.title = 'destroyed'; };");

    Configuration changed;
    changed.loopEnabled = true;
    player->setConfiguration(changed);
    // The reload wipes the page's record, so the calls are read before it lands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->state().has_value(); }, 5000));
    ASSERT_TRUE(standInLoaded(*player));
    // The old page also has a `fire` function and could satisfy the wait above, so this one looks
    // for the loop option, which only the reloaded page was given.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run(*player, "receivedOptions.playerVars.loop").toInt() == 1; }, 5000));
    EXPECT_EQ(run(*player, "receivedOptions.playerVars.playlist").toString(), "v");
    // Stop must come before destroy. Only the first two titles are compared because the reload
    // adds its own after them.
    EXPECT_EQ(titles.mid(0, 2), (QStringList{"stopped", "destroyed"}));
    EXPECT_EQ(titles.back(), "stand-in player");
    run(*player, "fire('onReady')");
    EXPECT_TRUE(waitForState(*player, [](const auto& s) { return s.isReady(); }));
}

TEST(WebPlayerTest, MissingPageIsASetupFailure) {
    // With no page name nothing is copied, yet LUMVIK_RESOURCES still points at this empty folder,
    // so the player cannot find a page left by another test.
    Resources empty({});
    auto player =
        std::make_shared<WebVideoPlayer>(Source::video("v"), Configuration{}, localWebViews());
    WebVideoPlayerView view(player,
                            WebVideoPlayerView::overlay(
                                {}, {}, [](const WebVideoPlayerError& e) { return new QWidget; }));
    view.show();  // the web view, and with it the page, is made when the view is first shown
    // Checked without waiting: the failure has to be there as soon as show() returns, while the
    // overlay may follow from the event loop.
    ASSERT_TRUE(player->state());
    EXPECT_EQ(player->state()->errorValue()->kind(), WebVideoPlayerError::Kind::setupFailed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.overlayWidget() != nullptr; }, 2000));
    EXPECT_TRUE(view.state().isError());
}

TEST(WebPlayerTest, OfflineServiceScriptIsAnErrorState) {
    Resources resources(QStringLiteral(PLAYER_PAGE));
    auto player = std::make_shared<WebVideoPlayer>(WebVideoPlayerSource::video("abc"),
                                                   Configuration{}, localWebViews());
    // Asking for the web view makes it and starts the load; no WebVideoPlayerView is needed.
    player->webView();
    ASSERT_TRUE(waitForState(*player, [](const auto& s) { return s.isError(); }));
    EXPECT_EQ(player->state()->errorValue()->kind(),
              WebVideoPlayerError::Kind::iFrameAPIFailedToLoad);
    // Shows that the script was really asked for and stopped by the local-only filter, so the
    // error state has the cause the test means.
    EXPECT_FALSE(blockedRequests().filter("iframe_api").isEmpty());
}

// A link that leaves a player goes to the desktop's helper; when no browser opens, an alert over
// the window the link was clicked in says so and gives the address (before, nothing was said).
TEST(WebPlayerTest, ALinkNoBrowserOpensForIsSaidWithItsAddress) {
    const QUrl link("https://video.example/watch?v=abc");
    for (const bool browser : {true, false}) {
        SCOPED_TRACE(browser ? "a browser" : "no browser");
        FakeDesktopHelper helper(browser ? 0 : 1);
        QWidget window;
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The alert is later looked for among this window's children, so this has to be the active
        // window when the link is opened.
        QApplication::setActiveWindow(&window);
        Configuration::OpenURLAction::defaultAction().perform(link);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !helper.asked().isEmpty(); }, 10000));
        EXPECT_EQ(helper.asked().trimmed(), link.toEncoded());
        QMessageBox* alert = nullptr;
        // The wait's own result is dropped; `alert` is judged below. With a browser the full 500
        // ms pass to show that no alert comes, without one it may take up to ten seconds.
        QTest::qWaitFor([&] { return alert = window.findChild<QMessageBox*>("linkAlert"); },
                        browser ? 500 : 10000);
        ASSERT_EQ(alert != nullptr, !browser);
        if (!alert) continue;
        EXPECT_TRUE(alert->isVisible());
        // The address stands between the Unicode marks that isolate a run's direction, so it keeps
        // its order inside right-to-left text.
        EXPECT_TRUE(alert->text().contains(QChar(0x2068) + link.toString() + QChar(0x2069)))
            << alert->text().toStdString();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which reads QT_QPA_PLATFORM as it is built.
    prepareHeadlessWebEngine();
    // Lives until RUN_ALL_TESTS has returned, so the widgets deleted in suite teardown still have
    // their application.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
