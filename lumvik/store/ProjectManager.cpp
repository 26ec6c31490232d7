#include "lumvik/store/ProjectManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QVariantList>
#include <utility>

#include "lumvik/global/Global.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {

namespace {

void warn(const QString& line) {
    qWarning().noquote() << QStringLiteral("ProjectManager: ") + line;
}

}  // namespace

QString ProjectManager::storePath() {
    return Global::documentsPath(QStringLiteral("projects"));
}

ProjectListReading ProjectManager::loadFrom(const QString& path) {
    const qsizetype before = projects.size();
    ProjectListReading reading = readProjectList(path, &projects);
    for (qsizetype i = before; i < projects.size(); ++i) {
        const Project& project = *projects[i];
        forms_.insert(&project, project.projectHistory.size() == 1 && project.historyIndex == 0
                                    ? project.projectHistory.constFirst()
                                    : project.toDictionary());
    }
    return reading;
}

void ProjectManager::load() {
    const QString path = storePath();
    const ReadingMark mark(path);
    if (mark.readingAgain())
        warn(QStringLiteral("an earlier start stopped while reading %1; reading it again")
                 .arg(QDir::toNativeSeparators(path)));
    if (mark.earlierReadingsDied() && QFileInfo::exists(path)) {
        const QString problem = QStringLiteral("two starts in a row stopped while reading %1")
                                    .arg(QDir::toNativeSeparators(path));
        QString moveError;
        if (const auto moved = moveAside(path, QStringLiteral("unreadable"), &moveError)) {
            keptCopy_ = *moved;
            warn(QStringLiteral("%1; moved it aside as %2 unread; starting with no saved projects")
                     .arg(problem, *moved));
        } else {
            keepOut_ =
                QCoreApplication::translate(
                    "ProjectManager", "%1 could not be read nor moved aside, so it is not replaced")
                    .arg(QDir::toNativeSeparators(path));
            warn(QStringLiteral("%1; %2; starting with no saved projects, and saving will not "
                                "replace the file")
                     .arg(problem, moveError));
        }
        return;
    }
    ProjectListReading reading = loadFrom(path);
    prepareSaving();
    QString problem, tag;
    loadedWhole_ = reading.outcome == ProjectListReading::Outcome::missing ||
                   (reading.outcome == ProjectListReading::Outcome::read && reading.skipped == 0);
    switch (reading.outcome) {
        case ProjectListReading::Outcome::missing:
            return;
        case ProjectListReading::Outcome::unreadable:
            problem = reading.error;
            tag = QStringLiteral("unreadable");
            break;
        case ProjectListReading::Outcome::read:
            if (reading.skipped == 0) return;
            problem =
                QStringLiteral("%1 of the %2 elements of %3 are not projects and were left out")
                    .arg(reading.skipped)
                    .arg(reading.skipped + reading.loaded)
                    .arg(QDir::toNativeSeparators(path));
            tag = QStringLiteral("skipped");
            break;
    }
    const QString started = QStringLiteral("starting with the %1 saved projects that could be read")
                                .arg(reading.loaded);
    QString keepError;
    // A list refused for its size was not read, and copying it would cost as much as reading it
    // (a copy of gigabytes, or all of it in memory): the file itself goes aside, unchanged.
    const auto kept =
        reading.tooLarge ? moveAside(path, tag, &keepError) : keepBeside(path, tag, &keepError);
    if (kept) {
        warn(QStringLiteral("%1; kept the file as %2; %3").arg(problem, *kept, started));
        if (reading.outcome == ProjectListReading::Outcome::unreadable) {
            keptCopy_ = *kept;
            keptForSize_ = reading.tooLarge;
        }
        return;
    }
    keepOut_ =
        QCoreApplication::translate(
            "ProjectManager", "%1 could not be read whole nor kept aside, so it is not replaced")
            .arg(QDir::toNativeSeparators(path));
    warn(QStringLiteral("%1; %2; %3, and saving will not replace the file")
             .arg(problem, keepError, started));
}

