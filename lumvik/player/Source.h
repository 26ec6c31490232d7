#pragma once
// What an embedded player plays: one video, a playlist or the uploads of a channel of the video
// service, each with two optional positions, and the reading of one from the text of a link.
// A plain value; any thread.

#include <QString>
#include <optional>

namespace lumvik::player {

class WebVideoPlayerSource {
  public:
    enum class Kind { video, playlist, channel };

    static WebVideoPlayerSource video(QString id, std::optional<qint64> startSeconds = {},
                                      std::optional<qint64> endSeconds = {});
    static WebVideoPlayerSource playlist(QString id, std::optional<qint64> index = {},
                                         std::optional<qint64> startSeconds = {});
    static WebVideoPlayerSource channel(QString name, std::optional<qint64> index = {},
                                        std::optional<qint64> startSeconds = {});

    // The source a link names, or none when the text is no link of a recognised form.
    static std::optional<WebVideoPlayerSource> initWithURL(const QString& text);

    Kind kind() const { return kind_; }
    // The video or playlist identifier, or the channel name.
    const QString& id() const { return text_; }
    // Video: start; playlist and channel: the second position.
    std::optional<qint64> startSeconds() const { return kind_ == Kind::video ? first_ : second_; }
    std::optional<qint64> endSeconds() const {
        return kind_ == Kind::video ? second_ : std::nullopt;
    }
    std::optional<qint64> index() const { return kind_ == Kind::video ? std::nullopt : first_; }

    bool operator==(const WebVideoPlayerSource&) const = default;

  private:
    WebVideoPlayerSource(Kind kind, QString text, std::optional<qint64> first,
                         std::optional<qint64> second)
        : kind_(kind), text_(std::move(text)), first_(first), second_(second) {}

    friend size_t qHash(const WebVideoPlayerSource& source, size_t seed);

    Kind kind_;
    QString text_;
    std::optional<qint64> first_;
    std::optional<qint64> second_;
};

size_t qHash(const WebVideoPlayerSource& source, size_t seed = 0);
size_t qHash(const std::optional<WebVideoPlayerSource>& source, size_t seed = 0);

}  // namespace lumvik::player
