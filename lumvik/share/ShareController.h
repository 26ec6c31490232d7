#pragma once
// The share screen's logic, without any display: it copies the exported movie under a
// time-stamped name beside it and offers the desktop's targets for that copy (the videos folder,
// save as, show in folder, the clipboard) and the outside ones (an Instagram story, the Instagram
// feed, the social network's camera); closing deletes the copy. What needs the desktop (the
// clipboard, the file manager, the save dialog, alerts) goes through ShareDesktop; the outside
// targets go through the platform's sharing stand-ins (ShareTargets).
//
// Threads: GUI thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/share/Pasteboard.h"
#include "platform/share/ShareServiceSettings.h"
#include "platform/share/SocialKits.h"
#include "platform/share/UrlOpener.h"

namespace lumvik {

class InstaStories;
class SnapPost;

// The platform's sharing services the outside targets use, and their settings.
struct ShareTargets {
    std::shared_ptr<platform::share::UrlOpener> opener;
    std::shared_ptr<platform::share::Pasteboard> pasteboard;
    std::shared_ptr<platform::share::SocialLoginKit> loginKit;
    std::shared_ptr<platform::share::SocialCameraKit> cameraKit;
    platform::share::ShareServiceSettings settings =
        platform::share::ShareServiceSettings::defaults();
    // The social camera's sticker image; empty looks up the shipped "snap-ghost.png".
    QString snapStickerPath;

    // given, with the desktop's stand-ins (and the process's one pasteboard) where it has none.
    static ShareTargets desktop(ShareTargets given);
};

// What the share screen asks of the desktop.
class ShareDesktop {
  public:
    virtual ~ShareDesktop() = default;
    virtual void showAlert(const QString& message) = 0;
    // A path chosen by the user to save the movie as, or empty when cancelled.
    virtual QString chooseSavePath(const QString& suggestedPath) = 0;
    // Opens the file manager on the folder of path and tells, later, whether it could.
    virtual void showInFolder(const QString& path, std::function<void(bool opened)> done) = 0;
    // Puts text and files on the clipboard (either may be empty).
    virtual void copyToClipboard(const QString& text, const QList<QUrl>& files) = 0;
};

class ShareController : public QObject {
    Q_OBJECT
  public:
    // The text that comes with the movie when it is shared on.
    static const QString promotionText;

    // moviePath: the exported movie ("result.mov" in the documents folder). videosFolder: where
    // saveToVideos puts copies (the user's videos folder when empty).
    ShareController(QString moviePath, std::shared_ptr<ShareDesktop> desktop,
                    QString videosFolder = {}, QObject* parent = nullptr,
                    ShareTargets targets = {});
    ~ShareController() override;

    // Makes the copy every target shares. When it cannot be made the targets stay disabled and
    // message() says why.
    void prepareCopy();
    bool ready() const { return !sharePath_.isEmpty(); }
    QString message() const { return message_; }
    QString sharePath() const { return sharePath_; }
    QUrl shreURL() const;

    // Copies the movie into the videos folder under a name no file there has yet; then "Saved"
    // and where it lies. While a copy saved there before (by any target) is still there, that one
    // is the saved movie, and the alert says so.
    void saveToVideos();
    // Copies the movie where the user chooses, as a ".mov" (added when the name lacks it, under a
    // name no file there has yet); then "Saved" and where it lies.
    void saveAs();
    void showInFolder();
    // The movie file on the clipboard, for pasting in a file manager or a chat. The clipboard is
    // read after the screen has gone, so it gets the copy in the videos folder (saved when none
    // was saved there yet), never the share copy that closing deletes; an alert says where.
    void copyFile();
    // The promotion text and the link of that same copy in the videos folder on the clipboard.
    void shareMore();
    // Saves the copy into the videos folder (or takes the one saved there), then opens
    // Instagram's library on that very video (by its name there); says "Instagram not found"
    // when no Instagram takes the link.
    void openInstagramLibrary();
    // Hands the copy to Instagram's stories; says so when Instagram cannot be opened, and then
    // leaves the pasteboard as it was.
    void shareToInstaStory();
    // Sends the copy to the social network's camera after its login; failures are said.
    void shareToSnapchat();
    const ShareTargets& targets() const { return targets_; }

    // Deletes the copy, then tells whoever opened the screen (once).
    void close();

    // The name a copy of fileName gets in folder: itself, or "name (2).mov", "name (3).mov"...
    static QString uniqueName(const QString& folder, const QString& fileName);
    QString videosFolder() const { return videosFolder_; }
    QString lastSaved() const { return lastSaved_; }

  signals:
    void closed();

  private:
    static QString savedAlert(const QString& path);
    bool copyTo(const QString& target);
    // The copy's new path in the videos folder, or empty (and said) when it could not be saved.
    QString saveCopyToVideos();
    // Whether the last copy saved into the videos folder is still there.
    bool keepsVideosCopy() const;
    // The last copy saved into the videos folder while it is still there, else a new one.
    QString lastingCopy();

    QString moviePath_;
    std::shared_ptr<ShareDesktop> desktop_;
    QString videosFolder_;
    QString sharePath_;
    QString message_;
    QString lastSaved_;
    QString videosCopy_;
    bool closed_ = false;
    ShareTargets targets_;
    std::unique_ptr<InstaStories> stories_;
    std::shared_ptr<SnapPost> snap_;
};

}  // namespace lumvik
