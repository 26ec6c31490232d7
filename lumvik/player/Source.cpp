/*
 * Turns the text of a link into a source value and hashes such values. initWithURL splits the text
 * with UrlText, tries the short-link host first and then the first path segment, and ends in one
 * of the three factories. These keep their optional numbers in two shared slots whose meaning
 * depends on the kind, so factories and accessors must agree on the order.
 */
#include "lumvik/player/Source.h"

#include <QHashFunctions>

#include "lumvik/player/ServiceSettings.h"
#include "lumvik/player/TextValues.h"
#include "lumvik/player/UrlText.h"

namespace lumvik::player {

WebVideoPlayerSource WebVideoPlayerSource::video(QString id, std::optional<qint64> startSeconds,
                                                 std::optional<qint64> endSeconds) {
    return {Kind::video, std::move(id), startSeconds, endSeconds};
}

WebVideoPlayerSource WebVideoPlayerSource::playlist(QString id, std::optional<qint64> index,
                                                    std::optional<qint64> startSeconds) {
    // The first slot holds the index and the second the start, whereas a video keeps its start in
    // the first.
    return {Kind::playlist, std::move(id), index, startSeconds};
}

WebVideoPlayerSource WebVideoPlayerSource::channel(QString name, std::optional<qint64> index,
                                                   std::optional<qint64> startSeconds) {
    return {Kind::channel, std::move(name), index, startSeconds};
}

std::optional<WebVideoPlayerSource> WebVideoPlayerSource::initWithURL(const QString& text) {
    const auto url = UrlText::parse(text);
    if (!url) return std::nullopt;
    // "t=42" gives 42, while "t=42s" gives no start and the link is still accepted.
    const std::optional<qint64> start = wholeInteger(url->queryValue(QStringLiteral("t")));
    const QStringList segments = url->pathSegments();

    if (url->host && url->host->endsWith(VideoServiceSettings::shared().shortLinkHost)) {
        if (segments.isEmpty()) return std::nullopt;
        return video(segments.first(), start);
    }
    if (segments.isEmpty()) return std::nullopt;
    const QString& first = segments.first();
    const std::optional<QString> second =
        segments.size() > 1 ? std::optional(segments.at(1)) : std::nullopt;
    if (first == QLatin1String("watch")) {
        // A list wins over a video: "watch?v=a&list=b" becomes playlist b, and the start is not
        // carried over.
        if (auto list = url->queryValue(QStringLiteral("list"))) return playlist(*list);
        if (auto v = url->queryValue(QStringLiteral("v"))) return video(*v, start);
        return std::nullopt;
    }
    if (first == QLatin1String("embed") || first == QLatin1String("v"))
        return second ? std::optional(video(*second, start)) : std::nullopt;
    if (first == QLatin1String("c") || first == QLatin1String("user"))
        return second ? std::optional(channel(*second)) : std::nullopt;
    return std::nullopt;
}

size_t qHash(const WebVideoPlayerSource& source, size_t seed) {
    // Covers the same four fields as operator==, so equal sources hash alike.
    seed = qHashMulti(seed, int(source.kind_), source.text_);
    return hashOptional(source.second_, hashOptional(source.first_, seed));
}

size_t qHash(const std::optional<WebVideoPlayerSource>& source, size_t seed) {
    return source ? qHash(*source, qHashMulti(seed, 1)) : qHashMulti(seed, 0);
}

}  // namespace lumvik::player
