/*
 * Checks how the page that hosts the player is put together. Source, configuration and origin
 * become one options object; its text is escaped for use inside a script element, and the result
 * fills the single slot of an HTML template read from a resources folder. The options() and vars()
 * helpers parse the text back, so most tests compare JSON values rather than spelling. The
 * remaining tests look at the raw text, at the failures of reading the page and at the shipped
 * template itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "lumvik/player/PlayerPage.h"
#include "player/Printers.h"

using namespace lumvik::player;
using Source = WebVideoPlayerSource;
using Configuration = WebVideoPlayerConfiguration;

namespace {

const QUrl kOrigin("https://app.lumvik.lumvik");

// Uses a fixed origin unless told otherwise; a test that wants no origin variable has to pass
// nullopt.
QJsonObject options(const std::optional<Source>& source, const Configuration& configuration = {},
                    const std::optional<QUrl>& origin = kOrigin) {
    return QJsonDocument::fromJson(makePlayerOptions(source, configuration, origin).toUtf8())
        .object();
}

QJsonObject vars(const QJsonObject& options) {
    return options["playerVars"].toObject();
}

TEST(PlayerPageTest, OptionsCarryTheVideoTheEventsAndTheOrigin) {
    const QJsonObject o = options(Source::video("v", 30));
    EXPECT_EQ(o["width"], "100%");
    EXPECT_EQ(o["height"], "100%");
    EXPECT_EQ(o["videoId"], "v");
    // The start time of the source ends up among the player variables, not beside videoId.
    // Comparing the whole object also shows that nothing else was added.
    EXPECT_EQ(vars(o), (QJsonObject{{"start", 30}, {"origin", "https://app.lumvik.lumvik"}}));
    const QJsonObject events = o["events"].toObject();
    // Each event maps to a page function of the same name.
    EXPECT_EQ(events, (QJsonObject{{"onReady", "onReady"},
                                   {"onStateChange", "onStateChange"},
                                   {"onPlaybackQualityChange", "onPlaybackQualityChange"},
                                   {"onPlaybackRateChange", "onPlaybackRateChange"},
                                   {"onError", "onError"}}));
    EXPECT_EQ(vars(options(Source::video("v"))), (QJsonObject{{"origin", kOrigin.toString()}}));
    // QJsonObject returns its keys sorted, so this list is alphabetical; without a source there is
    // no videoId.
    EXPECT_EQ(options(std::nullopt, {}, std::nullopt).keys(),
              (QStringList{"events", "height", "playerVars", "width"}));
}

TEST(PlayerPageTest, SourcesAndConfigurationCompleteThePlayerVariables) {
    Configuration loop;
    loop.loopEnabled = true;
    // Looping a single video takes a playlist as well, so the video's own id is added as that
    // playlist. Loop set to false must not add it.
    EXPECT_EQ(vars(options(Source::video("v"), loop))["playlist"], "v");
    loop.loopEnabled = false;
    EXPECT_FALSE(vars(options(Source::video("v"), loop)).contains("playlist"));

    const QJsonObject playlist = options(Source::playlist("PL", 3, 40), {}, std::nullopt);
    EXPECT_FALSE(playlist.contains("videoId"));
    // The index 3 and the start time 40 do not appear here: the exact comparison allows listType
    // and list alone.
    EXPECT_EQ(vars(playlist), (QJsonObject{{"listType", "playlist"}, {"list", "PL"}}));
    EXPECT_EQ(vars(options(Source::channel("chan", 1, 2), {}, std::nullopt)),
              (QJsonObject{{"listType", "user_uploads"}, {"list", "chan"}}));

    Configuration configured;
    configured.origin = "https://mine.example";
    configured.startTime = 5;
    // An origin in the configuration wins over the one passed in.
    EXPECT_EQ(vars(options(Source::video("v"), configured))["origin"], "https://mine.example");
    EXPECT_EQ(vars(options(Source::video("v"), configured))["start"], 5);
    // The start time of the source wins over the configuration: 9 replaces 5, while a source
    // without one keeps 5.
    EXPECT_EQ(vars(options(Source::video("v", 9), configured))["start"], 9);
}

TEST(PlayerPageTest, OptionsTextCannotLeaveTheScriptElement) {
    // The id combines an early end of the script element, the two Unicode line separators and the
    // template's own slot mark.
    const QString id = QStringLiteral("a</script><script>alert(1)</script>\u2028\u2029%@");
    const QString text = makePlayerOptions(Source::video(id), {}, kOrigin);
    EXPECT_FALSE(text.contains("</")) << text.toStdString();
    // An HTML parser ends a script element at its closing tag even inside a JavaScript string, so
    // no plain angle bracket may remain in the text.
    EXPECT_FALSE(text.contains("<"));
    // Older JavaScript engines treat U+2028 and U+2029 as line ends inside string literals, which
    // JSON allows unescaped.
    EXPECT_FALSE(text.contains(QChar(0x2028)));
    EXPECT_FALSE(text.contains(QChar(0x2029)));
    EXPECT_TRUE(text.contains("https:\\/\\/app.lumvik.lumvik"));
    // The escapes mean the same to a JSON reader.
    EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object()["videoId"].toString(), id);

    // The options go in as plain text: a "%@" or "%%" inside them stays as it is.
    EXPECT_EQ(fillPageTemplate("a %% b %@ c %@", "{\"x\":\"%@%%\"}"),
              "a % b {\"x\":\"%@%%\"} c %@");
    EXPECT_EQ(fillPageTemplate("no slot", "{}"), "no slot");
}

TEST(PlayerPageTest, PageComesFromTheResourceOrNamesWhatIsMissing) {
    QTemporaryDir dir;
    // The folder is still empty here, so the failure has to name the file it looked for.
    auto missing = WebVideoPlayerHTML::make("{}", dir.path());
    ASSERT_TRUE(std::holds_alternative<WebVideoPlayerSetupFailure>(missing));
    const auto& failure = std::get<WebVideoPlayerSetupFailure>(missing);
    ASSERT_TRUE(failure.unavailableResource.has_value());
    EXPECT_EQ(failure.unavailableResource->fileName, "WebVideoPlayer");
    EXPECT_EQ(failure.unavailableResource->fileExtension, "html");

    QFile bad(QDir(dir.path()).filePath("WebVideoPlayer.html"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bytes FF and FE cannot occur in UTF-8, so the file exists but is not readable as text;
    // the failure then names no missing resource.
    bad.write("\xff\xfe\x80 %@");
    bad.close();
    auto unreadable = WebVideoPlayerHTML::make("{}", dir.path());
    ASSERT_TRUE(std::holds_alternative<WebVideoPlayerSetupFailure>(unreadable));
    EXPECT_FALSE(std::get<WebVideoPlayerSetupFailure>(unreadable).unavailableResource);

    // Opening with WriteOnly truncates the file, so none of the broken bytes remain.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<script>var o = %@;</script> 100%%");
    bad.close();
    auto page = WebVideoPlayerHTML::make("{\"a\":1}", dir.path());
    ASSERT_TRUE(std::holds_alternative<WebVideoPlayerHTML>(page));
    EXPECT_EQ(std::get<WebVideoPlayerHTML>(page).contents,
              "<script>var o = {\"a\":1};</script> 100%");

    const auto resource = WebVideoPlayerHTMLResource::defaultResource();
    EXPECT_EQ(WebVideoPlayerHTMLResource::fromJson(resource.toJson()), resource);
}

TEST(PlayerPageTest, ShippedPageIsATemplateWithOneSlot) {
    // The path comes from a macro that must expand to a string literal, since QStringLiteral needs
    // one.
    QFile page(QStringLiteral(LUMVIK_PLAYER_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_EQ(text.count("%@"), 1);
    // Every other percent sign is doubled.
    EXPECT_EQ(text.count('%'), text.count("%%") * 2 + 1);
    // The player calls this function by name to pass on size changes, so renaming it in the page
    // alone would break resizing.
    EXPECT_TRUE(text.contains("setWebVideoPlayerSize"));
    EXPECT_TRUE(text.contains("onIframeAPIFailedToLoad"));
}

}  // namespace
