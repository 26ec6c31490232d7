/*
 * Sorts a navigation by a fixed sequence of tests in which the first match decides: empty text,
 * page event, unreadable link, scheme, own host, allowed service pages. A web link that passes
 * none of them is handed outside. The order matters, since each later test relies on what the
 * earlier ones have already removed.
 */
#include "lumvik/player/NavigationPolicy.h"

#include "lumvik/player/UrlText.h"

namespace lumvik::player {

std::vector<QRegularExpression> allowedURLPatterns(const VideoServiceSettings& settings) {
    // Hosts are literal text: an unescaped dot would let "wwwXyoutube.com" through.
    const auto host = [](const QString& text) { return QRegularExpression::escape(text); };
    const QStringList texts{
        QStringLiteral("^http(s)://(www\\.)") + host(settings.mainHost) +
            QStringLiteral("/embed/(.*)$"),
        QStringLiteral("^http(s)://") + host(settings.adNetworkHost) +
            QStringLiteral("/pagead/conversion/"),
        QStringLiteral("^http(s)://") + host(settings.accountHost) +
            QStringLiteral("/o/oauth2/(.*)$"),
        QStringLiteral("^https://") + host(settings.apiContentHost) +
            QStringLiteral("/static/proxy\\.html(.*)$"),
        QStringLiteral("^https://") + host(settings.syndicationHost) +
            QStringLiteral("/sodar/(.*)\\.html$"),
    };
    std::vector<QRegularExpression> patterns;
    // Hosts and schemes ignore letter case in links, hence the option; it applies to the path
    // parts of the patterns as well.
    for (const QString& text : texts) {
        QRegularExpression pattern(text, QRegularExpression::CaseInsensitiveOption);
        if (pattern.isValid()) patterns.push_back(pattern);
    }
    return patterns;
}

namespace {
// An absent host stays absent instead of becoming an empty text.
std::optional<QString> lowerHost(const std::optional<QString>& host) {
    if (!host) return std::nullopt;
    return host->toLower();
}
}  // namespace

NavigationDecision decideNavigation(const QString& urlText, const std::optional<QUrl>& origin,
                                    const VideoServiceSettings& settings) {
    using Action = NavigationDecision::Action;
    if (urlText.isEmpty()) return {Action::cancel, std::nullopt};
    // Events are looked for before the scheme rule, which would cancel their custom scheme without
    // reading them. The navigation is cancelled here too, but the event travels back with the
    // decision.
    if (auto event = WebVideoPlayerJavaScriptEvent::initWithURL(urlText))
        return {Action::cancel, event};
    const auto url = UrlText::parse(urlText, false);
    if (!url) return {Action::cancel, std::nullopt};

    // The scheme goes first: the page's own host must not carry other schemes past the rule.
    const QString scheme = url->scheme.value_or(QString());
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Folding the case lets "About:" and "DATA:" count as in-place schemes as well.
        const QString lower = scheme.toLower();
        const bool inPlace = lower == QLatin1String("about") || lower == QLatin1String("data");
        return {inPlace ? Action::allow : Action::cancel, std::nullopt};
    }

    std::optional<QString> originHost;
    if (origin && !origin->host().isEmpty()) originHost = origin->host().toLower();
    // Only hosts are compared, both in lower case, so the path makes no difference and no pattern
    // is needed for the page's own links.
    if (lowerHost(url->host) == originHost) return {Action::allow, std::nullopt};
    // Compiled once, on the first call that gets this far, because the shared settings are the
    // usual case.
    static const std::vector<QRegularExpression> sharedPatterns =
        allowedURLPatterns(VideoServiceSettings::shared());
    // Settings are told apart by address, not by content. Any other settings object, even an equal
    // copy, has its patterns built anew on each call.
    const std::vector<QRegularExpression> ownPatterns = &settings == &VideoServiceSettings::shared()
                                                            ? std::vector<QRegularExpression>{}
                                                            : allowedURLPatterns(settings);
    const auto& patterns = ownPatterns.empty() ? sharedPatterns : ownPatterns;
    // Patterns run over the link as written, not over its parsed parts; their leading "^" keeps an
    // allowed address buried in another link's query from matching.
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(urlText).hasMatch()) return {Action::allow, std::nullopt};
    return {Action::openExternally, std::nullopt};
}

// The page's own host and the allowed patterns play no part here: a link that would load in place
// as a navigation is still handed on when it asks for a new window.
bool opensExternallyAsNewWindow(const QString& urlText) {
    const auto url = UrlText::parse(urlText, false);
    return url && url->host &&
           (url->scheme == QLatin1String("http") || url->scheme == QLatin1String("https"));
}

}  // namespace lumvik::player
