#include "lumvik/editor/CompositionServices.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <future>
#include <mutex>

#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"
#include "platform/foundation/PooledJob.h"
#include "platform/media/Asset.h"
#include "platform/media/JobFailure.h"

namespace lumvik {

using platform::media::AssetExportSession;
using platform::media::AssetExportSessionPtr;

PreviewItem CompositionPreviewBuilder::build(const ProjectPtr& project, double longSide,
                                             const BuildSteps& steps) {
    CustomCompositionBuilder builder;
    builder.setLockedSteps(steps.before, steps.after);
    if (!builder.buildComposition(project, false, longSide))
        qInfo("%s", qPrintable(builder.error()));
    return {builder.composition, builder.videoComposition, builder.audioMix};
}

namespace {

// Two threads: the build of an editor just closed may still run beside the next one's. Made on
// first use and kept for the life of the process. A build draws texts and uses the GPU device, so
// the builds under way are waited for (and those not yet begun dropped) as the application object
// starts to go, before Qt takes down its fonts and its display; a pool owned by the application
// would be waited for only after that.
QThreadPool& previewBuildPool() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("lumvik preview builds"));
        made->setMaxThreadCount(2);
        qAddPostRoutine([] {
            previewBuildPool().clear();
            previewBuildPool().waitForDone();
        });
        return made;
    }();
    return *pool;
}

}  // namespace

void PooledBuildRunner::run(std::function<PreviewItem()> build,
                            std::function<void(const PreviewItem&)> finished) {
    QThreadPool& pool = previewBuildPool();
    // The pool lives on the GUI thread for good: what it is given to run there runs there.
    QObject* context = &pool;
    platform::foundation::startPooled(pool, [context, build = std::move(build),
                                             finished = std::move(finished)] {
        PreviewItem item;
        // Memory a build cannot have leaves the preview empty, not the process ended.
        try {
            item = build();
        } catch (const std::exception& error) {
            qInfo("%s", qPrintable(platform::media::jobFailureReason(error)));
        }
        QMetaObject::invokeMethod(
            context, [finished, item] { finished(item); }, Qt::QueuedConnection);
    });
}

namespace {

// Held by an export with a thumbnail from its start to its grab.
std::mutex& thumbnailMovieMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

float ExportSessionJob::progress() const {
    std::lock_guard lock(mutex_);
    return session_ ? session_->progress() : 0.0f;
}

void ExportSessionJob::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (session_) session_->cancelExport();
}

bool ExportSessionJob::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool ExportSessionJob::setSession(AssetExportSessionPtr session) {
    std::lock_guard lock(mutex_);
    session_ = std::move(session);
    if (cancelled_) session_->cancelExport();
    return !cancelled_;
}

ExportResult exportOnThisThread(const ExportRequest& request, ExportSessionJob& job) {
    std::unique_lock<std::mutex> grabbing;
    if (request.thumbSide > 0) grabbing = std::unique_lock(thumbnailMovieMutex());
    ExportResult result;
    if (job.cancelled()) return result;
    CustomCompositionBuilder builder;
    builder.setOpensFirstMoviesAhead(true);
    if (!builder.buildComposition(request.project, false, request.longSide)) {
        result.error =
            QCoreApplication::translate("EditController", "the project cannot be built: %1")
                .arg(isolated(builder.error()));
        return result;
    }
    // The preview draws what it can around such files; a movie must not leave them out.
    if (!builder.unusableText().isEmpty()) {
        result.error = builder.unusableText();
        return result;
    }
    AssetExportSessionPtr session = builder.makeExportSession();
    if (!session) {
        result.error =
            QCoreApplication::translate("EditController", "no export session can be made");
        return result;
    }
    // The session writes beside the old movie and replaces it only once the new one is whole.
    session->outputURL = request.outPath;
    session->replacesExistingFile = true;
    if (!job.setSession(session)) return result;
    std::promise<void> finished;
    session->exportAsynchronously([&finished] { finished.set_value(); });
    finished.get_future().wait();
    if (session->status() != AssetExportSession::Status::completed) {
        result.error = session->error();
        return result;
    }
    result.ok = true;
    if (request.thumbSide > 0)
        result.thumbnail = Global::videoThumbnail(platform::media::Asset::make(request.outPath),
                                                  request.thumbSide, request.thumbSide);
    return result;
}

std::shared_ptr<ExportJob> CompositionMovieExporter::start(
    const ExportRequest& request, std::function<void(const ExportResult&)> done) {
    auto job = std::make_shared<ExportSessionJob>();
    platform::foundation::startPooled([request, job, done = std::move(done)] {
        // Memory the build or the export cannot have fails this export, not the process.
        ExportResult result;
        try {
            result = exportOnThisThread(request, *job);
        } catch (const std::exception& error) {
            result = {};
            result.error = platform::media::jobFailureReason(error);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done, result] { done(result); }, Qt::QueuedConnection);
    });
    return job;
}

}  // namespace lumvik
