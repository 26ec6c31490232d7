/*
 * Turns page event links and JSON objects into events and back. Both readers first resolve the
 * name through nameFromText and give up if it is unknown, then settle the optional payload. The
 * payload stays text throughout; its meaning for each event is not checked here.
 */
#include "lumvik/player/JavaScriptEvent.h"

#include <QHashFunctions>

#include "lumvik/player/UrlText.h"

namespace lumvik::player {

using Event = WebVideoPlayerJavaScriptEvent;

const QString& Event::scheme() {
    static const QString text = QStringLiteral("webvideoplayer");
    return text;
}

const std::vector<Event::Name>& Event::allNames() {
    // nameFromText searches this list, so a new event name must be added both here and in nameText
    // before it can be recognised.
    static const std::vector<Name> names{
        Name::onIframeAPIReady, Name::onIframeAPIFailedToLoad, Name::onReady,
        Name::onStateChange,    Name::onPlaybackQualityChange, Name::onPlaybackRateChange,
        Name::onError};
    return names;
}

QString Event::nameText(Name name) {
    switch (name) {
        case Name::onIframeAPIReady:
            return QStringLiteral("onIframeAPIReady");
        case Name::onIframeAPIFailedToLoad:
            return QStringLiteral("onIframeAPIFailedToLoad");
        case Name::onReady:
            return QStringLiteral("onReady");
        case Name::onStateChange:
            return QStringLiteral("onStateChange");
        case Name::onPlaybackQualityChange:
            return QStringLiteral("onPlaybackQualityChange");
        case Name::onPlaybackRateChange:
            return QStringLiteral("onPlaybackRateChange");
        case Name::onError:
            return QStringLiteral("onError");
    }
    return {};
}

std::optional<Event::Name> Event::nameFromText(const QString& text) {
    for (Name name : allNames())
        if (nameText(name) == text) return name;
    return std::nullopt;
}

std::optional<Event> Event::initWithURL(const QString& text) {
    const auto url = UrlText::parse(text);
    if (!url || url->scheme != scheme() || !url->host) return std::nullopt;
    const auto name = nameFromText(*url->host);
    if (!name) return std::nullopt;
    std::optional<QString> data = url->queryValue(QStringLiteral("data"));
    // A page value of null arrives as the four letters "null". An absent payload compares unequal
    // to that text and simply stays absent.
    if (data == QLatin1String("null")) data.reset();
    return Event{*name, data};
}

QJsonObject Event::toJson() const {
    QJsonObject object{{QStringLiteral("name"), nameText(name)}};
    if (data) object.insert(QStringLiteral("data"), *data);
    return object;
}

std::optional<Event> Event::fromJson(const QJsonObject& object) {
    const QJsonValue nameValue = object.value(QStringLiteral("name"));
    if (!nameValue.isString()) return std::nullopt;
    const auto name = nameFromText(nameValue.toString());
    if (!name) return std::nullopt;
    const QJsonValue dataValue = object.value(QStringLiteral("data"));
    // Missing and null both mean no payload. Unlike in a link, the string "null" is kept here as
    // ordinary data, while a payload of any other type makes the whole read fail.
    if (dataValue.isUndefined() || dataValue.isNull()) return Event{*name, std::nullopt};
    if (!dataValue.isString()) return std::nullopt;
    return Event{*name, dataValue.toString()};
}

size_t qHash(const Event& event, size_t seed) {
    // The presence of data is hashed before its text, so that an event without data and one with
    // empty data feed different input into the hash, as they also compare unequal.
    seed = qHashMulti(seed, Event::nameText(event.name), event.data.has_value() ? 1 : 0);
    return event.data ? qHashMulti(seed, *event.data) : seed;
}

}  // namespace lumvik::player
