#pragma once
// The thumbnails of saved projects made after their editor has gone. A window's close writes the
// project list at once and leaves the thumbnail, a short movie and a frame of it, to one thread of
// this object, so that the window goes without waiting for the movie. Each name waiting for its
// picture is noted in the documents file "thumbs.pending" (one name a line) before the picture
// is asked for and until it is written: a thumbnail that the program's end gave up, or that a
// killed run left, is made again by the next start (remakePending), the grid showing the stored
// picture meanwhile.
//
// One per process (shared()); tests make their own with a movie maker of theirs.

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "lumvik/editor/CompositionServices.h"
#include "lumvik/editor/EditorPorts.h"
#include "lumvik/model/Project.h"

namespace lumvik {

// The long side of a project's thumbnail movie and the side of the square its frame fits.
inline constexpr double kThumbnailSide = 500;

// The project of form cut as its thumbnail shows it: its first background alone, two seconds
// long, every other layer kept; null when it has no background.
ProjectPtr thumbnailScratch(const Dictionary& form);

class DeferredThumbnails : public LaterThumbnails {
  public:
    // Makes the movie of a request on the calling thread; job cancels it from another thread.
    using MakeMovie = std::function<ExportResult(const ExportRequest&, ExportSessionJob& job)>;
    explicit DeferredThumbnails(MakeMovie makeMovie = exportOnThisThread);
    // Gives up what is left (as finish does) and waits for its thread.
    ~DeferredThumbnails() override;
    DeferredThumbnails(const DeferredThumbnails&) = delete;
    DeferredThumbnails& operator=(const DeferredThumbnails&) = delete;

    // The program's, made at first use and kept for the life of the process.
    static const std::shared_ptr<DeferredThumbnails>& shared();

    // GUI thread. make notes name as pending before it returns.
    void make(const ProjectPtr& scratch, const QString& name) override;
    void drop(const QString& name) override;

    // Waits for the thumbnails asked for, at most bound; then gives up the rest: the movie being
    // made is cancelled, which removes its temporary file, and waited for a second at most, and
    // their names stay pending. Nothing is made after. True when every one was made. Any
    // thread, also once the event loop has ended.
    bool finish(std::chrono::milliseconds bound);

    // Makes again, one after the other, the thumbnails of the projects whose thumbnail's name is
    // pending; a pending name that no project with a background has is pending no more. For the
    // start that holds the documents folder, once the list is read. GUI thread.
    void remakePending(const QList<ProjectPtr>& projects);

    // The names pending in the documents folder.
    static QStringList pending();

  private:
    struct Job {
        ProjectPtr scratch;
        QString name;
        QString folder;
    };
    // Drops the jobs of name waiting, and the running one's result.
    void dropLocked(const QString& name);
    void enqueueLocked(Job job);
    void run();
    void ran(const Job& job, const ExportResult& result, const ExportSessionJob& session);

    const MakeMovie makeMovie_;
    std::mutex mutex_;
    std::condition_variable wake_;   // a job queued, or the end
    std::condition_variable ended_;  // a job ended
    QList<Job> queue_;
    QString runningName_;
    std::shared_ptr<ExportSessionJob> running_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lumvik
