#include "lumvik/store/Leftovers.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "lumvik/global/Global.h"
#include "lumvik/store/ProjectManager.h"
#include "platform/foundation/PooledJob.h"
#include "platform/media/MovieWriter.h"

namespace lumvik {

namespace {

// The form of Global::timestamp(), which names the files below.
const QString kStamp = QStringLiteral(R"(\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.\d{3})");

// The movies the program writes in the documents folder, whose temporaries a killed run leaves:
// the export, the editor's thumbnail movie, a movie's extracted sound, and a picked video as the
// picker writes it before renaming it into place.
QString movieNames() {
    return QStringLiteral(R"(result\.mov|thumb\.mov|%1\.m4a|\.%1\.mov\.[0-9a-f]{32}\.part)")
        .arg(kStamp);
}

// The editor's thumbnails: "thumb_<time stamp>.png".
const QRegularExpression& thumbnailName() {
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(thumb_%1\.png)").arg(kStamp)));
    return name;
}

}  // namespace

QStringList removeLeftovers(const QString& folder, bool thumbnails, const QSet<QString>& named,
                            const QDateTime& since) {
    QStringList removed;
    const QDir dir(folder);
    const QFileInfoList movies =
        dir.entryInfoList({QStringLiteral(".*.partial-*")},
                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    if (platform::media::MovieWriter::removeStaleTemporaries(folder, movieNames()) > 0)
        for (const QFileInfo& movie : movies)
            if (!QFileInfo::exists(movie.filePath())) removed.append(movie.fileName());

    const QStringList kept = dir.entryList(
        {QStringLiteral("projects.unreadable-*"), QStringLiteral("projects.skipped-*")},
        QDir::AllEntries | QDir::Hidden | QDir::System);
    if (!thumbnails || !kept.isEmpty()) return removed;
    const QFileInfoList pictures = dir.entryInfoList(
        {QStringLiteral("thumb_*.png")}, QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo& thumbnail : pictures) {
        if (!thumbnailName().match(thumbnail.fileName()).hasMatch()) continue;
        // A thumbnail written since (a save under way) is not yet named by the list.
        if (named.contains(thumbnail.fileName()) || thumbnail.lastModified() >= since) continue;
        if (QFile::remove(thumbnail.filePath())) removed.append(thumbnail.fileName());
    }
    return removed;
}

void removeLeftoversLater(const ProjectManager& store) {
    QSet<QString> named;
    for (const ProjectPtr& project : store.projects) {
        std::lock_guard lock(project->mutex());
        named.insert(project->thumbImage);
        named += project->namedFiles();
    }
    const QString folder = QFileInfo(ProjectManager::storePath()).absolutePath();
    const QDateTime since = QDateTime::currentDateTime();
    platform::foundation::startPooled([folder, thumbnails = store.loadedWhole(),
                                       named = std::move(named), since] {
        const QStringList removed = removeLeftovers(folder, thumbnails, named, since);
        if (!removed.isEmpty())
            qInfo().noquote() << QStringLiteral("Leftovers: removed %1 files no project names: %2")
                                     .arg(removed.size())
                                     .arg(removed.join(QStringLiteral(", ")));
    });
}

}  // namespace lumvik
