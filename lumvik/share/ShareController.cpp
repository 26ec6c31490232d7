/*
 * Carries one exported movie from a temporary share copy to the places the user picks.
 * prepareCopy() must succeed first, because it sets the path that ready() tests, and the targets
 * return at once without it. Targets whose result is used after the screen has gone go through
 * lastingCopy(), which saves into the videos folder once and then reuses that file. The story and
 * camera targets get the temporary copy itself. Failures in saving or sharing reach the user as
 * alerts of the desktop, while a failed preparation only leaves a message to be read.
 */
#include "lumvik/share/ShareController.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"
#include "lumvik/share/targets/InstaLibrary.h"
#include "lumvik/share/targets/InstaStories.h"
#include "lumvik/share/targets/SnapPost.h"

namespace lumvik {

const QString ShareController::promotionText = QStringLiteral("تطبيق Corvane");

ShareTargets ShareTargets::desktop(ShareTargets given) {
    using namespace platform::share;
    if (!given.opener) given.opener = std::make_shared<DesktopUrlOpener>();
    if (!given.pasteboard) {
        // One general pasteboard for the whole program, as the phone has.
        static const auto general = std::make_shared<MemoryPasteboard>();
        // The static is made on first use and shared by later calls, so what one share screen lays
        // on the pasteboard is there for the next.
        given.pasteboard = general;
    }
    if (!given.loginKit) given.loginKit = std::make_shared<DesktopLoginKit>();
    if (!given.cameraKit) given.cameraKit = std::make_shared<DesktopCameraKit>();
    // When the image is not found the path stays empty, and the camera target then sends the movie
    // without a sticker.
    if (given.snapStickerPath.isEmpty())
        given.snapStickerPath =
            Global::resourcePath(QStringLiteral("snap-ghost.png")).value_or(QString());
    return given;
}

// Passing the targets through desktop() fills in missing services, which is why the methods below
// use the opener without a null check.
ShareController::ShareController(QString moviePath, std::shared_ptr<ShareDesktop> desktop,
                                 QString videosFolder, QObject* parent, ShareTargets targets)
    : QObject(parent),
      moviePath_(std::move(moviePath)),
      desktop_(std::move(desktop)),
      videosFolder_(videosFolder.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)
                        : std::move(videosFolder)),
      targets_(ShareTargets::desktop(std::move(targets))) {}

ShareController::~ShareController() {
    // Covers a screen destroyed without close(); once closed_ is set the file has been removed
    // already. No signal is sent from here.
    if (!closed_ && !sharePath_.isEmpty()) Global::removeFile(sharePath_);
}

// Sets sharePath_ only after the copy has succeeded, so a first attempt that fails leaves ready()
// false and the reason in message_.
void ShareController::prepareCopy() {
    const QFileInfo movie(moviePath_);
    const QString copy = movie.dir().filePath(Global::timestamp() + QStringLiteral(".mov"));
    if (!movie.isFile()) {
        message_ = tr("The exported movie is missing, so there is nothing to share.");
        return;
    }
    if (!Global::copyFile(moviePath_, copy)) {
        message_ = tr("The movie could not be copied for sharing. Is the disk full?");
        return;
    }
    sharePath_ = copy;
    message_.clear();
}

QUrl ShareController::shreURL() const {
    return sharePath_.isEmpty() ? QUrl() : QUrl::fromLocalFile(sharePath_);
}

// lastSaved_ changes only after a successful copy, so a failed save leaves showInFolder() on the
// previous one.
bool ShareController::copyTo(const QString& target) {
    if (!Global::copyFile(sharePath_, target)) {
        desktop_->showAlert(tr("The movie could not be saved to %1.").arg(isolated(target)));
        return false;
    }
    lastSaved_ = target;
    return true;
}

// Either way of failing has shown its alert by the time this returns empty, here or in copyTo(),
// so callers just return without a second message.
QString ShareController::saveCopyToVideos() {
    if (!QDir().mkpath(videosFolder_)) {
        desktop_->showAlert(
            tr("The videos folder %1 cannot be made.").arg(isolated(videosFolder_)));
        return {};
    }
    const QString name = uniqueName(videosFolder_, QFileInfo(sharePath_).fileName());
    const QString target = QDir(videosFolder_).filePath(name);
    if (!copyTo(target)) return {};
    videosCopy_ = target;
    return target;
}

// The disk is asked each time, since the user may delete or move the saved file while the screen
// is open; the next target then saves a new one.
bool ShareController::keepsVideosCopy() const {
    return !videosCopy_.isEmpty() && QFileInfo(videosCopy_).isFile();
}

QString ShareController::lastingCopy() {
    if (keepsVideosCopy()) return videosCopy_;
    return saveCopyToVideos();
}

void ShareController::saveToVideos() {
    if (!ready()) return;
    // A copy saved earlier (by "Copy the file" too) is the one saved: never a second movie.
    const bool before = keepsVideosCopy();
    const QString saved = lastingCopy();
    if (saved.isEmpty()) return;
    // A reused copy does not pass through copyTo(). After a "save as" elsewhere, this line turns
    // showInFolder() back to the videos folder.
    lastSaved_ = saved;
    desktop_->showAlert(before ? tr("The movie is already saved as %1.").arg(isolated(saved))
                               : savedAlert(saved));
}

QString ShareController::savedAlert(const QString& path) {
    // The phone's word, and where the movie lies on its own line.
    return tr("Saved") + QLatin1Char('\n') + isolated(path);
}

