// The commands and queries of the page's player, and the loading of a changed source.
#include <QJsonObject>

#include "lumvik/player/PlayerPage.h"
#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player {

using converters::typeCast;

// Sends a script without asking for its result. When there is no web view the command is dropped,
// not queued for later.
void WebVideoPlayer::command(const WebVideoPlayerJavaScript& script) {
    if (WebVideoPlayerWebView* view = webView()) view->evaluate(script);
}

// The counterpart of command for calls with an answer: the converter turns the page's reply into T
// before the completion gets it. Without a web view nothing is evaluated and the completion is not
// called, so a caller must not count on an answer.
template <typename T>
void WebVideoPlayer::query(const WebVideoPlayerJavaScript& script,
                           JavaScriptEvaluationResponseConverter<T> converter,
                           Completion<T> completion) {
    if (WebVideoPlayerWebView* view = webView())
        view->evaluate<T>(script, std::move(converter), std::move(completion));
}

void WebVideoPlayer::play() {
    command(javaScriptCall(QStringLiteral("playVideo")));
}
void WebVideoPlayer::pause() {
    command(javaScriptCall(QStringLiteral("pauseVideo")));
}
void WebVideoPlayer::stop() {
    command(javaScriptCall(QStringLiteral("stopVideo")));
}
void WebVideoPlayer::nextVideo() {
    command(javaScriptCall(QStringLiteral("nextVideo")));
}
void WebVideoPlayer::previousVideo() {
    command(javaScriptCall(QStringLiteral("previousVideo")));
}
void WebVideoPlayer::mute() {
    command(javaScriptCall(QStringLiteral("mute")));
}
void WebVideoPlayer::unMute() {
    command(javaScriptCall(QStringLiteral("unMute")));
}
void WebVideoPlayer::showVideoInfo() {
    command(javaScriptCall(QStringLiteral("showVideoInfo")));
}
void WebVideoPlayer::hideVideoInfo() {
    command(javaScriptCall(QStringLiteral("hideVideoInfo")));
}

// Both arguments are written as script literals: seek(30, true) sends "player.seekTo(30.0,
// true);".
void WebVideoPlayer::seek(double seconds, bool allowSeekAhead) {
    command(javaScriptCall(QStringLiteral("seekTo"),
                           {javaScriptNumber(seconds), javaScriptBoolean(allowSeekAhead)}));
}

void WebVideoPlayer::playVideoAt(qint64 index) {
    command(javaScriptCall(QStringLiteral("playVideoAt"), {QString::number(index)}));
}

void WebVideoPlayer::setLoop(bool enabled) {
    command(javaScriptCall(QStringLiteral("setLoop"), {javaScriptBoolean(enabled)}));
}

void WebVideoPlayer::setShuffle(bool enabled) {
    command(javaScriptCall(QStringLiteral("setShuffle"), {javaScriptBoolean(enabled)}));
}

// The volume is held to 0 through 100 before it is sent: 150 becomes 100 and -5 becomes 0.
void WebVideoPlayer::setVolume(qint64 volume) {
    command(javaScriptCall(QStringLiteral("setVolume"),
                           {QString::number(std::clamp<qint64>(volume, 0, 100))}));
}

// The rate is passed on as given, with no range check; getAvailablePlaybackRates asks the page
// which rates it offers.
void WebVideoPlayer::setPlaybackRate(double rate) {
    command(javaScriptCall(QStringLiteral("setPlaybackRate"), {javaScriptNumber(rate)}));
}

void WebVideoPlayer::closeAllMediaPresentations(std::function<void()> completion) {
    if (WebVideoPlayerWebView* view = webView())
        view->closeAllMediaPresentations(std::move(completion));
}

// Must run after source_ has been replaced, since it compares the old value with the stored one.
// Setting an equal source sends nothing, and neither does clearing it, so the page is not told to
// stop.
void WebVideoPlayer::sourceDidSet(const std::optional<Source>& previous) {
    if (previous == source_ || !source_) return;
    sendLoadCall(*source_, false);
}

// Loads even when the source equals the stored one, which lets a caller start the same video
// again; assigning an equal source would do nothing. The source is stored first, so directly
// connected listeners hear of the change before the page gets its call.
void WebVideoPlayer::load(const std::optional<Source>& source) {
    if (!source) return;
    storeSource(source);
    sendLoadCall(*source, false);
}

// Differs from load only in the page function chosen: the cue variant instead of the load variant.
// An absent source leaves the stored one untouched.
void WebVideoPlayer::cue(const std::optional<Source>& source) {
    if (!source) return;
    storeSource(source);
    sendLoadCall(*source, true);
}

// Stores the source without the change reaction, so that a direct load or cue sends one call.
void WebVideoPlayer::storeSource(const std::optional<Source>& source) {
    if (source == source_) return;
    // Emitted before the assignment so that directly connected listeners can still read the old
    // source; sourceChanged follows when the new one is in place.
    emit objectWillChange();
    source_ = source;
    emit sourceChanged();
}

