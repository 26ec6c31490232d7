/*
 * Checks how a player configuration becomes the page's player variables, when two configurations
 * count as equal, which texts name the enumerations and what the default link action hands on. The
 * first test runs a table of setters, and encoded() turns each result into one JSON string, so a
 * missing key and an extra key both show up as a mismatch. The equality test sets configurations
 * side by side with their hashes and their encoded text. The last test replaces the opener shared
 * by default actions and must put an empty one back.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "lumvik/player/Configuration.h"
#include "player/Printers.h"

using lumvik::player::WebVideoPlayerConfiguration;
using Configuration = WebVideoPlayerConfiguration;

namespace {

// Compact output has no spaces or line breaks, so the expected texts must be written without them
// too.
QString encoded(const Configuration& configuration) {
    return QString::fromUtf8(
        QJsonDocument(configuration.playerVariables()).toJson(QJsonDocument::Compact));
}

// An option that was not set must leave no trace: autoPlay set to false gives {"autoplay":0},
// while an untouched configuration gives {}. A default value that slipped into the variables would
// therefore fail nearly every row.
TEST(ConfigurationTest, EncodesOnlySetOptionsAsPlayerVariables) {
    struct Case {
        std::function<void(Configuration&)> set;
        const char* json;
    };
    // Flags mostly map to 0 and 1, but showAnnotations maps to 1 and 3, and
    // keyboardControlsDisabled keeps its negative sense as disablekb.
    const Case cases[] = {
        {[](Configuration&) {}, "{}"},
        {[](Configuration& c) { c.autoPlay = false; }, R"({"autoplay":0})"},
        {[](Configuration& c) { c.autoPlay = true; }, R"({"autoplay":1})"},
        {[](Configuration& c) { c.showControls = true; }, R"({"controls":1})"},
        {[](Configuration& c) { c.showAnnotations = true; }, R"({"iv_load_policy":1})"},
        {[](Configuration& c) { c.showAnnotations = false; }, R"({"iv_load_policy":3})"},
        {[](Configuration& c) { c.progressBarColor = Configuration::ProgressBarColor::white; },
         R"({"color":"white"})"},
        {[](Configuration& c) { c.captionLanguage = "de"; }, R"({"cc_lang_pref":"de"})"},
        {[](Configuration& c) { c.showCaptions = false; }, R"({"cc_load_policy":0})"},
        {[](Configuration& c) { c.keyboardControlsDisabled = true; }, R"({"disablekb":1})"},
        {[](Configuration& c) { c.enableJavaScriptAPI = true; }, R"({"enablejsapi":1})"},
        {[](Configuration& c) { c.endTime = 90; }, R"({"end":90})"},
        {[](Configuration& c) { c.showFullscreenButton = false; }, R"({"fs":0})"},
        {[](Configuration& c) { c.language = "ar"; }, R"({"hl":"ar"})"},
        {[](Configuration& c) { c.loopEnabled = true; }, R"({"loop":1})"},
        {[](Configuration& c) { c.useModestBranding = true; }, R"({"modestbranding":1})"},
        {[](Configuration& c) { c.origin = "https://a.b"; }, R"({"origin":"https://a.b"})"},
        {[](Configuration& c) { c.playInline = true; }, R"({"playsinline":1})"},
        {[](Configuration& c) { c.showRelatedVideos = false; }, R"({"rel":0})"},
        {[](Configuration& c) { c.startTime = 12; }, R"({"start":12})"},
        {[](Configuration& c) { c.referrer = "r"; }, R"({"widget_referrer":"r"})"},
        // Web-view settings never reach the page's player.
        {[](Configuration& c) {
             c.automaticallyAdjustsContentInsets = false;
             c.allowsPictureInPictureMediaPlayback = false;
             c.fullscreenMode = Configuration::FullscreenMode::web;
             c.customUserAgent = "agent";
         },
         "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoded(Configuration::initWithConfigure(c.set)), QString::fromUtf8(c.json));
}

TEST(ConfigurationTest, DefaultsAndEqualityIgnoreTheOpenURLAction) {
    const Configuration defaults;
    EXPECT_EQ(defaults.fullscreenMode, Configuration::FullscreenMode::system);
    EXPECT_FALSE(defaults.autoPlay.has_value());

    Configuration a;
    Configuration b;
    int opened = 0;
    // Counting calls shows that the action is really stored and run, although neither equality nor
    // the hash looks at it.
    b.openURLAction = {[&opened](const QUrl&) { ++opened; }};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.openURLAction.perform(QUrl("https://x.org"));
    EXPECT_EQ(opened, 1);

    b.customUserAgent = "agent";
    EXPECT_NE(a, b);
    // Different configurations can encode to the same variables, so equal JSON does not mean that
    // nothing changed: the user agent matters to the web view alone.
    EXPECT_EQ(encoded(a), encoded(b));
    Configuration c;
    c.progressBarColor = Configuration::ProgressBarColor::red;
    EXPECT_NE(a, c);
    EXPECT_NE(qHash(a), qHash(c));
}

TEST(ConfigurationTest, EnumerationTextsAreExact) {
    using lumvik::player::listTypeFromText;
    // The accepted text is the raw value, not the enumerator's name, and letter case counts.
    EXPECT_EQ(listTypeFromText("user_uploads"), Configuration::ListType::userUploads);
    EXPECT_EQ(listTypeFromText("userUploads"), std::nullopt);
    EXPECT_EQ(lumvik::player::fullscreenModeFromText("web"), Configuration::FullscreenMode::web);
    EXPECT_EQ(lumvik::player::fullscreenModeFromText("Web"), std::nullopt);
    EXPECT_EQ(lumvik::player::progressBarColorFromText("white"),
              Configuration::ProgressBarColor::white);
    EXPECT_EQ(lumvik::player::toText(Configuration::ListType::userUploads), "user_uploads");
    // A new coding key changes this count, so the number has to move together with the list of
    // options.
    EXPECT_EQ(Configuration::codingKeys().size(), 20);
}

TEST(ConfigurationTest, DefaultActionOpensOnlyWebLinks) {
    std::vector<QUrl> opened;
    // The lambda holds a reference to the local vector, so this opener must not outlive the test.
    lumvik::player::setExternalURLOpener([&opened](const QUrl& url) { opened.push_back(url); });
    const auto action = Configuration::OpenURLAction::defaultAction();
    for (const char* link : {"https://a.org/x", "http://a.org", "mailto:a@b.c",
                             "file:///etc/passwd", "javascript:alert(1)", "tel:123"})
        action.perform(QUrl(QString::fromUtf8(link)));
    // Reset before the assertions: ASSERT_EQ leaves the test on failure, and a reset placed after
    // it would be skipped, leaving an opener that refers to a dead vector.
    lumvik::player::setExternalURLOpener({});
    // Of the six links, the https and http ones get through, in the order they were performed.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://a.org/x"));
    EXPECT_EQ(opened[1], QUrl("http://a.org"));
}

}  // namespace
