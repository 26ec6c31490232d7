/*
 * Converts the player's reports between typed values and JSON. Writing fills an object directly
 * and leaves out unset optionals. Reading goes through a Reader bound to one object: the fromJson
 * functions read field after field without stopping at an error, then ask the reader at the end
 * and return the whole value or none. State codes and quality names are read by searching the full
 * list of values with the same mapping that writes them, so both directions agree.
 */
#include "lumvik/player/InformationTypes.h"

#include <QJsonArray>
#include <cmath>

namespace lumvik::player {

using State = WebVideoPlayerPlaybackState;
using Quality = WebVideoPlayerPlaybackQuality;

namespace playback {

const std::vector<State>& allStates() {
    // stateFromRawValue searches only this list, so a state added to the enum must be added here
    // too or its code will be refused on reading.
    static const std::vector<State> states{State::unstarted, State::ended,     State::playing,
                                           State::paused,    State::buffering, State::cued};
    return states;
}

// Searching instead of casting keeps out codes that lie between the known ones: 3 gives buffering
// and 5 gives cued, but 4 gives none.
std::optional<State> stateFromRawValue(qint64 code) {
    for (State state : allStates())
        if (rawValue(state) == code) return state;
    return std::nullopt;
}

const std::vector<Quality>& allQualities() {
    // The same rule holds as for the states: a quality that is not listed here can be written but
    // not read back.
    static const std::vector<Quality> qualities{
        Quality::automatic, Quality::small,  Quality::medium,        Quality::large,
        Quality::hd720,     Quality::hd1080, Quality::highResolution};
    return qualities;
}

QString rawValue(Quality quality) {
    switch (quality) {
        case Quality::automatic:
            return QStringLiteral("auto");
        case Quality::small:
            return QStringLiteral("small");
        case Quality::medium:
            return QStringLiteral("medium");
        case Quality::large:
            return QStringLiteral("large");
        case Quality::hd720:
            return QStringLiteral("hd720");
        case Quality::hd1080:
            return QStringLiteral("hd1080");
        case Quality::highResolution:
            return QStringLiteral("highres");
    }
    // Reached only when the value is none of the enumerators, for instance after a cast from an
    // integer.
    return {};
}

// The comparison is exact, letter case included: "hd720" is found, "HD720" gives none.
std::optional<Quality> qualityFromRawValue(const QString& text) {
    for (Quality quality : allQualities())
        if (rawValue(quality) == text) return quality;
    return std::nullopt;
}

}  // namespace playback

namespace {

// Reads the fields of one JSON object; the first failure is kept and later reads do nothing.
class Reader {
  public:
    explicit Reader(const QJsonObject& object) : object_(object) {}

    // The error text doubles as the failure flag. This works because fail always stores at least
    // the quoted key.
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

