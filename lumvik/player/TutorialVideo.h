#pragma once
// The application's how-to videos: a year and a watch link each, and the list the application
// carries. Plain values; any thread.

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace lumvik::player {

struct TutorialVideo {
    qint64 year = 0;   // also the entry's identity
    QString videoURL;  // a watch link of the video service in its long form

    static const std::vector<TutorialVideo>& all();
    // The list newest year first; entries of one year keep their order.
    static std::vector<TutorialVideo> newestFirst(std::vector<TutorialVideo> videos);

    qint64 id() const { return year; }
    QJsonObject toJson() const;
    static std::optional<TutorialVideo> fromJson(const QJsonObject& object);

    bool operator==(const TutorialVideo&) const = default;
    // Entries are ordered by year alone.
    bool operator<(const TutorialVideo& other) const { return year < other.year; }
    bool operator<=(const TutorialVideo& other) const { return year <= other.year; }
    bool operator>(const TutorialVideo& other) const { return year > other.year; }
    bool operator>=(const TutorialVideo& other) const { return year >= other.year; }
};

size_t qHash(const TutorialVideo& video, size_t seed = 0);

}  // namespace lumvik::player
