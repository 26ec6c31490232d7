/*
 * Runs a chain of asynchronous steps: fetch the profile, log in if that fails, fetch once more,
 * then send. Each callback captures a shared pointer to the object, directly or through the
 * completion it carries, so the chain stays alive without its owner. Steps that send or log in go
 * through post_ because the kits may answer on another thread.
 */
#include "lumvik/share/targets/SnapPost.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumvik {

using platform::share::KitError;

const QString SnapPost::userDataQuery = QStringLiteral("{me{displayName, bitmoji{avatar}}}");
const QString SnapPost::caption = QStringLiteral("تطبيق Corvane");

// The constructor is private so that objects come from here, already owned by a shared_ptr;
// shared_from_this() in the later steps depends on that.
std::shared_ptr<SnapPost> SnapPost::make(std::shared_ptr<platform::share::SocialLoginKit> login,
                                         std::shared_ptr<platform::share::SocialCameraKit> camera,
                                         QString stickerImagePath, QString attachmentLink,
                                         Post post) {
    std::shared_ptr<SnapPost> snap(new SnapPost);
    snap->login_ = std::move(login);
    snap->camera_ = std::move(camera);
    snap->stickerImagePath_ = std::move(stickerImagePath);
    snap->attachmentLink_ = std::move(attachmentLink);
    snap->post_ = post ? std::move(post) : [](std::function<void()> call) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call),
                                  Qt::QueuedConnection);
    };
    return snap;
}

// The line is printed at once on the calling thread, but onMessage is looked up and called only
// when the posted call runs.
void SnapPost::say(const QString& line) {
    qInfo().noquote() << line;
    post_([self = shared_from_this(), line] {
        if (self->onMessage) self->onMessage(line);
    });
}

void SnapPost::share(QObject* presenter, const QUrl& videoUrl) {
    if (videoUrl.isEmpty()) return;
    // The presenter may be destroyed before the answer comes; the guarded pointer then passes null
    // to the login instead of a dangling address.
    QPointer<QObject> screen(presenter);
    snapFetchUserData([self = shared_from_this(), screen, videoUrl](
                          std::optional<UserEntity> profile, std::optional<KitError>) {
        // The error itself is dropped: whatever made the query fail, a login is tried next.
        if (profile)
            self->post_([self, videoUrl] { self->snapSendVideo(videoUrl); });
        else
            self->post_([self, screen, videoUrl] { self->snapLogin(screen, videoUrl); });
    });
}

void SnapPost::snapFetchUserData(ProfileCallback completion) {
    auto self = shared_from_this();
    login_->fetchUserData(
        userDataQuery, {},
        [self, completion](std::optional<QVariantMap> answer) {
            // Returning without calling completion ends the flow silently, so a missing answer
            // leads to no login either.
            if (!answer) return;
            const QByteArray json =
                QJsonDocument(QJsonObject::fromVariantMap(*answer)).toJson(QJsonDocument::Indented);
            const auto profile = UserEntity::decode(json);
            if (!profile) {
                qInfo() << "The social network's profile answer could not be read";
                return;
            }
            completion(profile, std::nullopt);
        },
        [completion](KitError error) { completion(std::nullopt, error); });
}

void SnapPost::snapLogin(QObject* presenter, const QUrl& videoUrl) {
    auto self = shared_from_this();
    login_->login(presenter, [self, videoUrl](bool success, std::optional<KitError> error) {
        if (error) {
            self->say(error->localizedDescription);
            return;
        }
        // Neither success nor an error, so there is nothing to tell the user and the flow stops.
        if (!success) return;
        self->snapFetchUserData(
            [self, videoUrl](std::optional<UserEntity> profile, std::optional<KitError>) {
                // One login only: a second failed query ends the flow.
                if (profile) self->post_([self, videoUrl] { self->snapSendVideo(videoUrl); });
            });
    });
}

void SnapPost::snapSendVideo(const QUrl& videoUrl) {
    platform::share::SnapVideoContent content;
    content.videoUrl = videoUrl;
    // The sticker is shipped; should it be missing the movie still goes, without it.
    if (QFileInfo(stickerImagePath_).isFile()) content.stickerImagePath = stickerImagePath_;
    content.caption = caption;
    content.attachmentUrl = attachmentLink_;
    // Only an error is reported; a successful sending ends without a message.
    camera_->startSending(content, [self = shared_from_this()](std::optional<KitError> error) {
        if (error) self->say(error->localizedDescription);
    });
}

}  // namespace lumvik