// The movie is saved before the link is built, because the link carries the saved file's name.
// That copy stays in the videos folder even when the link cannot be opened.
void ShareController::openInstagramLibrary() {
    if (!ready()) return;
    const QString saved = lastingCopy();
    if (saved.isEmpty()) return;
    // The video just saved, by its name in the videos folder: never merely the newest one there.
    const QUrl link =
        InstaLibrary::link(targets_.settings.instagramLibraryUrl, QFileInfo(saved).fileName());
    if (!link.isValid()) {
        desktop_->showAlert(tr("Can't share video"));
        return;
    }
    if (targets_.opener->canOpenURL(link))
        targets_.opener->openURL(link);
    else
        desktop_->showAlert(tr("Instagram not found"));
}

void ShareController::shareToInstaStory() {
    if (!ready()) return;
    // Made on first use and kept, so lastFailure() below belongs to the share just tried.
    if (!stories_)
        stories_ = std::make_unique<InstaStories>(targets_.opener, targets_.pasteboard,
                                                  targets_.settings.instagramStoriesUrl);
    if (stories_->shareVideo(shreURL())) return;
    if (stories_->lastFailure() == InstaStories::Failure::cannotOpenStories)
        desktop_->showAlert(tr("Instagram's stories cannot be opened on this computer (%1), so "
                               "nothing was shared.")
                                .arg(isolated(stories_->urlScheme().toString())));
    else
        desktop_->showAlert(tr("The movie could not be read, so nothing was shared."));
}

void ShareController::shareToSnapchat() {
    if (!ready()) return;
    // One object serves repeated shares. Its message handler holds the desktop and this controller
    // only weakly, so a flow still running keeps neither alive.
    if (!snap_) {
        snap_ = SnapPost::make(targets_.loginKit, targets_.cameraKit, targets_.snapStickerPath,
                               targets_.settings.snapAttachmentLink);
        // The flow may end after the screen closes: its messages then have nowhere to go.
        snap_->onMessage = [desktop = std::weak_ptr<ShareDesktop>(desktop_),
                            guard = QPointer<ShareController>(this)](const QString& line) {
            if (auto shown = desktop.lock(); shown && guard) shown->showAlert(line);
        };
    }
    // The login is presented on the parent when there is one, otherwise on the controller itself.
    snap_->share(parent() ? parent() : this, shreURL());
}

void ShareController::saveAs() {
    if (!ready()) return;
    // The suggested name is free in the videos folder, so accepting it unchanged replaces nothing.
    const QString suggested =
        QDir(videosFolder_).filePath(uniqueName(videosFolder_, QFileInfo(sharePath_).fileName()));
    QString target = desktop_->chooseSavePath(suggested);
    if (target.isEmpty()) return;
    // The dialog adds the suffix only to a name with none ("holiday.final" has one): a movie
    // without it is neither listed nor played as one. A name already there is never replaced
    // unasked.
    if (!target.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive)) {
        // "holiday.final" becomes "holiday.final.mov", or "holiday.final (2).mov" when that is
        // taken. A name such as "clip.MOV" already passes the test above and is used as chosen.
        const QFileInfo movie(target + QStringLiteral(".mov"));
        target = movie.dir().filePath(uniqueName(movie.path(), movie.fileName()));
    }
    if (copyTo(target)) desktop_->showAlert(savedAlert(target));
}

void ShareController::showInFolder() {
    if (!ready()) return;
    // Before anything has been saved, the temporary copy beside the exported movie is shown.
    const QString shown = lastSaved_.isEmpty() ? sharePath_ : lastSaved_;
    // The answer may come after the screen has been destroyed; the guarded pointer is then null
    // and no alert is tried.
    QPointer<ShareController> self(this);
    desktop_->showInFolder(shown, [self, shown](bool opened) {
        if (self && !opened)
            self->desktop_->showAlert(tr("No file manager could be opened on %1.")
                                          .arg(isolated(QFileInfo(shown).absolutePath())));
    });
}

void ShareController::copyFile() {
    if (!ready()) return;
    const QString copy = lastingCopy();
    if (copy.isEmpty()) return;
    // The text is left empty, so only the file's link is handed over, unlike in shareMore().
    desktop_->copyToClipboard(QString(), {QUrl::fromLocalFile(copy)});
    // The clipboard holds the copy in the videos folder: say where it lies.
    desktop_->showAlert(tr("The movie is on the clipboard, saved as %1.").arg(isolated(copy)));
}

void ShareController::shareMore() {
    if (!ready()) return;
    const QString copy = lastingCopy();
    if (copy.isEmpty()) return;
    const QUrl link = QUrl::fromLocalFile(copy);
    // The link goes out twice: as text under the promotion line for places that take only text,
    // and as a file for those that take files.
    desktop_->copyToClipboard(promotionText + QLatin1Char('\n') + link.toString(), {link});
}

void ShareController::close() {
    if (closed_) return;
    // Set before the signal, so a slot that calls close() again returns at once and closed() is
    // emitted only once.
    closed_ = true;
    if (!sharePath_.isEmpty()) Global::removeFile(sharePath_);
    emit closed();
}

// Counts up from 2 until a name is free. With "a.b.mov" and "a.b (2).mov" present, the base is
// "a.b", the suffix ".mov" and the result "a.b (3).mov". A name without a suffix gets no dot:
// "clip" gives "clip (2)".
QString ShareController::uniqueName(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    if (!dir.exists(fileName)) return fileName;
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!dir.exists(candidate)) return candidate;
    }
}

}  // namespace lumvik