// Picks the page function from the source's kind and the cue flag, then passes one object as its
// only argument. Unset options are left out of the object: a video that starts at 10 with no end
// gives just "videoId" and "startSeconds".
void WebVideoPlayer::sendLoadCall(const Source& source, bool cue) {
    QJsonObject parameters;
    QString function;
    if (source.kind() == Source::Kind::video) {
        function = cue ? QStringLiteral("cueVideoById") : QStringLiteral("loadVideoById");
        parameters.insert(QStringLiteral("videoId"), source.id());
        if (source.startSeconds())
            parameters.insert(QStringLiteral("startSeconds"), *source.startSeconds());
        if (source.endSeconds())
            parameters.insert(QStringLiteral("endSeconds"), *source.endSeconds());
    } else {
        // Every kind other than a video is sent as a list. The id goes under "list", and
        // "listType" tells the page how to read it: a playlist, or else a user's uploads. No end
        // time is sent for lists.
        function = cue ? QStringLiteral("cuePlaylist") : QStringLiteral("loadPlaylist");
        parameters.insert(QStringLiteral("list"), source.id());
        parameters.insert(
            QStringLiteral("listType"),
            toText(source.kind() == Source::Kind::playlist ? Configuration::ListType::playlist
                                                           : Configuration::ListType::userUploads));
        if (source.index()) parameters.insert(QStringLiteral("index"), *source.index());
        if (source.startSeconds())
            parameters.insert(QStringLiteral("startSeconds"), *source.startSeconds());
    }
    // The object becomes part of the script's text, so it goes through scriptSafeJson instead of
    // being joined in as it is.
    command(javaScriptCall(function, {scriptSafeJson(parameters)}));
}

// Each query below names the page function and the type its reply must convert to; the completion
// is moved on because it is handed over once.
void WebVideoPlayer::isMuted(Completion<bool> completion) {
    query(javaScriptCall(QStringLiteral("isMuted")), typeCast<bool>(), std::move(completion));
}
void WebVideoPlayer::getVolume(Completion<qint64> completion) {
    query(javaScriptCall(QStringLiteral("getVolume")), typeCast<qint64>(), std::move(completion));
}
void WebVideoPlayer::getPlaybackRate(Completion<double> completion) {
    query(javaScriptCall(QStringLiteral("getPlaybackRate")), typeCast<double>(),
          std::move(completion));
}
void WebVideoPlayer::getAvailablePlaybackRates(Completion<std::vector<double>> completion) {
    query(javaScriptCall(QStringLiteral("getAvailablePlaybackRates")),
          typeCast<std::vector<double>>(), std::move(completion));
}
void WebVideoPlayer::getPlaylist(Completion<QStringList> completion) {
    query(javaScriptCall(QStringLiteral("getPlaylist")), typeCast<QStringList>(),
          std::move(completion));
}
void WebVideoPlayer::getPlaylistIndex(Completion<qint64> completion) {
    query(javaScriptCall(QStringLiteral("getPlaylistIndex")), typeCast<qint64>(),
          std::move(completion));
}
void WebVideoPlayer::getCurrentTime(Completion<double> completion) {
    query(javaScriptCall(QStringLiteral("getCurrentTime")), typeCast<double>(),
          std::move(completion));
}
void WebVideoPlayer::getVideoLoadedFraction(Completion<double> completion) {
    query(javaScriptCall(QStringLiteral("getVideoLoadedFraction")), typeCast<double>(),
          std::move(completion));
}
// Two converters are chained: the reply is first cast to an integer code, which is then turned
// into a state.
void WebVideoPlayer::getPlaybackState(Completion<PlaybackState> completion) {
    query(javaScriptCall(QStringLiteral("getPlayerState")),
          converters::playbackState(typeCast<qint64>()), std::move(completion));
}
// The page answers with an object, so the reply is cast to a map first and then decoded into the
// metadata type.
void WebVideoPlayer::getPlaybackMetadata(Completion<PlaybackMetadata> completion) {
    query(javaScriptCall(QStringLiteral("getVideoData")),
          converters::decode<PlaybackMetadata>(typeCast<QVariantMap>()), std::move(completion));
}
void WebVideoPlayer::getDuration(Completion<double> completion) {
    query(javaScriptCall(QStringLiteral("getDuration")), typeCast<double>(), std::move(completion));
}
void WebVideoPlayer::getVideoURL(Completion<QString> completion) {
    query(javaScriptCall(QStringLiteral("getVideoUrl")), typeCast<QString>(),
          std::move(completion));
}
void WebVideoPlayer::getVideoEmbedCode(Completion<QString> completion) {
    query(javaScriptCall(QStringLiteral("getVideoEmbedCode")), typeCast<QString>(),
          std::move(completion));
}
// Here playerInfo is read as a property, not called, so the statement is "player.playerInfo;"
// without parentheses. One evaluation brings the whole snapshot, where the single getters need one
// each.
void WebVideoPlayer::getInformation(Completion<Information> completion) {
    query(javaScriptPlayerExpression(QStringLiteral("playerInfo")),
          converters::decode<Information>(typeCast<QVariantMap>()), std::move(completion));
}

}  // namespace lumvik::player
