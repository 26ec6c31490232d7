// Leaving the editor: the history clean-up, the template question, the scratch movie and its
// thumbnail, and the write of the project list.

#include <QSaveFile>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

constexpr double thumbSide = 500;
constexpr double thumbSeconds = 2.0;

}  // namespace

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
    cleanHistory();
    updateHistoryButtons();
    if (!isTemplate_) {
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
                break;
        }
    });
}

void EditController::discardAndLeave() {
    releasePlayer();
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
    if (leaving_ == Leaving::editing && !exporting()) backAction();
    return leaving_ == Leaving::left;
}

void EditController::saveProject(bool isNew) {
    leaving_ = Leaving::saving;
    // The scratch movie is made from a copy, so the edited project is not touched.
    const ProjectPtr scratch = Project::initWithDictionary(project_->toDictionary());
    QPointer<EditController> self(this);
    if (scratch->bgArray.isEmpty()) {
        writeThumbnailImage(QImage());
        services_.scheduler->post([self, isNew] {
            if (self) self->finishSave(isNew);
        });
        return;
    }
    const MediaInfoPtr first = scratch->bgArray.first();
    first->duration = thumbSeconds;
    scratch->bgArray = {first};
    const QString path = Global::documentsPath(QStringLiteral("thumb.mov"));
    Global::removeFile(path);
    services_.exporter->start(
        {scratch, thumbSide, path, thumbSide}, [self, isNew](const ExportResult& result) {
            if (!self) return;
            self->writeThumbnailImage(result.ok ? result.thumbnail : QImage());
            self->services_.scheduler->post([self, isNew] {
                if (self) self->finishSave(isNew);
            });
        });
}

void EditController::writeThumbnailImage(const QImage& image) {
    // The project names its thumbnail only once the file is written: a failed scratch movie
    // leaves the name as it was.
    if (image.isNull()) return;
    QString name = project_->thumbImage;
    if (Global::documentsPath(name).isEmpty())
        name = QStringLiteral("thumb_") + Global::timestamp() + QStringLiteral(".png");
    QSaveFile file(Global::documentsPath(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) return;
    std::lock_guard lock(project_->mutex());
    project_->thumbImage = name;
    // The one snapshot left is the saved state, name included, so an undo next time cannot
    // bring back a thumbnail name that no longer is the project's.
    project_->resetHistory();
}

void EditController::finishSave(bool isNew) {
    services_.hud->dismiss();
    if (isNew) services_.store->append(project_);
    QString error;
    if (!services_.store->save(&error)) {
        // Nothing is lost: the project stays open as it was, and the list as it was on disk.
        if (isNew) services_.store->remove(project_);
        leaving_ = Leaving::editing;
        services_.navigator->showAlert(tr("The project could not be saved: %1").arg(error));
        return;
    }
    finishLeaving();
}

void EditController::finishLeaving() {
    releasePlayer();
    leaving_ = Leaving::left;
    services_.navigator->leave();
    emit finished();
}

}  // namespace lumvik