QList<ProjectListWriter::Entry> ProjectManager::entries(const ProjectPtr& changed, bool allChanged,
                                                        bool held) {
    QList<ProjectPtr> listed = projects;
    if (held && changed && !listed.contains(changed)) listed.append(changed);
    QList<ProjectListWriter::Entry> list;
    list.reserve(listed.size());
    QHash<const Project*, Dictionary> forms;
    forms.reserve(listed.size());
    for (const ProjectPtr& project : listed) {
        auto form = forms_.constFind(project.get());
        if (allChanged || project == changed || form == forms_.cend()) {
            // The compositor writes a layer's current state while it draws under this lock.
            std::lock_guard lock(project->mutex());
            form = forms.insert(project.get(), project->toDictionary());
        } else {
            form = forms.insert(project.get(), *form);
        }
        list.append({project.get(), *form});
    }
    if (!held) forms_ = std::move(forms);  // the projects no longer listed are forgotten
    return list;
}

bool ProjectManager::saveTo(const QString& path, QString* error) const {
    QList<ProjectListWriter::Entry> list;
    list.reserve(projects.size());
    for (const ProjectPtr& project : projects) {
        std::lock_guard lock(project->mutex());
        list.append({project.get(), project->toDictionary()});
    }
    return ProjectListWriter::writeNow(path, list, error);
}

ProjectListWriter& ProjectManager::writer() {
    if (!writer_) writer_ = std::make_unique<ProjectListWriter>();
    return *writer_;
}

void ProjectManager::prepareSaving() {
    if (!keepOut_.isEmpty()) return;
    QList<ProjectListWriter::Entry> list;
    list.reserve(projects.size());
    for (const ProjectPtr& project : projects)
        if (const auto form = forms_.constFind(project.get()); form != forms_.cend())
            list.append({project.get(), *form});
    if (!list.isEmpty()) writer().prepare(std::move(list));
}

bool ProjectManager::waitForPreparedSaving(std::chrono::milliseconds bound) {
    return !writer_ || writer_->waitForPrepared(bound);
}

void ProjectManager::saveLater(const ProjectPtr& changed, SaveDone done) {
    writer();
    // The manager outlives its writer, which tells nothing once it is gone.
    SaveDone told = [this, changed, done = std::move(done)](bool written, const QString& error) {
        if (!written) {
            warn(error);
            // The form handed over is not on disk: a later save takes the project as it is then
            // (put back as stored when the user leaves without saving), never the unsaved edit.
            if (changed) forms_.remove(changed.get());
        }
        if (done) done(written, error);
    };
    std::lock_guard handing(handing_);
    // An edit of a project not listed (a template copy) writes the list without it: a save asked
    // for it stays held.
    if (!changed || projects.contains(changed)) held_.reset();
    if (!keepOut_.isEmpty()) return writer_->answer(std::move(told), false, keepOut_);
    writer_->write(storePath(), entries(changed, false), std::move(told));
}

void ProjectManager::holdSave(const ProjectPtr& changed) {
    if (!keepOut_.isEmpty()) return;
    writer();
    QList<ProjectListWriter::Entry> list = entries(changed, false, true);
    std::lock_guard handing(handing_);
    held_ = std::move(list);
}

bool ProjectManager::finishSaving(std::chrono::milliseconds bound) {
    if (!writer_) return true;
    {
        std::lock_guard handing(handing_);
        if (held_) writer_->write(storePath(), *std::exchange(held_, std::nullopt));
    }
    return writer_->waitForWrites(bound);
}

bool ProjectManager::save(QString* error) {
    QString reason = keepOut_;
    if (reason.isEmpty()) {
        finishSaving(std::chrono::milliseconds::max());
        if (ProjectListWriter::writeNow(storePath(), entries(nullptr, true), &reason)) return true;
    }
    warn(reason);
    if (error) *error = reason;
    return false;
}

}  // namespace lumvik