    // Null counts as missing. The value is returned even so, and the typed readers below accept
    // undefined silently because the failure has already been recorded here.
    QJsonValue required(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull()) fail(key, "is missing");
        return value;
    }
    // Undefined for a missing key or null.
    QJsonValue optional(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        // Null becomes undefined so that optionalField needs a single test for "not given".
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    // A value of another type records a failure and yields 0, so the result means nothing until
    // failed() has been checked. The other typed readers follow the same pattern with their own
    // defaults.
    double number(const char* key, const QJsonValue& v) {
        if (!v.isUndefined() && !v.isDouble()) fail(key, "is not a number");
        return v.toDouble();
    }
    qint64 integer(const char* key, const QJsonValue& v) {
        const double d = number(key, v);
        // JSON numbers arrive as doubles, so an integer is recognised by its value: 50 and 50.0
        // pass, 50.5 is refused. The test is skipped after a failure, when d may be only a
        // default.
        if (!failed() && !v.isUndefined() && d != std::floor(d)) fail(key, "is not an integer");
        return qint64(d);
    }
    QString text(const char* key, const QJsonValue& v) {
        if (!v.isUndefined() && !v.isString()) fail(key, "is not a string");
        return v.toString();
    }
    bool boolean(const char* key, const QJsonValue& v) {
        if (!v.isUndefined() && !v.isBool()) fail(key, "is not a Boolean");
        return v.toBool();
    }
    QJsonArray array(const char* key, const QJsonValue& v) {
        if (!v.isUndefined() && !v.isArray()) fail(key, "is not an array");
        return v.toArray();
    }
    // A value that is not a string is reported by text first; the lookup then fails too, but that
    // second message is dropped. The automatic fallback only gives the caller something to store
    // in a result that will be discarded.
    Quality quality(const char* key, const QJsonValue& v) {
        const auto quality = playback::qualityFromRawValue(text(key, v));
        if (!quality) fail(key, "names no playback quality");
        return quality.value_or(Quality::automatic);
    }

    void fail(const char* key, const char* what) {
        // Keeping the first message matters because one fault often causes more: a null title is
        // reported as missing, and the "is not a string" that follows from the same null is
        // ignored.
        if (error_.isEmpty()) error_ = QStringLiteral("\"%1\" %2").arg(QLatin1String(key), what);
    }

  private:
    // Held by reference, so the object must outlive the reader. In both fromJson functions it is
    // the caller's argument and does.
    const QJsonObject& object_;
    QString error_;
};

// Calls read only for a value that is present. A present value of the wrong type still gives a
// filled optional holding a default, with the failure recorded in the reader, so a filled result
// does not prove success. T cannot be deduced and must be named by the caller.
template <typename T, typename Read>
std::optional<T> optionalField(Reader& reader, const char* key, Read read) {
    const QJsonValue value = reader.optional(key);
    if (value.isUndefined()) return std::nullopt;
    return read(key, value);
}

}  // namespace

QJsonObject WebVideoPlayerPlaybackMetadata::toJson() const {
    QJsonObject object{{QStringLiteral("title"), title}};
    // Without an author the key is left out, not written as null; fromJson takes both as none.
    if (author) object.insert(QStringLiteral("author"), *author);
    return object;
}

std::optional<WebVideoPlayerPlaybackMetadata> WebVideoPlayerPlaybackMetadata::fromJson(
    const QJsonObject& object, QString* error) {
    Reader reader(object);
    WebVideoPlayerPlaybackMetadata metadata;
    metadata.title = reader.text("title", reader.required("title"));
    metadata.author = optionalField<QString>(
        reader, "author", [&](const char* k, const QJsonValue& v) { return reader.text(k, v); });
    if (reader.failed()) {
        if (error) *error = reader.error();
        return std::nullopt;
    }
    return metadata;
}

QJsonObject WebVideoPlayerInformation::toJson() const {
    QJsonObject o;
    // Writes a key only when its optional is set. It serves the fields that fromJson reads with
    // optionalField.
    const auto put = [&o](const char* key, const auto& value) {
        if (value) o.insert(QLatin1String(key), *value);
    };
    put("videoBytesLoaded", videoBytesLoaded);
    put("videoBytesTotal", videoBytesTotal);
    put("videoLoadedFraction", videoLoadedFraction);
    put("videoStartBytes", videoStartBytes);
    put("playlist", playlist);
    put("playlistIndex", playlistIndex);
    put("playlistId", playlistId);
    // From here on the fields are written unconditionally, because fromJson requires every one of
    // them.
    o.insert(QStringLiteral("muted"), muted);
    o.insert(QStringLiteral("volume"), volume);
    o.insert(QStringLiteral("playerState"), playback::rawValue(playerState));
    o.insert(QStringLiteral("playbackRate"), playbackRate);
    QJsonArray rates;
    for (double rate : availablePlaybackRates) rates.append(rate);
    o.insert(QStringLiteral("availablePlaybackRates"), rates);
    o.insert(QStringLiteral("playbackQuality"), playback::rawValue(playbackQuality));
    QJsonArray levels;
    for (Quality level : availableQualityLevels) levels.append(playback::rawValue(level));
    o.insert(QStringLiteral("availableQualityLevels"), levels);
    o.insert(QStringLiteral("currentTime"), currentTime);
    o.insert(QStringLiteral("duration"), duration);
    o.insert(QStringLiteral("videoEmbedCode"), videoEmbedCode);
    o.insert(QStringLiteral("videoUrl"), videoUrl);
    o.insert(QStringLiteral("mediaReferenceTime"), mediaReferenceTime);
    o.insert(QStringLiteral("videoData"), videoData.toJson());
    return o;
}

// Fields are read in a fixed order and the first failure wins, so that order decides the message:
// with both "muted" and "volume" missing, the error names "muted". Keys that are not asked for are
// ignored.
std::optional<WebVideoPlayerInformation> WebVideoPlayerInformation::fromJson(
    const QJsonObject& object, QString* error) {
    Reader r(object);
    WebVideoPlayerInformation info;
    const auto number = [&](const char* k, const QJsonValue& v) { return r.number(k, v); };
    const auto text = [&](const char* k, const QJsonValue& v) { return r.text(k, v); };
    info.videoBytesLoaded = optionalField<double>(r, "videoBytesLoaded", number);
    info.videoBytesTotal = optionalField<double>(r, "videoBytesTotal", number);
    info.videoLoadedFraction = optionalField<double>(r, "videoLoadedFraction", number);
    info.videoStartBytes = optionalField<double>(r, "videoStartBytes", number);
    info.playlist = optionalField<QString>(r, "playlist", text);
    info.playlistIndex = optionalField<qint64>(
        r, "playlistIndex", [&](const char* k, const QJsonValue& v) { return r.integer(k, v); });
    info.playlistId = optionalField<QString>(r, "playlistId", text);
    info.muted = r.boolean("muted", r.required("muted"));
    info.volume = r.integer("volume", r.required("volume"));
    // After a failed read the code is 0, which is also the code of ended. The state is then set to
    // ended, but the recorded failure keeps the snapshot from being returned.
    const qint64 stateCode = r.integer("playerState", r.required("playerState"));
    if (const auto state = playback::stateFromRawValue(stateCode))
        info.playerState = *state;
    else
        r.fail("playerState", "names no playback state");
    info.playbackRate = r.number("playbackRate", r.required("playbackRate"));
    // If the array itself is missing or of the wrong type, the loop runs over an empty one. Each
    // element must be a number, null included among the refusals, and an error names the array
    // without the position.
    for (const QJsonValue v :
         r.array("availablePlaybackRates", r.required("availablePlaybackRates")))
        info.availablePlaybackRates.push_back(r.number("availablePlaybackRates", v));
    info.playbackQuality = r.quality("playbackQuality", r.required("playbackQuality"));
    // A single unknown quality name rejects the whole snapshot, not just that element.
    for (const QJsonValue v :
         r.array("availableQualityLevels", r.required("availableQualityLevels")))
        info.availableQualityLevels.push_back(r.quality("availableQualityLevels", v));
    info.currentTime = r.number("currentTime", r.required("currentTime"));
    info.duration = r.number("duration", r.required("duration"));
    info.videoEmbedCode = r.text("videoEmbedCode", r.required("videoEmbedCode"));
    info.videoUrl = r.text("videoUrl", r.required("videoUrl"));
    info.mediaReferenceTime = r.number("mediaReferenceTime", r.required("mediaReferenceTime"));
    const QJsonValue data = r.required("videoData");
    // The nested object is read only while there is no earlier failure to report. If it is not an
    // object, the nested read gets an empty one and fails as well, but the first message stands.
    // Otherwise the inner reason is appended to the outer key, as in "videoData" "title" is
    // missing, with both keys quoted.
    if (!r.failed()) {
        if (!data.isObject()) r.fail("videoData", "is not an object");
        QString dataError;
        if (auto metadata = WebVideoPlayerPlaybackMetadata::fromJson(data.toObject(), &dataError))
            info.videoData = *metadata;
        else if (!r.failed())
            r.fail("videoData", qPrintable(dataError));
    }
    if (r.failed()) {
        if (error) *error = r.error();
        return std::nullopt;
    }
    return info;
}

}  // namespace lumvik::player
