#include "lumvik/share/ShareController.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "lumvik/global/Global.h"

namespace lumvik {

const QString ShareController::promotionText = QStringLiteral("تطبيق Corvane");

ShareController::ShareController(QString moviePath, std::shared_ptr<ShareDesktop> desktop,
                                 QString videosFolder, QObject* parent)
    : QObject(parent),
      moviePath_(std::move(moviePath)),
      desktop_(std::move(desktop)),
      videosFolder_(videosFolder.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)
                        : std::move(videosFolder)) {}

ShareController::~ShareController() {
    if (!closed_ && !sharePath_.isEmpty()) Global::removeFile(sharePath_);
}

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

bool ShareController::copyTo(const QString& target) {
    if (!Global::copyFile(sharePath_, target)) {
        desktop_->showAlert(tr("The movie could not be saved to %1.").arg(target));
        return false;
    }
    lastSaved_ = target;
    return true;
}

void ShareController::saveToVideos() {
    if (!ready()) return;
    if (!QDir().mkpath(videosFolder_)) {
        desktop_->showAlert(tr("The videos folder %1 cannot be made.").arg(videosFolder_));
        return;
    }
    const QString name = uniqueName(videosFolder_, QFileInfo(sharePath_).fileName());
    if (copyTo(QDir(videosFolder_).filePath(name))) desktop_->showAlert(tr("Saved"));
}

void ShareController::saveAs() {
    if (!ready()) return;
    const QString suggested =
        QDir(videosFolder_).filePath(uniqueName(videosFolder_, QFileInfo(sharePath_).fileName()));
    const QString target = desktop_->chooseSavePath(suggested);
    if (target.isEmpty()) return;
    if (copyTo(target)) desktop_->showAlert(tr("Saved"));
}

void ShareController::showInFolder() {
    if (!ready()) return;
    const QString shown = lastSaved_.isEmpty() ? sharePath_ : lastSaved_;
    if (!desktop_->showInFolder(shown))
        desktop_->showAlert(
            tr("No file manager could be opened on %1.").arg(QFileInfo(shown).absolutePath()));
}

void ShareController::copyFile() {
    if (!ready()) return;
    desktop_->copyToClipboard(QString(), {shreURL()});
}

void ShareController::shareMore() {
    if (!ready()) return;
    desktop_->copyToClipboard(promotionText + QLatin1Char('\n') + shreURL().toString(),
                              {shreURL()});
}

void ShareController::close() {
    if (closed_) return;
    closed_ = true;
    if (!sharePath_.isEmpty()) Global::removeFile(sharePath_);
    emit closed();
}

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
