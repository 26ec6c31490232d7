/*
 * Pins the text that passes between the player and its page in both directions. Outgoing, it
 * checks how statements, calls and numbers are spelled as JavaScript and how a statement is
 * wrapped for evaluation. Incoming, it checks which links count as page events and what data they
 * carry. Both kinds of value must also survive a round trip through JSON.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "lumvik/player/JavaScript.h"
#include "lumvik/player/JavaScriptEvent.h"
#include "player/Printers.h"

using namespace lumvik::player;
using Event = WebVideoPlayerJavaScriptEvent;
using Name = Event::Name;

namespace {

TEST(ScriptTest, StatementsAndCallsOnThePlayer) {
    // The closing semicolon is added only where it is missing, so a() and a(); give the same
    // statement, and an empty text becomes a lone semicolon.
    EXPECT_EQ(WebVideoPlayerJavaScript("a()").rawValue(), "a();");
    EXPECT_EQ(WebVideoPlayerJavaScript("a();").rawValue(), "a();");
    EXPECT_EQ(WebVideoPlayerJavaScript("").rawValue(), ";");
    EXPECT_EQ(javaScriptCall("pauseVideo").rawValue(), "player.pauseVideo();");
    EXPECT_EQ(javaScriptCall("f", {"10", "true"}).rawValue(), "player.f(10, true);");
    EXPECT_EQ(javaScriptCall("seekTo", {javaScriptNumber(30), javaScriptBoolean(false)}).rawValue(),
              "player.seekTo(30.0, false);");
    EXPECT_EQ(javaScriptPlayerExpression("playerInfo").rawValue(), "player.playerInfo;");
    EXPECT_TRUE(javaScriptCall("x").addressesPlayer());
    EXPECT_FALSE(WebVideoPlayerJavaScript("setWebVideoPlayerSize(1.0,2.0)").addressesPlayer());
    // The match is case-sensitive: Player is not the page's player object.
    EXPECT_FALSE(WebVideoPlayerJavaScript("Player.x()").addressesPlayer());
    const auto script = javaScriptCall("x");
    EXPECT_EQ(WebVideoPlayerJavaScript::fromJson(script.toJson()), script);
}

TEST(ScriptTest, NumbersAreShortestWithADigitAfterThePoint) {
    // Whole numbers gain .0, so 30 becomes 30.0, while a third needs sixteen digits to read back
    // as the same double. Exponent forms get no added point, and their exponent has at least two
    // digits, as in 1e-07.
    const std::pair<double, const char*> cases[] = {{30, "30.0"},
                                                    {1, "1.0"},
                                                    {0.5, "0.5"},
                                                    {390, "390.0"},
                                                    {-2, "-2.0"},
                                                    {0.1, "0.1"},
                                                    {1.0 / 3, "0.3333333333333333"},
                                                    {1e21, "1e+21"},
                                                    {1e-7, "1e-07"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(javaScriptNumber(value), text) << text;
}

TEST(ScriptTest, WrapperCarriesTheStatementAsOneLiteral) {
    const QString wrapped = wrapForEvaluation(WebVideoPlayerJavaScript("x = \"})()\\n\"; y()"));
    // Quotes and backslashes are escaped, so the })() in the statement stays inside the literal
    // and cannot close the wrapper early. The added semicolon is inside it too. Calling eval as
    // (0,eval) runs the statement in the global scope, not in the wrapper function's.
    EXPECT_TRUE(
        wrapped.startsWith("(function(){try{var v=(0,eval)(\"x = \\\"})()\\\\n\\\"; y();\")"))
        << wrapped.toStdString();
    EXPECT_TRUE(wrapped.contains("catch(e)"));
}

TEST(EventTest, ReadsEventLinksAsWritten) {
    struct Case {
        const char* link;
        std::optional<Event> expected;
    };
    // Data has three outcomes: data= gives an empty text, a bare data or the exact word null gives
    // none, and other values are percent-decoded, with the first data winning. Scheme and name
    // must match in case, which QUrl would lose by lower-casing scheme and host.
    const Case cases[] = {
        {"webvideoplayer://onReady", Event{Name::onReady, std::nullopt}},
        {"webvideoplayer://onStateChange?data=1", Event{Name::onStateChange, "1"}},
        {"webvideoplayer://onError?data=null", Event{Name::onError, std::nullopt}},
        {"webvideoplayer://onError?data=NULL", Event{Name::onError, "NULL"}},
        {"webvideoplayer://onReady?data=", Event{Name::onReady, ""}},
        {"webvideoplayer://onReady?data", Event{Name::onReady, std::nullopt}},
        {"webvideoplayer://onReady?x=1&data=2&data=3", Event{Name::onReady, "2"}},
        {"webvideoplayer://onPlaybackRateChange?data=a%20b",
         Event{Name::onPlaybackRateChange, "a b"}},
        {"webvideoplayer://onIframeAPIFailedToLoad/path#frag",
         Event{Name::onIframeAPIFailedToLoad, std::nullopt}},
        {"webvideoplayer://onready", std::nullopt},
        {"webvideoplayer://ONREADY", std::nullopt},
        {"webvideoplayer://onResize", std::nullopt},
        {"WebVideoPlayer://onReady", std::nullopt},
        {"https://onReady", std::nullopt},
        {"webvideoplayer:onReady", std::nullopt},
        {"onReady", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::initWithURL(QString::fromUtf8(c.link)), c.expected) << c.link;
}

TEST(EventTest, NamesCodingAndEquality) {
    ASSERT_EQ(Event::allNames().size(), 7u);
    EXPECT_EQ(Event::nameText(Event::allNames().front()), "onIframeAPIReady");
    EXPECT_EQ(Event::nameFromText("onError"), Name::onError);
    EXPECT_EQ(Event::nameFromText("onerror"), std::nullopt);

    // No data and empty data are different events, and equality, JSON and hash must all keep them
    // apart: only the empty one writes a data key.
    const Event none{Name::onReady, std::nullopt};
    const Event empty{Name::onReady, ""};
    EXPECT_NE(none, empty);
    EXPECT_FALSE(none.toJson().contains("data"));
    EXPECT_EQ(empty.toJson()["data"], "");
    EXPECT_EQ(Event::fromJson(empty.toJson()), empty);
    EXPECT_EQ(Event::fromJson(QJsonObject{{"name", "onReady"}, {"data", QJsonValue::Null}}), none);
    EXPECT_EQ(Event::fromJson(QJsonObject{{"name", "ready"}}), std::nullopt);
    EXPECT_NE(qHash(none), qHash(empty));
}

}  // namespace
