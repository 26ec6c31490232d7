/*
 * Links the embedded page's player to published values. webView() makes the view on first use,
 * loads the page and subscribes to its events; handleWebViewEvent passes page messages to
 * handleJavaScriptEvent, which turns them into values of four lazily made subjects. Once the page
 * reports ready, ready() asks for the first rate and playback state. A changed configuration or
 * reload() goes through rebuildPage, which destroys the page's player, clears the subjects and
 * loads the same view again.
 */
#include "lumvik/player/WebVideoPlayer.h"

#include <QLocale>

#include "lumvik/player/TextValues.h"

namespace lumvik::player {

namespace {
WebVideoPlayer::WebViewFactory& defaultFactory() {
    static WebVideoPlayer::WebViewFactory factory;
    return factory;
}

// A number in the C locale, exponent forms allowed, with no blank around it.
std::optional<double> numberText(const std::optional<QString>& text) {
    if (!text || text->isEmpty() || text->front().isSpace() || text->back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(*text, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

template <typename T>
void reset(const WebVideoPlayer::Subject<T>& subject) {
    // A subject not requested so far stays unmade, and one already unset sends nothing.
    if (subject && subject->value()) subject->send(std::nullopt);
}
}  // namespace

WebVideoPlayer::WebVideoPlayer(std::optional<Source> source, Configuration configuration,
                               WebViewFactory makeWebView)
    : source_(std::move(source)),
      configuration_(std::move(configuration)),
      makeWebView_(std::move(makeWebView)) {}

std::shared_ptr<WebVideoPlayer> WebVideoPlayer::initWithStringLiteral(const QString& text,
                                                                      WebViewFactory makeWebView) {
    return std::make_shared<WebVideoPlayer>(Source::initWithURL(text), Configuration{},
                                            std::move(makeWebView));
}

WebVideoPlayer::~WebVideoPlayer() {
    // Events stop before the view is destroyed, so nothing it sends on its way out reaches a
    // player being torn down.
    webViewEventSubscription_.cancel();
    webView_.reset();
}

void WebVideoPlayer::setDefaultWebViewFactory(WebViewFactory factory) {
    defaultFactory() = std::move(factory);
}

// Stores nothing when there is no factory or it makes no view, so a later call tries again.
// existingWebView() returns the new view only at the end, after the load call and the
// subscription.
WebVideoPlayerWebView* WebVideoPlayer::webView() {
    if (webView_) return webView_.get();
    const WebViewFactory& make = makeWebView_ ? makeWebView_ : defaultFactory();
    if (!make) return nullptr;
    std::unique_ptr<WebVideoPlayerWebView> view = make(*this);
    if (!view) return nullptr;
    view->load(*this);
    // The closure must not keep the player alive; QPointer turns null once the player is gone.
    QPointer<WebVideoPlayer> self(this);
    webViewEventSubscription_ = view->eventSubject().subscribe([self](const auto& event) {
        if (self) self->handleWebViewEvent(event);
    });
    webView_ = std::move(view);
    return webView_.get();
}

void WebVideoPlayer::setSource(std::optional<Source> source) {
    const std::optional<Source> previous = source_;
    emit objectWillChange();
    source_ = std::move(source);
    emit sourceChanged();
    sourceDidSet(previous);
}

// The old value is copied before the move because configurationDidSet compares against it. The
// signals are emitted even for an equal configuration; only the rebuild is skipped.
void WebVideoPlayer::setConfiguration(Configuration configuration) {
    const Configuration previous = configuration_;
    emit objectWillChange();
    configuration_ = std::move(configuration);
    emit configurationChanged();
    configurationDidSet(previous);
}

// Each subject is made on the first request and then shared, so a getter such as state() makes one
// too; hasSubjects() and reset() rely on the pointer being null until then.
WebVideoPlayer::Subject<WebVideoPlayer::State> WebVideoPlayer::playerStateSubject() {
    if (!stateSubject_)
        stateSubject_ = std::make_shared<CurrentValueSubject<std::optional<State>>>();
    return stateSubject_;
}
WebVideoPlayer::Subject<WebVideoPlayer::PlaybackState> WebVideoPlayer::playbackStateSubject() {
    if (!playbackSubject_)
        playbackSubject_ = std::make_shared<CurrentValueSubject<std::optional<PlaybackState>>>();
    return playbackSubject_;
}
WebVideoPlayer::Subject<WebVideoPlayer::PlaybackQuality> WebVideoPlayer::playbackQualitySubject() {
    if (!qualitySubject_)
        qualitySubject_ = std::make_shared<CurrentValueSubject<std::optional<PlaybackQuality>>>();
    return qualitySubject_;
}
WebVideoPlayer::Subject<double> WebVideoPlayer::playbackRateSubject() {
    if (!rateSubject_)
        rateSubject_ = std::make_shared<CurrentValueSubject<std::optional<double>>>();
    return rateSubject_;
}

Publisher<WebVideoPlayer::State> WebVideoPlayer::statePublisher() {
    return distinctValues(playerStateSubject());
}
Publisher<WebVideoPlayer::PlaybackState> WebVideoPlayer::playbackStatePublisher() {
    return distinctValues(playbackStateSubject());
}
Publisher<WebVideoPlayer::PlaybackQuality> WebVideoPlayer::playbackQualityPublisher() {
    return distinctValues(playbackQualitySubject());
}
Publisher<double> WebVideoPlayer::playbackRatePublisher() {
    return distinctValues(playbackRateSubject());
}

void WebVideoPlayer::handleWebViewEvent(const WebVideoPlayerWebViewEvent& event) {
    using Kind = WebVideoPlayerWebViewEvent::Kind;
    switch (event.kind) {
        case Kind::receivedJavaScriptEvent:
            emit objectWillChange();
            handleJavaScriptEvent(event.javaScriptEvent->name, event.javaScriptEvent->data);
            break;
        // Changes no published value, so objectWillChange is not emitted.
        case Kind::frameChanged:
            if (webView_)
                webView_->evaluate(
                    WebVideoPlayerJavaScript(QStringLiteral("setWebVideoPlayerSize(%1,%2);")
                                                 .arg(javaScriptNumber(event.frame.width()),
                                                      javaScriptNumber(event.frame.height()))));
            break;
        case Kind::webContentProcessDidTerminate:
            emit objectWillChange();
            playerStateSubject()->send(State::error(Error::Kind::webContentProcessDidTerminate));
            break;
    }
}

void WebVideoPlayer::handleJavaScriptEvent(JavaScriptEvent::Name name,
                                           const std::optional<QString>& data) {
    using Name = JavaScriptEvent::Name;
    switch (name) {
        case Name::onIframeAPIReady:
            break;
        case Name::onIframeAPIFailedToLoad:
            playerStateSubject()->send(State::error(Error::Kind::iFrameAPIFailedToLoad));
            break;
        case Name::onReady:
            ready();
            break;
        case Name::onStateChange: {
            // Without data the code counts as 0; data that is no whole integer, such as "1.5", is
            // dropped, and so is a code without a known state.
            const std::optional<qint64> code = data ? wholeInteger(data) : std::optional<qint64>(0);
            if (!code) break;
            if (auto state = playback::stateFromRawValue(*code))
                playbackStateSubject()->send(*state);
            break;
        }
        case Name::onPlaybackQualityChange:
            if (!data) break;
            if (auto quality = playback::qualityFromRawValue(*data))
                playbackQualitySubject()->send(*quality);
            break;
        case Name::onPlaybackRateChange:
            // A rate may be fractional: "1.5" is sent as 1.5, while " 1.5" is dropped and the last
            // rate stays.
            if (auto rate = numberText(data)) playbackRateSubject()->send(*rate);
            break;
        case Name::onError:
            // Text that is no integer and codes unknown to initWithErrorCode leave the state as it
            // was.
            if (auto code = wholeInteger(data))
                if (auto error = Error::initWithErrorCode(*code))
                    playerStateSubject()->send(State::error(*error));
            break;
    }
}

// Subscribers run inside the send, so they see the ready state before playback is requested. An
// unset autoPlay counts as false. A failed answer to either query leaves its subject untouched.
void WebVideoPlayer::ready() {
    playerStateSubject()->send(State::ready());
    if (configuration_.autoPlay.value_or(false) && source_) play();
    QPointer<WebVideoPlayer> self(this);
    getPlaybackRate([self](const EvaluationResult<double>& result) {
        if (self && result.succeeded()) self->playbackRateSubject()->send(result.value());
    });
    getPlaybackState([self](const EvaluationResult<PlaybackState>& result) {
        if (self && result.succeeded()) self->playbackStateSubject()->send(result.value());
    });
}

void WebVideoPlayer::configurationDidSet(const Configuration& previous) {
    if (previous == configuration_) return;
    // A page not made yet is built from the configuration when the web view is first made.
    rebuildPage(false);
}

// Idle matters to the distinct publishers, which skip the unset value yet remember the last one
// delivered: error, none and an equal error reach a subscriber as one error, whereas error, none,
// idle, error arrive as error, idle, error.
void WebVideoPlayer::reload() {
    rebuildPage(true);
}

void WebVideoPlayer::rebuildPage(bool announceIdle) {
    if (!webView_) return;
    // A reload already under way takes the latest configuration when the page answers.
    if (reloadPending_) return;
    // Of two configuration changes in quick succession the second ends at the check above, and one
    // load serves both.
    reloadPending_ = true;
    command(javaScriptCall(QStringLiteral("stopVideo")));
    QPointer<WebVideoPlayer> self(this);
    // Loading waits for the answer to destroy, so the new page does not start while the old player
    // is being taken down. The result is not looked at: a failed call is followed by a load as
    // well.
    webView_->evaluate<NoValue>(javaScriptCall(QStringLiteral("destroy")),
                                converters::ignoreResponse(),
                                [self, announceIdle](const EvaluationResult<NoValue>&) {
                                    if (!self) return;
                                    // Left set, it would make every later rebuild return early.
                                    self->reloadPending_ = false;
                                    reset(self->stateSubject_);
                                    reset(self->playbackSubject_);
                                    reset(self->qualitySubject_);
                                    reset(self->rateSubject_);
                                    // Watchers of distinct states see the page start over.
                                    if (announceIdle && self->stateSubject_)
                                        self->stateSubject_->send(State::idle());
                                    // The view object stays, and with it the event subscription
                                    // made in webView().
                                    if (self->webView_) self->webView_->load(*self);
                                });
}

// Follows the current source and configuration, as operator== does, so neither may change while
// the player serves as a key in a hashed container.
size_t qHash(const WebVideoPlayer& player, size_t seed) {
    return qHash(player.configuration(), qHash(player.source(), seed));
}

}  // namespace lumvik::player
