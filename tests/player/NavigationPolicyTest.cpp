/*
 * Checks what happens to a link the page wants to follow: load it in place, drop it or hand it to
 * the outside. The main table runs decideNavigation() over links of many schemes and hosts with a
 * fixed origin, and event links are also checked for their parsed data. The remaining tests cover
 * a missing origin, requests for new windows and the patterns built from the service's host names.
 */
#include <gtest/gtest.h>

#include "lumvik/player/NavigationPolicy.h"
#include "player/Printers.h"

using namespace lumvik::player;
using Action = NavigationDecision::Action;

namespace {

TEST(NavigationPolicyTest, DecidesEveryKindOfLink) {
    // The origin is https, yet the table also allows http on the same host, and a host in capitals
    // still matches.
    const std::optional<QUrl> origin = QUrl("https://app.lumvik.lumvik");
    struct Case {
        const char* link;
        Action action;
    };
    const Case cases[] = {
        {"", Action::cancel},
        {"webvideoplayer://onReady", Action::cancel},
        {"webvideoplayer://onResize", Action::cancel},
        {"https://APP.Lumvik.lumvik/page", Action::allow},
        {"http://app.lumvik.lumvik/page", Action::allow},
        // The page's own host carries no other scheme in place or out.
        {"foo://app.lumvik.lumvik/x", Action::cancel},
        {"ftp://app.lumvik.lumvik/file", Action::cancel},
        {"file://app.lumvik.lumvik/etc/passwd", Action::cancel},
        {"ws://app.lumvik.lumvik/socket", Action::cancel},
        {"about:blank", Action::allow},
        {"data:text/html,<p>x</p>", Action::allow},
        {"mailto:someone@example.org", Action::cancel},
        {"file:///etc/passwd", Action::cancel},
        {"javascript:alert(1)", Action::cancel},
        {"https://www.youtube.com/embed/abc?x=1", Action::allow},
        {"https://WWW.YouTube.COM/EMBED/abc", Action::allow},
        // The hosts' dots are literal.
        {"https://wwwXyoutube.com/embed/abc", Action::openExternally},
        {"https://www.youtubeXcom/embed/abc", Action::openExternally},
        {"https://accountsXgoogle.com/o/oauth2/auth", Action::openExternally},
        {"https://content.googleapis.com/static/proxyXhtml", Action::openExternally},
        {"https://tpc.googlesyndication.com/sodar/abcXhtml", Action::openExternally},
        {"https://youtube.com/embed/abc", Action::openExternally},
        {"http://www.youtube.com/embed/abc", Action::openExternally},
        {"https://googleads.g.doubleclick.net/pagead/conversion/123?x=y", Action::allow},
        {"https://evil.example/?https://googleads.g.doubleclick.net/pagead/conversion/",
         Action::openExternally},
        {"https://accounts.google.com/o/oauth2/auth", Action::allow},
        {"https://content.googleapis.com/static/proxy.html?jsh=1", Action::allow},
        {"https://tpc.googlesyndication.com/sodar/abc.html", Action::allow},
        {"https://example.org/", Action::openExternally},
        {"http://127.0.0.1:8080/x", Action::openExternally},
    };
    // The link is added to the message because the loop would otherwise not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(decideNavigation(QString::fromUtf8(c.link), origin).action, c.action) << c.link;

    // An event link is cancelled as navigation, but the decision carries the parsed event, with
    // its data still as text.
    const auto event = decideNavigation("webvideoplayer://onStateChange?data=1", origin);
    ASSERT_TRUE(event.event);
    EXPECT_EQ(event.event->data, "1");
    EXPECT_FALSE(decideNavigation("https://example.org/", origin).event);
}

// With no origin, about:blank still passes because it has no host either, whereas the app's own
// address becomes an outside link.
TEST(NavigationPolicyTest, WithoutOriginOnlyLinksWithoutHostShareIt) {
    EXPECT_EQ(decideNavigation("https://app.lumvik.lumvik/", std::nullopt).action,
              Action::openExternally);
    EXPECT_EQ(decideNavigation("about:blank", std::nullopt).action, Action::allow);
}

TEST(NavigationPolicyTest, NewWindowsHandOnlyWebLinks) {
    EXPECT_TRUE(opensExternallyAsNewWindow("https://example.org/"));
    EXPECT_TRUE(opensExternallyAsNewWindow("http://example.org/"));
    EXPECT_FALSE(opensExternallyAsNewWindow("ftp://example.org/"));
    // about:blank may load in place, but as a new window it is not handed out.
    EXPECT_FALSE(opensExternallyAsNewWindow("about:blank"));
    EXPECT_FALSE(opensExternallyAsNewWindow(""));
}

TEST(NavigationPolicyTest, HostsWithPatternCharactersStayLiteral) {
    // This is a copy, so the changed host does not reach the shared settings that other tests use.
    VideoServiceSettings odd = VideoServiceSettings::shared();
    // Put into a pattern unescaped, the open bracket would make the expression invalid, and an
    // invalid QRegularExpression matches nothing.
    odd.mainHost = "(a";
    const auto patterns = allowedURLPatterns(odd);
    // Stops the test before patterns[0] is read if the list has a different length; that first
    // pattern is the one built from mainHost.
    ASSERT_EQ(patterns.size(), 5u);
    EXPECT_TRUE(patterns[0].match("https://www.(a/embed/x").hasMatch());
    EXPECT_FALSE(patterns[0].match("https://www.a/embed/x").hasMatch());
}

}  // namespace
