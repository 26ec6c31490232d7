#pragma once
// The social network's two kits as the program uses them: the login kit (the user's profile
// through a data query, and logging in from a screen) and the camera kit (sending a movie with
// a sticker, a caption and an attachment link to the network's camera). Callbacks may come on
// any thread, as the phone's kits deliver them.
//
// The desktop kits: the network has no login or camera for this computer, so every request
// fails at once with an error saying so, and nothing is sent anywhere.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace platform::share {

struct KitError {
    QString localizedDescription;
};

class SocialLoginKit {
  public:
    using DataCallback = std::function<void(std::optional<QVariantMap> answer)>;
    using FailureCallback = std::function<void(KitError error)>;
    using LoginCallback = std::function<void(bool success, std::optional<KitError> error)>;

    virtual ~SocialLoginKit() = default;
    // Runs query with variables; success gets the answer's dictionary (or none).
    virtual void fetchUserData(const QString& query, const QVariantMap& variables,
                               DataCallback success, FailureCallback failure) = 0;
    // Has the user log in, over presenter.
    virtual void login(QObject* presenter, LoginCallback completion) = 0;
};

// What the camera kit sends: a movie, optionally a sticker image, a caption and a link.
struct SnapVideoContent {
    QUrl videoUrl;
    QString stickerImagePath;  // empty: no sticker
    QString caption;
    QString attachmentUrl;  // empty: no link
};

class SocialCameraKit {
  public:
    using SendCallback = std::function<void(std::optional<KitError> error)>;
    virtual ~SocialCameraKit() = default;
    virtual void startSending(const SnapVideoContent& content, SendCallback completion) = 0;
};

class DesktopLoginKit : public SocialLoginKit {
  public:
    void fetchUserData(const QString& query, const QVariantMap& variables, DataCallback success,
                       FailureCallback failure) override;
    void login(QObject* presenter, LoginCallback completion) override;
};

class DesktopCameraKit : public SocialCameraKit {
  public:
    void startSending(const SnapVideoContent& content, SendCallback completion) override;
};

}  // namespace platform::share
