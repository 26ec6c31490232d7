#pragma once
// The Instagram story target: puts a movie's bytes (with an optional sticker image and content
// link) on the general pasteboard as a story background, for five minutes, and opens Instagram's
// stories link. Nothing is read or put on the pasteboard unless Instagram takes that link.
//
// Threads: the GUI thread (the movie is read there in one piece).

#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "platform/share/Pasteboard.h"
#include "platform/share/UrlOpener.h"

namespace lumvik {

class InstaStories {
  public:
    static const QString backgroundVideoKey;  // "com.instagram.sharedSticker.backgroundVideo"
    static const QString stickerImageKey;     // "com.instagram.sharedSticker.stickerImage"
    static const QString contentUrlKey;       // "com.instagram.sharedSticker.contentURL"
    static constexpr int expirySeconds = 300;

    // storiesUrl: Instagram's stories link (a setting).
    InstaStories(std::shared_ptr<platform::share::UrlOpener> opener,
                 std::shared_ptr<platform::share::Pasteboard> pasteboard,
                 const QString& storiesUrl);

    const QUrl& urlScheme() const { return urlScheme_; }

    // True when the stories link was opened. stickerImage and contentURL may be null/empty.
    bool shareVideo(const QUrl& videoUrl, const QImage& stickerImage = {},
                    const QString& contentURL = {});
    // Lays items on the pasteboard and opens the stories link, when Instagram can open it.
    bool openStories(const QList<QVariantMap>& items);

    enum class Failure { none, unreadableMovie, cannotOpenStories };
    // Why the last share failed, and the line printed about it ("Cannot open ..."); none and
    // empty after a success.
    Failure lastFailure() const { return lastFailure_; }
    QString lastMessage() const { return lastMessage_; }
    // The current time the expiry counts from (the system's when empty).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  private:
    void fail(Failure failure, const QString& what);
    // Whether Instagram takes the stories link; said as a failure when not.
    bool canOpenStories();

    std::shared_ptr<platform::share::UrlOpener> opener_;
    std::shared_ptr<platform::share::Pasteboard> pasteboard_;
    QUrl urlScheme_;
    QString lastMessage_;
    Failure lastFailure_ = Failure::none;
    std::function<QDateTime()> clock_;
};

}  // namespace lumvik
