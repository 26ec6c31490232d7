/*
 * Ties one player to its page without touching a widget itself. load() builds the page and hands
 * it with its settings to a subclass, which passes navigations, window requests and frames back in
 * to be decided or sent on as events. Scripts go through evaluateRaw(), which moves them to the
 * GUI thread and holds those addressed to the player while it is idle. The player is not owned,
 * and its pointer clears itself when the player is destroyed.
 */
#include "lumvik/player/WebVideoPlayerWebView.h"

#include <QCoreApplication>
#include <QThread>

#include "lumvik/player/PlayerPage.h"
#include "lumvik/player/ServiceSettings.h"
#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player {

WebVideoPlayerWebView::ScriptAnswer WebVideoPlayerWebView::ScriptAnswer::fromWrapped(
    const QVariant& wrapped) {
    // An answer that is not a map becomes an empty one here and ends as unreadable. An exception
    // wins over a value beside it.
    const QVariantMap map = wrapped.toMap();
    if (map.contains(QStringLiteral("exception"))) {
        const QString message = map.value(QStringLiteral("exception")).toString();
        return {QVariant(), QStringLiteral("A JavaScript exception occurred"), message};
    }
    if (!map.contains(QStringLiteral("value")))
        return {QVariant(), QStringLiteral("The script's answer could not be read"), std::nullopt};
    // Undefined stays an invalid QVariant without an error, while null becomes javaScriptNull(),
    // so that the two can be told apart later.
    if (map.value(QStringLiteral("undefined")).toBool()) return {};
    const QVariant value = map.value(QStringLiteral("value"));
    if (!value.isValid() || value.isNull()) return {javaScriptNull(), {}, {}};
    return {value, {}, {}};
}

WebVideoPlayerWebView::WebVideoPlayerWebView(WebVideoPlayer& player) : player_(&player) {}

WebVideoPlayerWebView::~WebVideoPlayerWebView() = default;

WebVideoPlayer* WebVideoPlayerWebView::player() const {
    return player_.data();
}

const std::optional<QUrl>& WebVideoPlayerWebView::originURL() {
    // The outer optional says whether the origin was worked out, the inner whether it is usable,
    // so a failure is remembered too. The identifier Demo.App gives the host demo.app.
    if (!origin_) {
        const QString id = VideoServiceSettings::shared().applicationIdentifier;
        const QUrl url(QStringLiteral("https://") + id.toLower(), QUrl::StrictMode);
        origin_ = (!id.isEmpty() && url.isValid()) ? std::optional(url) : std::nullopt;
    }
    return *origin_;
}

bool WebVideoPlayerWebView::load(WebVideoPlayer& player) {
    const QString options = makePlayerOptions(player.source(), player.configuration(), originURL());
    auto page = WebVideoPlayerHTML::make(options);
    // A failure returns before player_ changes, so the view keeps its former player and page.
    if (auto* failure = std::get_if<WebVideoPlayerSetupFailure>(&page)) {
        player.playerStateSubject()->send(
            WebVideoPlayerState::error(WebVideoPlayerError::setupFailed(*failure)));
        return false;
    }
    player_ = &player;
    const WebVideoPlayerConfiguration& configuration = player.configuration();
    PageSettings settings;
    settings.allowsPictureInPicture =
        configuration.allowsPictureInPictureMediaPlayback.value_or(true);
    settings.adjustsContentInsetsAutomatically =
        configuration.automaticallyAdjustsContentInsets.value_or(true);
    settings.elementFullscreenEnabled =
        configuration.fullscreenMode == WebVideoPlayerConfiguration::FullscreenMode::web;
    settings.customUserAgent = configuration.customUserAgent;
    applySettingsAndLoadHtml(settings, std::get<WebVideoPlayerHTML>(page).contents, originURL());
    return true;
}

void WebVideoPlayerWebView::evaluateRaw(const JavaScript& script,
                                        std::function<void(const ScriptAnswer&)> done) {
    // Expires with this view. The step tests it before using this, and the answer is tested again,
    // so a script that outlives the view ends without calling done.
    std::weak_ptr<int> alive = alive_;
    auto step = [this, alive, script, done] {
        if (alive.expired()) return;
        runScript(script, [alive, done](const ScriptAnswer& answer) {
            if (!alive.expired()) done(answer);
        });
    };
    auto onGuiThread = [step] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            step();
        else
            QMetaObject::invokeMethod(app, step, Qt::QueuedConnection);
    };
    if (!script.addressesPlayer()) return onGuiThread();

    WebVideoPlayer* player = player_.data();
    // Without a player the script is dropped and done is not called. A player with no state yet is
    // treated below like an idle one.
    if (!player) return;
    const std::optional<WebVideoPlayerState> state = player->playerStateSubject()->value();
    if (state && !state->isIdle()) return onGuiThread();

    // Held until the player first reports ready or an error, for as long as this web view lives.
    const quint64 id = nextWaitingId_++;
    // Shared with the callback, so that a call made while subscribe() is still running is noticed
    // below and its spent subscription is not stored.
    auto fired = std::make_shared<bool>(false);
    Subscription subscription = player->statePublisher().subscribe(
        [this, alive, id, fired, onGuiThread](const WebVideoPlayerState& next) {
            if (*fired || next.isIdle() || alive.expired()) return;
            *fired = true;
            onGuiThread();
            waiting_.erase(id);
        });
    if (!*fired) waiting_.emplace(id, std::move(subscription));
}

bool WebVideoPlayerWebView::decidePolicyForNavigation(const QString& urlText) {
    const NavigationDecision decision = decideNavigation(urlText, originURL());
    if (decision.event)
        events_.send(Event{Event::Kind::receivedJavaScriptEvent, decision.event, {}});
    // A link meant for outside is refused in place even when the player is gone and nothing opens
    // it.
    if (decision.action == NavigationDecision::Action::openExternally && player_)
        player_->configuration().openURLAction.perform(QUrl(urlText));
    return decision.action == NavigationDecision::Action::allow;
}

void WebVideoPlayerWebView::createWindowRequested(const QString& urlText) {
    if (player_ && opensExternallyAsNewWindow(urlText))
        player_->configuration().openURLAction.perform(QUrl(urlText));
}

void WebVideoPlayerWebView::frameDidChange(const QRectF& frame) {
    // The first frame is sent even when it is empty, because nothing is stored yet.
    if (lastFrame_ == frame) return;
    lastFrame_ = frame;
    events_.send(Event{Event::Kind::frameChanged, std::nullopt, frame});
}

void WebVideoPlayerWebView::webContentProcessDidTerminate() {
    events_.send(Event{Event::Kind::webContentProcessDidTerminate, std::nullopt, {}});
}

void WebVideoPlayerWebView::closeAllMediaPresentations(std::function<void()> completion) {
    // There is nothing to close here, so completion runs before the call returns.
    if (completion) completion();
}

}  // namespace lumvik::player
