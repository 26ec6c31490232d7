#pragma once
// How an embedded player is set up: settings of its web view, the action for links that leave the
// player, and the variables handed to the service's player in the page. A plain value; any thread,
// except that the default open-URL action must run on the GUI thread.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace lumvik::player {

struct WebVideoPlayerConfiguration {
    enum class FullscreenMode { system, web };
    enum class ProgressBarColor { red, white };
    enum class ListType { playlist, userUploads };

    struct OpenURLAction {
        std::function<void(const QUrl&)> handler;

        void perform(const QUrl& url) const {
            if (handler) handler(url);
        }
        // Opens http and https links in the desktop's browser; any other scheme is dropped.
        static OpenURLAction defaultAction();
        // Actions never make two configurations differ.
        bool operator==(const OpenURLAction&) const { return true; }
    };

    std::optional<bool> automaticallyAdjustsContentInsets;
    std::optional<bool> allowsPictureInPictureMediaPlayback;
    FullscreenMode fullscreenMode = FullscreenMode::system;
    OpenURLAction openURLAction = OpenURLAction::defaultAction();
    std::optional<bool> autoPlay;
    std::optional<QString> captionLanguage;
    std::optional<bool> showCaptions;
    std::optional<ProgressBarColor> progressBarColor;
    std::optional<bool> showControls;
    std::optional<bool> keyboardControlsDisabled;
    std::optional<bool> enableJavaScriptAPI;
    std::optional<qint64> endTime;
    std::optional<bool> showFullscreenButton;
    std::optional<QString> language;
    std::optional<bool> showAnnotations;
    std::optional<bool> loopEnabled;
    std::optional<bool> useModestBranding;
    std::optional<QString> origin;
    std::optional<bool> playInline;
    std::optional<bool> showRelatedVideos;
    std::optional<qint64> startTime;
    std::optional<QString> referrer;
    std::optional<QString> customUserAgent;

    // Starts from the defaults and lets configure change any field.
    static WebVideoPlayerConfiguration initWithConfigure(
        const std::function<void(WebVideoPlayerConfiguration&)>& configure);

    // The page player variables: only options that are set, Booleans as 1 and 0 (annotations as
    // 1 and 3), the colour as its text, texts unchanged, times as integers.
    QJsonObject playerVariables() const;

    // The keys the encoding may use, in their order ("list" and "listType" belong to no field).
    static const QStringList& codingKeys();

    bool operator==(const WebVideoPlayerConfiguration&) const = default;
};

size_t qHash(const WebVideoPlayerConfiguration& configuration, size_t seed = 0);

QString toText(WebVideoPlayerConfiguration::FullscreenMode mode);
QString toText(WebVideoPlayerConfiguration::ProgressBarColor color);
QString toText(WebVideoPlayerConfiguration::ListType type);
std::optional<WebVideoPlayerConfiguration::FullscreenMode> fullscreenModeFromText(const QString&);
std::optional<WebVideoPlayerConfiguration::ProgressBarColor> progressBarColorFromText(
    const QString&);
std::optional<WebVideoPlayerConfiguration::ListType> listTypeFromText(const QString&);

// Where the default open-URL action hands http and https links; the web-view side installs the
// desktop's browser. Until then such links are dropped. GUI thread.
void setExternalURLOpener(std::function<void(const QUrl&)> opener);
// True for the schemes that may leave the player for the desktop's browser.
bool isExternallyOpenable(const QUrl& url);

}  // namespace lumvik::player
