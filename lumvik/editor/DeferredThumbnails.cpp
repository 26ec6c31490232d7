#include "lumvik/editor/DeferredThumbnails.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <exception>

#include "platform/foundation/Bundle.h"

namespace lumvik {

namespace {

constexpr double kThumbnailSeconds = 2.0;
const QString kPendingFile = QStringLiteral("thumbs.pending");
// A cancelled movie ends within moments; one that does not is left to the process's end.
constexpr std::chrono::seconds kCancelledMovieWait{1};

// Orders the read-change-write of the pending file between this process's threads.
std::mutex& pendingFileMutex() {
    static std::mutex mutex;
    return mutex;
}

QStringList readPending(const QString& folder) {
    QFile file(QDir(folder).filePath(kPendingFile));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList names;
    // Only plain names, each once: anything else in the file is no thumbnail of this program's.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line.trimmed());
        if (platform::isPlainName(name) && !names.contains(name)) names.append(name);
    }
    return names;
}

// Written whole or not at all; the file goes once nothing is pending.
void writePending(const QString& folder, const QStringList& names) {
    const QString path = QDir(folder).filePath(kPendingFile);
    if (names.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.commit();
}

void notePending(const QString& folder, const QString& name, bool pending) {
    std::lock_guard lock(pendingFileMutex());
    QStringList names = readPending(folder);
    if (names.contains(name) == pending) return;
    if (pending)
        names.append(name);
    else
        names.removeAll(name);
    writePending(folder, names);
}

}  // namespace

ProjectPtr thumbnailScratch(const Dictionary& form) {
    const ProjectPtr scratch = Project::initWithDictionary(form);
    if (scratch->bgArray.isEmpty()) return nullptr;
    const MediaInfoPtr first = scratch->bgArray.first();
    first->duration = kThumbnailSeconds;
    scratch->bgArray = {first};
    return scratch;
}

DeferredThumbnails::DeferredThumbnails(MakeMovie makeMovie) : makeMovie_(std::move(makeMovie)) {}

DeferredThumbnails::~DeferredThumbnails() {
    finish(std::chrono::milliseconds(0));
    if (thread_.joinable()) thread_.join();
}

const std::shared_ptr<DeferredThumbnails>& DeferredThumbnails::shared() {
    // Never destroyed: the program ends by _exit once finish has given up what was left.
    static const auto* const instance =
        new std::shared_ptr<DeferredThumbnails>(std::make_shared<DeferredThumbnails>());
    return *instance;
}

void DeferredThumbnails::make(const ProjectPtr& scratch, const QString& name) {
    if (!scratch || !platform::isPlainName(name)) return;
    const QString folder = platform::documentsDirectory();
    // Under the lock, as the end of a job of the same name takes its note away under it.
    std::lock_guard lock(mutex_);
    notePending(folder, name, true);
    dropLocked(name);
    enqueueLocked({scratch, name, folder});
}

void DeferredThumbnails::drop(const QString& name) {
    std::lock_guard lock(mutex_);
    dropLocked(name);
}

void DeferredThumbnails::dropLocked(const QString& name) {
    queue_.removeIf([&](const Job& job) { return job.name == name; });
    if (running_ && runningName_ == name) running_->cancel();
}

void DeferredThumbnails::enqueueLocked(Job job) {
    if (stopping_) return;
    queue_.append(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

bool DeferredThumbnails::finish(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    const auto idle = [this] { return queue_.isEmpty() && !running_; };
    if (ended_.wait_for(lock, bound, idle)) {
        stopping_ = true;
        wake_.notify_all();
        return true;
    }
    queue_.clear();
    stopping_ = true;
    if (running_) running_->cancel();
    wake_.notify_all();
    ended_.wait_for(lock, kCancelledMovieWait, idle);
    return false;
}

void DeferredThumbnails::remakePending(const QList<ProjectPtr>& projects) {
    const QString folder = platform::documentsDirectory();
    QStringList names;
    {
        std::lock_guard fileLock(pendingFileMutex());
        names = readPending(folder);
    }
    QList<Job> jobs;
    for (const ProjectPtr& project : projects) {
        Dictionary form;
        QString name;
        {
            std::lock_guard projectLock(project->mutex());
            name = project->thumbImage;
            if (!names.contains(name)) continue;
            form = project->toDictionary();
        }
        names.removeAll(name);
        if (const ProjectPtr scratch = thumbnailScratch(form))
            jobs.append({scratch, name, folder});
        else
            names.append(name);
    }
    // What is left names no thumbnail that can be made.
    for (const QString& name : names) notePending(folder, name, false);
    std::lock_guard lock(mutex_);
    for (Job& job : jobs) enqueueLocked(std::move(job));
}

QStringList DeferredThumbnails::pending() {
    std::lock_guard lock(pendingFileMutex());
    return readPending(platform::documentsDirectory());
}

void DeferredThumbnails::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.isEmpty(); });
        if (stopping_) return;
        const Job job = queue_.takeFirst();
        const auto session = std::make_shared<ExportSessionJob>();
        running_ = session;
        runningName_ = job.name;
        lock.unlock();
        ExportResult result;
        // Memory the movie cannot have fails this thumbnail, not the process.
        try {
            result = makeMovie_({job.scratch, kThumbnailSide,
                                 QDir(job.folder).filePath(QStringLiteral("thumb.mov")),
                                 kThumbnailSide},
                                *session);
        } catch (const std::exception&) {
            result = {};
        }
        lock.lock();
        ran(job, result, *session);
        running_.reset();
        runningName_.clear();
        ended_.notify_all();
    }
}

void DeferredThumbnails::ran(const Job& job, const ExportResult& result,
                             const ExportSessionJob& session) {
    // Given up (the end) or superseded (a newer save of the same name): its name stays pending
    // unless what superseded it ends.
    if (session.cancelled()) return;
    // Under the lock, so that a drop either comes first or finds the picture in place already.
    if (result.ok && !result.thumbnail.isNull()) {
        QSaveFile file(QDir(job.folder).filePath(job.name));
        if (file.open(QIODevice::WriteOnly) && result.thumbnail.save(&file, "PNG")) file.commit();
    }
    // A movie that cannot be made now would fail again at the next start: the stored picture
    // stays, and the name is pending no more.
    notePending(job.folder, job.name, false);
}

}  // namespace lumvik
