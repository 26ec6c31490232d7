// Leaving the editor: the history clean-up, the template question, the scratch movie and its
// thumbnail, and the write of the project list.

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <mutex>
#include <utility>

#include "lumvik/editor/DeferredThumbnails.h"
#include "lumvik/editor/EditController.h"
#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"

namespace lumvik {

void EditController::cleanHistory() {
    // Files that another saved project names stay, whatever this visit did with them; so do the
    // files the present state names. Everything else this visit named goes: what discarded
    // snapshots named, and what was replaced before any snapshot named it.
    const QSet<QString> elsewhere = services_.store->filesNamedByOthers(project_);
    std::lock_guard lock(project_->mutex());
    project_->cleanHistoryFiles(elsewhere);
    const QSet<QString> orphans = sessionFiles_ - project_->namedFiles() - elsewhere;
    for (const QString& name : orphans) Global::removeFile(Global::documentsPath(name));
    sessionFiles_.clear();
    project_->resetHistory();
}

void EditController::backAction() {
    if (leaving_ != Leaving::editing || exporting()) return;
    // The history stays whole until the project is saved or discarded: a dismissed question or
    // a failed save goes on editing with every undo step.
    if (!isTemplate_) {
        // A saved project the visit did not change, or whose changes are all undone, is on disk
        // as it is: leaving writes nothing, makes no thumbnail and does not wait. Not so once an
        // edit that saves at once has written the list: the file holds that edit, undone or not.
        if (isUnchanged() && !listWritten_) {
            releasePlayer();
            cleanHistory();
            finishLeaving();
            return;
        }
        showProgressHud(QString());
        saveProject(false);
        return;
    }
    leaving_ = Leaving::asking;
    QPointer<EditController> self(this);
    services_.navigator->askToSave([self](EditorNavigator::Answer answer) {
        if (!self || self->leaving_ != Leaving::asking) return;
        switch (answer) {
            case EditorNavigator::Answer::yes:
                self->saveAndLeave();
                break;
            case EditorNavigator::Answer::no:
                self->discardAndLeave();
                break;
            case EditorNavigator::Answer::dismissed:  // the question closed without an answer
                self->leaving_ = Leaving::editing;
                self->settleClose(false);
                break;
        }
    });
}

bool EditController::isUnchanged() const {
    // The project stands at the first snapshot, taken as the editor opened it (every edit since
    // undone, or none made), and nothing is waiting to be a step; what the preview's builds write
    // into the layers (their fitting to the canvas) is no edit.
    std::lock_guard lock(project_->mutex());
    return project_->historyIndex == 0 && project_->isRecorded();
}

void EditController::discardAndLeave() {
    releasePlayer();
    cleanHistory();
    {
        std::lock_guard lock(project_->mutex());
        project_->deleteFiles();
    }
    finishLeaving();
}

void EditController::saveAndLeave() {
    showProgressHud(QString());
    saveProject(true);
}

bool EditController::requestClose() {
    if (leaving_ == Leaving::left) return true;
    closing_ = true;
    if (exporting()) {
        // Once answered, the export's end goes on with the close.
        if (!closeAfterExport_) askAboutRunningExport();
        return false;
    }
    // While asking or saving already, that leaving's end settles the close.
    if (leaving_ == Leaving::editing) backAction();
    return leaving_ == Leaving::left;
}

void EditController::askAboutRunningExport() {
    if (exportQuestionOpen_) return;
    exportQuestionOpen_ = true;
    QPointer<EditController> self(this);
    services_.navigator->askAboutRunningExport([self](EditorNavigator::ExportAnswer answer) {
        // A question taken away when the export ended has been dealt with.
        if (!self || !self->exportQuestionOpen_) return;
        self->exportQuestionOpen_ = false;
        if (!self->exporting()) {
            self->backAction();
            return;
        }
        // Either way, leaving goes on once the export has ended (exportFinished), as the
        // question says: after the whole movie, or after the cancelled one.
        self->closeAfterExport_ = true;
        if (answer == EditorNavigator::ExportAnswer::cancel) self->exportJob_->cancel();
    });
}

void EditController::settleClose(bool mayClose) {
    if (!closing_) return;
    closing_ = false;
    emit closeSettled(mayClose);
}

void EditController::saveProject(bool isNew) {
    leaving_ = Leaving::saving;
    if (closing_ && services_.laterThumbnails) {
        saveForClose(isNew);
        return;
    }
    // This save makes the thumbnail: one a close left to be made must not replace it after.
    if (services_.laterThumbnails && !project_->thumbImage.isEmpty())
        services_.laterThumbnails->drop(project_->thumbImage);
    // Asked for: should the program have to end while the thumbnail is made, the list is written
    // with the project as it is now.
    services_.store->holdSave(project_);
    // The scratch movie is made from a copy, so the edited project is not touched.
    const ProjectPtr scratch = thumbnailScratch(project_->toDictionary());
    QPointer<EditController> self(this);
    if (!scratch) {
        writeThumbnailImage(QImage());
        services_.scheduler->post([self, isNew] {
            if (self) self->finishSave(isNew);
        });
        return;
    }
    const QString path = Global::documentsPath(QStringLiteral("thumb.mov"));
    Global::removeFile(path);
    thumbJob_ = services_.exporter->start(
        {scratch, kThumbnailSide, path, kThumbnailSide},
        [self, isNew](const ExportResult& result) {
            if (!self) return;
            self->thumbJob_.reset();
            self->writeThumbnailImage(result.ok ? result.thumbnail : QImage());
            self->services_.scheduler->post([self, isNew] {
                if (self) self->finishSave(isNew);
            });
        });
}

void EditController::saveForClose(bool isNew) {
    // The window goes as soon as the list holding the project is written; its thumbnail, a short
    // movie, is made after (the stored picture shows meanwhile). The list names the picture it
    // is to have from now.
    laterThumbScratch_ = thumbnailScratch(project_->toDictionary());
    if (laterThumbScratch_ && project_->thumbImage.isEmpty()) {
        previousThumb_.clear();
        givenThumb_ = QStringLiteral("thumb_") + Global::timestamp() + QStringLiteral(".png");
        giveThumbnailName(givenThumb_);
    }
    finishSave(isNew);
}

void EditController::writeThumbnailImage(const QImage& image) {
    // The project names its thumbnail only once the file is written: a failed scratch movie
    // leaves the name as it was.
    if (image.isNull()) return;
    // The stored thumbnail shows the stored project until the list holding the edit is written:
    // the new picture waits under a name of its own (a leftover that the next start clears
    // should the program end before).
    const QString stored = project_->thumbImage;
    const bool replaces = Global::isFile(Global::documentsPath(stored));
    const QString name = QStringLiteral("thumb_") + Global::timestamp() + QStringLiteral(".png");
    QSaveFile file(Global::documentsPath(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) return;
    if (replaces) {
        waitingThumb_ = name;
        return;
    }
    givenThumb_ = name;
    previousThumb_ = stored;
    giveThumbnailName(name);
}

void EditController::giveThumbnailName(const QString& name) {
    std::lock_guard lock(project_->mutex());
    project_->thumbImage = name;
    // The thumbnail is no edit: every snapshot takes its name, so that an undo after a failed
    // save cannot bring back a name that no longer is the project's.
    for (Dictionary& snapshot : project_->projectHistory)
        snapshot.insert(QStringLiteral("thumbImage"), name);
}

void EditController::settleThumbnail(bool written) {
    const QString waiting = std::exchange(waitingThumb_, QString());
    const QString given = std::exchange(givenThumb_, QString());
    if (written) {
        if (!waiting.isEmpty() &&
            std::rename(QFile::encodeName(Global::documentsPath(waiting)).constData(),
                        QFile::encodeName(Global::documentsPath(project_->thumbImage))
                            .constData()) != 0)
            Global::removeFile(Global::documentsPath(waiting));
        return;
    }
    Global::removeFile(Global::documentsPath(waiting));
    if (given.isEmpty()) return;
    Global::removeFile(Global::documentsPath(given));
    giveThumbnailName(previousThumb_);
}

void EditController::finishSave(bool isNew) {
    if (isNew) services_.store->append(project_);
    // The HUD stays up while the list is written: the user cannot edit what is being saved.
    QPointer<EditController> self(this);
    services_.store->save(project_, [self, isNew](bool written, const QString& error) {
        if (self && self->leaving_ == Leaving::saving) self->finishSaved(isNew, written, error);
    });
}

void EditController::finishSaved(bool isNew, bool written, const QString& error) {
    services_.hud->dismiss();
    settleThumbnail(written);
    const ProjectPtr laterThumbnail = std::exchange(laterThumbScratch_, nullptr);
    if (written && laterThumbnail)
        services_.laterThumbnails->make(laterThumbnail, project_->thumbImage);
    if (!written) {
        // Nothing is lost: the project stays open as it was, and the list as it was on disk.
        if (isNew) services_.store->remove(project_);
        leaving_ = Leaving::editing;
        // A folder that cannot be written fails every save: the user may leave without saving,
        // told what that loses. A close waits for the answer.
        const QString lost =
            isNew ? tr("Leaving without saving loses this new project.")
                  : tr("Leaving without saving loses the changes made since the project was "
                       "opened.");
        QPointer<EditController> self(this);
        services_.navigator->askAfterFailedSave(
            tr("The project could not be saved: %1").arg(isolated(error)) + QStringLiteral("\n\n") +
                lost,
            closing_, [self, isNew](bool leave) {
                if (!self || self->leaving_ != Leaving::editing) return;
                if (leave)
                    self->leaveWithoutSaving(isNew);
                else
                    self->settleClose(false);
            });
        return;
    }
    cleanHistory();
    finishLeaving();
}

void EditController::leaveWithoutSaving(bool isNew) {
    if (isNew) {
        discardAndLeave();
        return;
    }
    // The saved list holds the project as it was when the editor opened it: so does the list in
    // memory, which a later save of another project writes.
    {
        std::lock_guard lock(project_->mutex());
        project_->historyIndex = 0;
        project_->fromDictionary(project_->projectHistory.constFirst());
    }
    releasePlayer();
    cleanHistory();
    finishLeaving();
}

void EditController::finishLeaving() {
    releasePlayer();
    leaving_ = Leaving::left;
    services_.navigator->leave();
    settleClose(true);
    emit finished();
}

}  // namespace lumvik
