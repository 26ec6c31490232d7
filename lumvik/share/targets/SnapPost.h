#pragma once
// The social network's camera target: makes sure the user is logged in (the profile query, and
// when that fails a login and one more query), then sends the movie to the network's camera with
// the ghost sticker, the caption and the attachment link. The profile itself is only the sign of
// a login.
//
// Threads: called on the GUI thread. The kits may answer on any thread; every step that sends
// or logs in, and every message, hops back to the GUI thread first. A running flow holds the
// object, so it may be let go of meanwhile.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "lumvik/share/targets/UserEntity.h"
#include "platform/share/SocialKits.h"

namespace lumvik {

class SnapPost : public std::enable_shared_from_this<SnapPost> {
  public:
    static const QString userDataQuery;  // "{me{displayName, bitmoji{avatar}}}"
    static const QString caption;        // the same promotion text as the share sheet's

    using Post = std::function<void(std::function<void()>)>;
    using ProfileCallback =
        std::function<void(std::optional<UserEntity>, std::optional<platform::share::KitError>)>;

    // stickerImagePath: the "snap-ghost" image (empty or missing: no sticker); attachmentLink: a
    // setting (empty: no link). post: runs a call on the GUI thread (a queued call to the
    // application object when empty).
    static std::shared_ptr<SnapPost> make(std::shared_ptr<platform::share::SocialLoginKit> login,
                                          std::shared_ptr<platform::share::SocialCameraKit> camera,
                                          QString stickerImagePath, QString attachmentLink,
                                          Post post = {});

    // The share screen's target.
    void share(QObject* presenter, const QUrl& videoUrl);

    // Completes with a profile, or with the kit's error. An answer without a dictionary or one
    // that does not decode completes nothing: the flow ends there.
    void snapFetchUserData(ProfileCallback completion);
    void snapLogin(QObject* presenter, const QUrl& videoUrl);
    void snapSendVideo(const QUrl& videoUrl);

    // Told every line the target says (an error's description); on the GUI thread.
    std::function<void(const QString&)> onMessage;

  private:
    SnapPost() = default;
    void say(const QString& line);

    std::shared_ptr<platform::share::SocialLoginKit> login_;
    std::shared_ptr<platform::share::SocialCameraKit> camera_;
    QString stickerImagePath_, attachmentLink_;
    Post post_;
};

}  // namespace lumvik
