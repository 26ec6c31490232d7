/*
 * Turns the player configuration into the forms other code needs: a JSON object of player
 * variables, a hash, and text for its enums and back. Unset options stay distinct from false ones
 * throughout. The file also holds one process-wide opener for external links, which the default
 * link action uses after checking the address.
 */
#include "lumvik/player/Configuration.h"

#include "lumvik/player/TextValues.h"

namespace lumvik::player {

using Configuration = WebVideoPlayerConfiguration;

namespace {
// A function-local static is built on first use, so setting the opener during static
// initialization works whatever the order of the source files.
std::function<void(const QUrl&)>& externalOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}
}  // namespace

// Replaces the previous opener; an empty function makes the default action do nothing.
void setExternalURLOpener(std::function<void(const QUrl&)> opener) {
    externalOpener() = std::move(opener);
}

bool isExternallyOpenable(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

Configuration::OpenURLAction Configuration::OpenURLAction::defaultAction() {
    // The opener is looked up at each call, so an action made before setExternalURLOpener() still
    // uses the opener set later.
    return {[](const QUrl& url) {
        if (isExternallyOpenable(url) && externalOpener()) externalOpener()(url);
    }};
}

Configuration Configuration::initWithConfigure(
    const std::function<void(Configuration&)>& configure) {
    // The closure starts from the defaults and changes only what it names; without one the
    // defaults are returned.
    Configuration configuration;
    if (configure) configure(configuration);
    return configuration;
}

const QStringList& Configuration::codingKeys() {
    // These are 20 names, of which playerVariables() writes at most 18: it never writes list and
    // listType.
    static const QStringList keys{
        "autoplay",    "cc_lang_pref", "cc_load_policy", "color",
        "controls",    "disablekb",    "enablejsapi",    "end",
        "fs",          "hl",           "iv_load_policy", "list",
        "listType",    "loop",         "modestbranding", "origin",
        "playsinline", "rel",          "start",          "widget_referrer"};
    return keys;
}

QJsonObject Configuration::playerVariables() const {
    QJsonObject vars;
    // An unset option adds no key at all, whereas false writes a number: 0, unless the caller
    // passes another value as no.
    const auto flag = [&vars](const char* key, const std::optional<bool>& value, int no = 0) {
        if (value) vars.insert(QLatin1String(key), *value ? 1 : no);
    };
    const auto text = [&vars](const char* key, const std::optional<QString>& value) {
        if (value) vars.insert(QLatin1String(key), *value);
    };
    const auto number = [&vars](const char* key, const std::optional<qint64>& value) {
        if (value) vars.insert(QLatin1String(key), *value);
    };
    flag("autoplay", autoPlay);
    text("cc_lang_pref", captionLanguage);
    flag("cc_load_policy", showCaptions);
    if (progressBarColor) vars.insert(QStringLiteral("color"), toText(*progressBarColor));
    flag("controls", showControls);
    flag("disablekb", keyboardControlsDisabled);
    flag("enablejsapi", enableJavaScriptAPI);
    number("end", endTime);
    flag("fs", showFullscreenButton);
    text("hl", language);
    // This is the one flag whose false is not 0: true writes 1, false writes 3, and unset writes
    // nothing.
    flag("iv_load_policy", showAnnotations, 3);
    flag("loop", loopEnabled);
    flag("modestbranding", useModestBranding);
    text("origin", origin);
    flag("playsinline", playInline);
    flag("rel", showRelatedVideos);
    number("start", startTime);
    text("widget_referrer", referrer);
    return vars;
}

namespace {
// Keeps an unset color unset, so that it is not hashed as the text of a real one.
std::optional<QString> textOf(const std::optional<Configuration::ProgressBarColor>& color) {
    return color ? std::optional(toText(*color)) : std::nullopt;
}
}  // namespace

// Each step feeds its result into the next as the seed. Qt's hash containers need equal
// configurations to hash equally, so a field added here must also take part in the equality
// comparison.
size_t qHash(const Configuration& c, size_t seed) {
    seed = hashOptional(c.automaticallyAdjustsContentInsets, seed);
    seed = hashOptional(c.allowsPictureInPictureMediaPlayback, seed);
    seed = qHashMulti(seed, toText(c.fullscreenMode));
    seed = hashOptional(c.autoPlay, seed);
    seed = hashOptional(c.captionLanguage, seed);
    seed = hashOptional(c.showCaptions, seed);
    seed = hashOptional(textOf(c.progressBarColor), seed);
    seed = hashOptional(c.showControls, seed);
    seed = hashOptional(c.keyboardControlsDisabled, seed);
    seed = hashOptional(c.enableJavaScriptAPI, seed);
    seed = hashOptional(c.endTime, seed);
    seed = hashOptional(c.showFullscreenButton, seed);
    seed = hashOptional(c.language, seed);
    seed = hashOptional(c.showAnnotations, seed);
    seed = hashOptional(c.loopEnabled, seed);
    seed = hashOptional(c.useModestBranding, seed);
    seed = hashOptional(c.origin, seed);
    seed = hashOptional(c.playInline, seed);
    seed = hashOptional(c.showRelatedVideos, seed);
    seed = hashOptional(c.startTime, seed);
    seed = hashOptional(c.referrer, seed);
    return hashOptional(c.customUserAgent, seed);
}

// Any mode other than web gives "system"; the two functions below fall back in the same way, to
// "red" and "playlist".
QString toText(Configuration::FullscreenMode mode) {
    return mode == Configuration::FullscreenMode::web ? QStringLiteral("web")
                                                      : QStringLiteral("system");
}
QString toText(Configuration::ProgressBarColor color) {
    return color == Configuration::ProgressBarColor::white ? QStringLiteral("white")
                                                           : QStringLiteral("red");
}
QString toText(Configuration::ListType type) {
    return type == Configuration::ListType::userUploads ? QStringLiteral("user_uploads")
                                                        : QStringLiteral("playlist");
}

// The readers accept exactly the texts that toText() writes. The match is case-sensitive, so "Web"
// or an empty text gives nullopt instead of a default, and the caller decides what to do.
std::optional<Configuration::FullscreenMode> fullscreenModeFromText(const QString& text) {
    if (text == QLatin1String("system")) return Configuration::FullscreenMode::system;
    if (text == QLatin1String("web")) return Configuration::FullscreenMode::web;
    return std::nullopt;
}
std::optional<Configuration::ProgressBarColor> progressBarColorFromText(const QString& text) {
    if (text == QLatin1String("red")) return Configuration::ProgressBarColor::red;
    if (text == QLatin1String("white")) return Configuration::ProgressBarColor::white;
    return std::nullopt;
}
std::optional<Configuration::ListType> listTypeFromText(const QString& text) {
    if (text == QLatin1String("playlist")) return Configuration::ListType::playlist;
    // The text has an underscore, unlike the enumerator: "user_uploads" is read, "userUploads"
    // gives nullopt.
    if (text == QLatin1String("user_uploads")) return Configuration::ListType::userUploads;
    return std::nullopt;
}

}  // namespace lumvik::player
