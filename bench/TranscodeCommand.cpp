/*
 * Copies a movie's first video track and, when there is one, its first sound track into a fresh
 * composition, exports that as a QuickTime movie and times the whole run. transcode does the work
 * and hands back figures or a one-line error; runTranscode checks the command line, calls it and
 * turns the outcome into printed figures and an exit status. The export itself is asynchronous,
 * but transcode waits for its end, so both functions block until then.
 */
#include "bench/TranscodeCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <future>

#include "bench/Command.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/MovieWriterSettings.h"
#include "platform/media/PassthroughCompositor.h"
#include "platform/media/VideoFramePipeline.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// The upright size scaled so that its longer side is longSide, both sides even.
QSizeF scaledToLongSide(QSizeF size, int longSide) {
    // One scale serves both sides, which keeps the proportions: 1080x1920 at long side 1280 gives
    // 0.667 and so 720x1280.
    const double scale = longSide / std::max(size.width(), size.height());
    // Rounding comes before evenDimension because the cast to int alone would cut 719.99 to 719.
    return {double(evenDimension(int(std::lround(size.width() * scale)))),
            double(evenDimension(int(std::lround(size.height() * scale))))};
}

}  // namespace

// The failing paths write *error without a null check, so error must point to a string; on success
// it is left as it was.
std::optional<TranscodeFigures> transcode(const QString& inPath, const QString& outPath,
                                          int longSide, QString* error) {
    QElapsedTimer timer;
    timer.start();

    const AssetPtr asset = Asset::make(inPath);
    if (!asset->error().isEmpty()) {
        *error = asset->error();
        return std::nullopt;
    }
    const auto videos = asset->tracksWithMediaType(MediaType::video);
    if (videos.empty()) {
        *error = QStringLiteral("%1 has no video track").arg(QDir::toNativeSeparators(inPath));
        return std::nullopt;
    }
    auto composition = std::make_shared<MutableComposition>();
    // Further video or sound tracks of the input are left out, and a silent movie gives a
    // composition of one track.
    std::vector<AssetTrackPtr> sources{videos.front()};
    const auto sounds = asset->tracksWithMediaType(MediaType::audio);
    if (!sounds.empty()) sources.push_back(sounds.front());
    for (const AssetTrackPtr& source : sources) {
        CompositionTrackPtr track = composition->addMutableTrack(source->mediaType);
        QString reason;
        // The source's full time range is laid from time zero of its new track. A refusal ends the
        // run before any session exists.
        if (!track->insertTimeRange(source->timeRange, source, Time::zero(), &reason)) {
            *error =
                QStringLiteral("Cannot use %1: %2").arg(QDir::toNativeSeparators(inPath), reason);
            return std::nullopt;
        }
        // The render size below is the upright one, so the track's orientation has to come along
        // with its samples.
        track->setPreferredTransform(source->preferredTransform);
    }
    const QSizeF upright = videos.front()->displaySize();
    // longSide 0 takes the upright size as it is, without the rounding to even sides.
    auto video = makePassthroughVideoComposition(
        *composition, longSide > 0 ? scaledToLongSide(upright, longSide) : upright);

    // What an earlier run killed midway left beside the movie (as export does).
    MovieWriter::removeStaleTemporaries(QFileInfo(outPath).absolutePath());
    AssetExportSession session(composition, ExportPreset::highestQuality);
    session.outputURL = outPath;
    session.replacesExistingFile = true;  // only by a complete movie
    session.outputFileType = FileType::quickTimeMovie;
    session.videoComposition = video;
    std::promise<void> done;
    session.exportAsynchronously([&done] { done.set_value(); });
    // The callback holds done by reference, so this frame has to stay alive until the session
    // reports its end, whether good or bad.
    done.get_future().wait();
    if (session.status() != AssetExportSession::Status::completed) {
        *error = session.error();
        return std::nullopt;
    }

    TranscodeFigures figures;
    // The count comes from the output times over the composition's whole length, not from the
    // writer.
    figures.frames = int(VideoFramePipeline::outputTimes(*composition, *video,
                                                         {Time::zero(), composition->duration()})
                             .size());
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    // 300 frames in 2.5 seconds give 120; a time of zero gives 0 instead of a division by zero.
    figures.fps = figures.seconds > 0 ? figures.frames / figures.seconds : 0;
    return figures;
}

int runTranscode(const QStringList& arguments) {
    const QString usage = QStringLiteral("lumvik-bench transcode IN OUT.mov [--long-side N]");
    int longSide = 0;
    // The option is accepted only after both paths. Four arguments with anything else in third
    // place fall through to the usage error.
    if (arguments.size() == 4 && arguments.at(2) == QLatin1String("--long-side")) {
        bool ok = false;
        longSide = arguments.at(3).toInt(&ok);
        // toInt leaves 0 on text that is no number, and 0 means "keep the size" to transcode, so
        // ok has to be checked too.
        if (!ok || longSide < 2 || longSide > 16384) {
            printError(QStringLiteral("lumvik-bench transcode: --long-side takes a number from 2 "
                                      "to 16384; usage: ") +
                       usage);
            return kExitUsage;
        }
    } else if (arguments.size() != 2) {
        printError(QStringLiteral("usage: ") + usage);
        return kExitUsage;
    }
    QString error;
    const auto figures = transcode(arguments.at(0), arguments.at(1), longSide, &error);
    if (!figures) {
        printError(QStringLiteral("lumvik-bench transcode: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("frames"), QString::number(figures->frames));
    printFigure(QStringLiteral("seconds"), QString::number(figures->seconds, 'f', 3));
    printFigure(QStringLiteral("fps"), QString::number(figures->fps, 'f', 1));
    return kExitOk;
}

}  // namespace lumvik::bench
