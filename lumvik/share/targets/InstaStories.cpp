/*
 * Hands a movie to Instagram through the pasteboard: shareVideo() packs the bytes and extras into
 * one item, and openStories() lays it there and opens the link. Both ask canOpenStories() first,
 * and the outcome stays readable in lastFailure() and lastMessage() until the next attempt.
 */
#include "lumvik/share/targets/InstaStories.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>

namespace lumvik {

const QString InstaStories::backgroundVideoKey =
    QStringLiteral("com.instagram.sharedSticker.backgroundVideo");
const QString InstaStories::stickerImageKey =
    QStringLiteral("com.instagram.sharedSticker.stickerImage");
const QString InstaStories::contentUrlKey =
    QStringLiteral("com.instagram.sharedSticker.contentURL");

InstaStories::InstaStories(std::shared_ptr<platform::share::UrlOpener> opener,
                           std::shared_ptr<platform::share::Pasteboard> pasteboard,
                           const QString& storiesUrl)
    : opener_(std::move(opener)), pasteboard_(std::move(pasteboard)), urlScheme_(storiesUrl) {}

void InstaStories::fail(Failure failure, const QString& what) {
    lastFailure_ = failure;
    lastMessage_ = QStringLiteral("Cannot open ") + what;
    qInfo().noquote() << lastMessage_;
}

bool InstaStories::shareVideo(const QUrl& videoUrl, const QImage& stickerImage,
                              const QString& contentURL) {
    // Asked first: the movie is read whole, which is for nothing when Instagram is not there.
    if (!canOpenStories()) return false;
    QVariantMap item;
    QFile file(videoUrl.toLocalFile());
    // A link that is no local file counts as unreadable too, just like a file that will not open.
    if (!videoUrl.isLocalFile() || !file.open(QIODevice::ReadOnly)) {
        fail(Failure::unreadableMovie, videoUrl.toString());
        return false;
    }
    item.insert(backgroundVideoKey, file.readAll());
    if (!stickerImage.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // An image that cannot be encoded goes without a sticker rather than with empty bytes.
        if (stickerImage.save(&buffer, "PNG")) item.insert(stickerImageKey, png);
    }
    if (!contentURL.isEmpty()) item.insert(contentUrlKey, contentURL);
    return openStories({item});
}

bool InstaStories::canOpenStories() {
    if (opener_ && opener_->canOpenURL(urlScheme_)) return true;
    fail(Failure::cannotOpenStories, urlScheme_.toString());
    return false;
}

bool InstaStories::openStories(const QList<QVariantMap>& items) {
    // Asked again because openStories() can also be called directly, without shareVideo().
    if (!canOpenStories()) return false;
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTimeUtc();
    // The items must lie there before the link is opened, since Instagram looks for them once it
    // starts. With 300 seconds, items laid at 12:00:00 expire at 12:05:00.
    pasteboard_->setItems(items, now.addSecs(expirySeconds));
    opener_->openURL(urlScheme_);
    // Cleared only here, so an earlier failure does not outlive a success.
    lastMessage_.clear();
    lastFailure_ = Failure::none;
    return true;
}

}  // namespace lumvik
