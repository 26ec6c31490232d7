#pragma once
// The embedded player of the video service: what it plays and how, its published state, playback
// state, quality and rate, the commands and queries of the page's player, and the web view it
// makes on first use. Share it through std::shared_ptr; views hold it, its web view and closures
// only point back weakly. GUI thread only.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "lumvik/player/Configuration.h"
#include "lumvik/player/InformationTypes.h"
#include "lumvik/player/JavaScriptEvent.h"
#include "lumvik/player/PlayerState.h"
#include "lumvik/player/ResponseConverter.h"
#include "lumvik/player/Source.h"
#include "lumvik/player/Subject.h"
#include "lumvik/player/WebVideoPlayerWebView.h"

namespace lumvik::player {

class WebVideoPlayer : public QObject {
    Q_OBJECT
  public:
    using Source = WebVideoPlayerSource;
    using Configuration = WebVideoPlayerConfiguration;
    using State = WebVideoPlayerState;
    using Error = WebVideoPlayerError;
    using PlaybackState = WebVideoPlayerPlaybackState;
    using PlaybackQuality = WebVideoPlayerPlaybackQuality;
    using PlaybackMetadata = WebVideoPlayerPlaybackMetadata;
    using Information = WebVideoPlayerInformation;
    using JavaScriptEvent = WebVideoPlayerJavaScriptEvent;
    using APIError = WebVideoPlayerAPIError;
    using WebViewFactory = std::function<std::unique_ptr<WebVideoPlayerWebView>(WebVideoPlayer&)>;
    template <typename T>
    using Completion = std::function<void(const EvaluationResult<T>&)>;
    template <typename T>
    using Subject = std::shared_ptr<CurrentValueSubject<std::optional<T>>>;

    // Stores both; makes no web view and sends nothing. An empty factory means the default one.
    explicit WebVideoPlayer(std::optional<Source> source, Configuration configuration = {},
                            WebViewFactory makeWebView = {});
    // A player for the text of a video link with every option unset.
    static std::shared_ptr<WebVideoPlayer> initWithStringLiteral(const QString& text,
                                                                 WebViewFactory makeWebView = {});
    ~WebVideoPlayer() override;

    // The web views players make unless given their own factory (the web-view library sets it).
    static void setDefaultWebViewFactory(WebViewFactory factory);

    const std::optional<Source>& source() const { return source_; }
    void setSource(std::optional<Source> source);
    const Configuration& configuration() const { return configuration_; }
    void setConfiguration(Configuration configuration);

    // Builds the page again, as when it could not load before: the state goes back to idle (so
    // that a second failure is seen as a change); nothing before the web view is made.
    void reload();
    // Makes the web view on first use, which loads the page; null when no factory is known.
    WebVideoPlayerWebView* webView();
    WebVideoPlayerWebView* existingWebView() const { return webView_.get(); }

    std::optional<State> state() { return playerStateSubject()->value(); }
    std::optional<PlaybackState> playbackState() { return playbackStateSubject()->value(); }
    std::optional<PlaybackQuality> playbackQuality() { return playbackQualitySubject()->value(); }
    std::optional<double> playbackRate() { return playbackRateSubject()->value(); }
    bool isPlaying() { return playbackState() == PlaybackState::playing; }
    bool isPaused() { return playbackState() == PlaybackState::paused; }
    bool isBuffering() { return playbackState() == PlaybackState::buffering; }
    bool isEnded() { return playbackState() == PlaybackState::ended; }

    // The values without none and without repeats; the current one at once.
    Publisher<State> statePublisher();
    Publisher<PlaybackState> playbackStatePublisher();
    Publisher<PlaybackQuality> playbackQualityPublisher();
    Publisher<double> playbackRatePublisher();

    // The subjects, made on first use.
    Subject<State> playerStateSubject();
    Subject<PlaybackState> playbackStateSubject();
    Subject<PlaybackQuality> playbackQualitySubject();
    Subject<double> playbackRateSubject();
    bool hasSubjects() const {
        return stateSubject_ || playbackSubject_ || qualitySubject_ || rateSubject_;
    }

