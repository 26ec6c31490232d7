/*
 * Supplies the built-in video list, sorts lists by year and converts entries to and from JSON.
 * Reading gives no entry at all when a field is missing or of the wrong type. Sorting looks at the
 * year alone, whereas equality and the hash also take in the link.
 */
#include "lumvik/player/TutorialVideo.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

#include "lumvik/player/ServiceSettings.h"

namespace lumvik::player {

const std::vector<TutorialVideo>& TutorialVideo::all() {
    static const std::vector<TutorialVideo> videos{
        {2022, VideoServiceSettings::shared().tutorialLink}};
    return videos;
}

std::vector<TutorialVideo> TutorialVideo::newestFirst(std::vector<TutorialVideo> videos) {
    std::stable_sort(videos.begin(), videos.end(),
                     [](const TutorialVideo& a, const TutorialVideo& b) { return a > b; });
    return videos;
}

QJsonObject TutorialVideo::toJson() const {
    return {{QStringLiteral("year"), year}, {QStringLiteral("videoURL"), videoURL}};
}

std::optional<TutorialVideo> TutorialVideo::fromJson(const QJsonObject& object) {
    const QJsonValue year = object.value(QStringLiteral("year"));
    const QJsonValue url = object.value(QStringLiteral("videoURL"));
    // 2022 passes and 2022.5 does not; an absent year is an undefined value, so isDouble() turns
    // it away.
    if (!year.isDouble() || year.toDouble() != std::floor(year.toDouble()) || !url.isString())
        return std::nullopt;
    return TutorialVideo{qint64(year.toDouble()), url.toString()};
}

size_t qHash(const TutorialVideo& video, size_t seed) {
    return qHashMulti(seed, video.year, video.videoURL);
}

}  // namespace lumvik::player
