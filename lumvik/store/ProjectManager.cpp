#include "lumvik/store/ProjectManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QVariantList>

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
    return readProjectList(path, &projects);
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
    QString problem, tag;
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
    if (const auto kept = keepBeside(path, tag, &keepError)) {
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

bool ProjectManager::saveTo(const QString& path, QString* error) const {
    QVariantList forms;
    forms.reserve(projects.size());
    for (const ProjectPtr& project : projects) {
        // The compositor writes a layer's current state while it draws under this lock.
        std::lock_guard lock(project->mutex());
        forms.append(project->toDictionary());
    }
    return writeStoredList(path, forms, error);
}

bool ProjectManager::save(QString* error) {
    QString reason = keepOut_;
    if (reason.isEmpty() && saveTo(storePath(), &reason)) return true;
    warn(reason);
    if (error) *error = reason;
    return false;
}

}  // namespace lumvik
