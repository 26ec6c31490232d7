/*
 * Builds a project's composition, exports it as a QuickTime movie and blocks the calling thread
 * until the session ends. While the session works, the caller wakes every 100 ms to pass its
 * progress on. Failures leave through one helper that fills the caller's error text, so the only
 * results are completed and failed.
 */
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "lumvik/composition/CustomCompositionBuilder.h"

namespace lumvik {

namespace media = platform::media;

media::AssetExportSessionPtr CustomCompositionBuilder::makeExportSession() const {
    // After a failed build the objects of an earlier one are still here, but they are not what
    // the caller asked to export.
    if (!composition || !error_.isEmpty() || !unusableText().isEmpty()) return nullptr;
    auto session = media::AssetExportSession::make(
        std::shared_ptr<const media::MutableComposition>(composition),
        media::ExportPreset::highestQuality);
    if (!session) return nullptr;
    session->outputFileType = media::FileType::quickTimeMovie;
    session->videoComposition = videoComposition;
    session->audioMix = audioMix;
    return session;
}

media::AssetExportSession::Status exportProject(const ProjectPtr& project, double longSide,
                                                bool silent, const QString& outPath,
                                                const std::function<void(float)>& progress,
                                                QString* error) {
    using Status = media::AssetExportSession::Status;
    auto failed = [error](const QString& why) {
        if (error) *error = why;
        return Status::failed;
    };
    CustomCompositionBuilder builder;
    builder.setOpensFirstMoviesAhead(true);
    if (!builder.buildComposition(project, silent, longSide))
        return failed(QCoreApplication::translate("Composition", "the project cannot be built: %1")
                          .arg(builder.error()));
    // A build can succeed and still leave this text. Testing it here gives the caller that text
    // instead of the general message for a null session.
    if (!builder.unusableText().isEmpty()) return failed(builder.unusableText());
    const media::AssetExportSessionPtr session = builder.makeExportSession();
    if (!session)
        return failed(QCoreApplication::translate("Composition", "no export session can be made"));
    // The movie already there stays until the new one is complete, and stays if it never is.
    session->outputURL = outPath;
    session->replacesExistingFile = true;

    // The completion callback captures these locals by reference, so this function must not return
    // before done is set.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    session->exportAsynchronously([&] {
        std::lock_guard lock(mutex);
        done = true;
        // Notified with the lock still held: the waiter cannot wake, return and destroy the
        // condition variable during this call.
        finished.notify_all();
    });
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // Testing done also covers a completion that came before this wait began, and wake-ups
            // without a notification.
            if (finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; }))
                break;
        }
        // Called with the lock released, so a slow progress callback does not hold up the
        // completion callback.
        if (progress) progress(session->progress());
    }
    // The loop leaves without a last report, so the full value is sent here, and only for a
    // completed export.
    if (progress && session->status() == Status::completed) progress(1);
    if (session->status() != Status::completed) return failed(session->error());
    if (error) error->clear();
    return Status::completed;
}

}  // namespace lumvik