    // Commands: fire and forget, held until the page's player is ready.
    void play();
    void pause();
    void stop();
    void seek(double seconds, bool allowSeekAhead);
    void load(const std::optional<Source>& source);
    void cue(const std::optional<Source>& source);
    void nextVideo();
    void previousVideo();
    void playVideoAt(qint64 index);
    void setLoop(bool enabled);
    void setShuffle(bool enabled);
    void mute();
    void unMute();
    void setVolume(qint64 volume);  // limited to 0...100
    void setPlaybackRate(double rate);
    void closeAllMediaPresentations(std::function<void()> completion = {});
    void showVideoInfo();
    void hideVideoInfo();

    // Queries: the completion gets the answer or an APIError, once, on the GUI thread.
    void isMuted(Completion<bool> completion);
    void getVolume(Completion<qint64> completion);
    void getPlaybackRate(Completion<double> completion);
    void getAvailablePlaybackRates(Completion<std::vector<double>> completion);
    void getPlaylist(Completion<QStringList> completion);
    void getPlaylistIndex(Completion<qint64> completion);
    void getCurrentTime(Completion<double> completion);
    void getVideoLoadedFraction(Completion<double> completion);
    void getPlaybackState(Completion<PlaybackState> completion);
    void getPlaybackMetadata(Completion<PlaybackMetadata> completion);
    void getDuration(Completion<double> completion);
    void getVideoURL(Completion<QString> completion);
    void getVideoEmbedCode(Completion<QString> completion);
    void getInformation(Completion<Information> completion);

    // While playing: the time or loaded fraction every updateInterval seconds (equal values
    // dropped); the metadata and duration each time playback starts.
    Publisher<double> currentTimePublisher(double updateInterval);
    Publisher<double> videoLoadedFractionPublisher(double updateInterval);
    Publisher<PlaybackMetadata> playbackMetadataPublisher();
    Publisher<double> durationPublisher();

    // Same source and configuration (the open-URL action is not compared).
    bool operator==(const WebVideoPlayer& other) const {
        return source_ == other.source_ && configuration_ == other.configuration_;
    }

  signals:
    // Before any published value changes, and before each page event is handled.
    void objectWillChange();
    void sourceChanged();
    void configurationChanged();

  private:
    void handleWebViewEvent(const WebVideoPlayerWebViewEvent& event);
    void handleJavaScriptEvent(JavaScriptEvent::Name name, const std::optional<QString>& data);
    void ready();
    void sourceDidSet(const std::optional<Source>& previous);
    void configurationDidSet(const Configuration& previous);
    void storeSource(const std::optional<Source>& source);
    void sendLoadCall(const Source& source, bool cue);
    template <typename T>
    void query(const WebVideoPlayerJavaScript& script,
               JavaScriptEvaluationResponseConverter<T> converter, Completion<T> completion);
    void command(const WebVideoPlayerJavaScript& script);
    template <typename T>
    Publisher<T> timedPublisher(double updateInterval,
                                void (WebVideoPlayer::*query)(Completion<T>));
    // Stops and destroys the page's player, then loads the page again.
    void rebuildPage(bool announceIdle);
    template <typename T>
    Publisher<T> onPlayingPublisher(void (WebVideoPlayer::*query)(Completion<T>));

    std::optional<Source> source_;
    Configuration configuration_;
    WebViewFactory makeWebView_;
    Subject<State> stateSubject_;
    Subject<PlaybackState> playbackSubject_;
    Subject<PlaybackQuality> qualitySubject_;
    Subject<double> rateSubject_;
    std::unique_ptr<WebVideoPlayerWebView> webView_;
    Subscription webViewEventSubscription_;
    bool reloadPending_ = false;
};

size_t qHash(const WebVideoPlayer& player, size_t seed = 0);

}  // namespace lumvik::player
