/*
 * Turns a movie's sound into an M4A file in stages: a pooled worker opens the movie, builds a
 * sound-only composition and starts an export session, whose completion reports the outcome.
 * Failures and success alike leave through finish, which moves to the GUI thread before calling
 * back. The session is passed along with the outcome, so its lifetime ends there.
 */
#include "lumvik/editor/imports/SoundExtractor.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "lumvik/model/MediaFunctions.h"
#include "platform/foundation/PooledJob.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/JobFailure.h"

namespace lumvik::SoundExtractor {

namespace {

using platform::media::AssetExportSession;

// Hands the outcome to the GUI thread; the session goes with it, so it is never destroyed on
// its own worker.
void finish(QPointer<QObject> guard, Done done, std::shared_ptr<AssetExportSession> session,
            bool ok, QString error) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, done = std::move(done), session = std::move(session), ok, error]() mutable {
            session.reset();
            // The guard is tested here, on the GUI thread, and not on the worker, so a context
            // destroyed on the GUI thread cannot vanish between the test and the call.
            if (guard && done) done(ok, error);
        },
        Qt::QueuedConnection);
}

// The extraction, on a worker of the pool.
void extractOnWorker(QPointer<QObject> guard, const QString& moviePath, const QString& outputPath,
                     Done done) {
    const auto asset = platform::media::Asset::make(moviePath);
    // An asset that failed to open reports its own reason first; otherwise it would be reported as
    // a movie without sound.
    if (!asset->error().isEmpty()) return finish(guard, done, nullptr, false, asset->error());
    if (!asset->hasAudio())
        return finish(guard, done, nullptr, false,
                      QCoreApplication::translate("Imports", "the movie has no sound"));
    QString why;
    const auto composition = audioOnlyComposition(*asset, &why);
    if (!composition) return finish(guard, done, nullptr, false, why);
    auto session = AssetExportSession::make(composition, platform::media::ExportPreset::appleM4A);
    if (!session)
        return finish(guard, done, nullptr, false,
                      QCoreApplication::translate("Imports", "no sound export"));
    session->outputURL = outputPath;
    session->outputFileType = platform::media::FileType::appleM4A;
    // The shared pointer is about to be moved away, so the calls below need this plain one.
    AssetExportSession* raw = session.get();
    // The session keeps itself alive through its completion, which hands it over.
    auto keep = std::make_shared<std::shared_ptr<AssetExportSession>>(std::move(session));
    raw->exportAsynchronously([guard, done, keep, raw] {
        bool ok = false;
        // ok is a local captured by reference and read on the next line, so this relies on the
        // callback running before notifyExportResult returns.
        notifyExportResult(*raw, [&ok](bool completed) { ok = completed; });
        // Moving the session out of the shared box breaks the ring of session, completion and box,
        // which would otherwise keep all three alive.
        finish(guard, done, std::move(*keep), ok, ok ? QString() : raw->error());
    });
}

}  // namespace

void extract(QObject* context, const QString& moviePath, const QString& outputPath, Done done) {
    QPointer<QObject> guard(context);
    platform::foundation::startPooled([guard, moviePath, outputPath, done] {
        // An exception thrown while opening or composing becomes an ordinary failure, so done
        // still hears of it.
        try {
            extractOnWorker(guard, moviePath, outputPath, done);
        } catch (const std::exception& error) {
            finish(guard, done, nullptr, false, platform::media::jobFailureReason(error));
        }
    });
}

bool hasSound(const QString& path) {
    const auto asset = platform::media::Asset::make(path);
    return asset->error().isEmpty() && asset->hasAudio();
}

}  // namespace lumvik::SoundExtractor
