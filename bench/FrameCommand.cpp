/*
 * Draws one frame of a project into a PNG file and can time the frames that follow it. Both
 * commands go through runOn(), which checks the arguments, fetches the project with the function
 * it was given, has the frame drawn and prints the figures. A null image means failure all the way
 * through, with the reason in the error string. The single frame comes from an image generator,
 * the timed ones from a frame pipeline over the same composition.
 */
#include "bench/FrameCommand.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/global/Global.h"
#include "platform/media/AssetImageGenerator.h"
#include "platform/media/VideoFramePipeline.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

using ProjectSource = ProjectPtr (*)(const QString&, const QString&, QString*);

// The list stays empty unless timing was asked for.
struct Drawn {
    QImage image;
    std::vector<double> milliseconds;  // of each frame drawn after it, in order
};

// The frame at seconds, or a null image with *error; then, when timed, the time of each of
// `kTimedFrames` frames in a row after it (or to the end), as the export draws them.
constexpr int kTimedFrames = 60;
// On failure the image is null and *error says why. A project with unusable parts fails here as
// well, before anything is drawn.
Drawn compositedFrame(const ProjectPtr& project, int longSide, double seconds, bool timed,
                      QString* error) {
    CustomCompositionBuilder builder;
    if (!builder.buildComposition(project, true, longSide)) {
        *error = QStringLiteral("the project cannot be built: ") + builder.error();
        return {};
    }
    // A frame of placeholders is not the project's frame.
    if (!builder.unusableText().isEmpty()) {
        *error = builder.unusableText();
        return {};
    }
    AssetImageGenerator generator(builder.composition, builder.videoComposition);
    // With no tolerance on either side, the generator must give the frame of the exact time asked
    // for, not one nearby.
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    // The frame of the output time at or before seconds, as the movie shows it.
    const Time frameDuration = builder.videoComposition->frameDuration;
    // Rounds down to a frame: with frames of 1/30 s, 0.05 s is 1.5 frames and gives frame 1. The
    // small addition helps times that lie on a frame's start, where the division may fall just
    // short: 2.9999999999 still gives 3.
    const auto index = int64_t(std::floor(seconds / frameDuration.seconds() + 1e-9));
    // Builds the time from whole numbers, so that no rounding gathers over many frames: with a
    // frame duration of 1/30, frame 45 is at exactly 45/30.
    auto at = [&](int64_t i) {
        return Time::make(i * frameDuration.value, frameDuration.timescale);
    };
    Drawn drawn;
    drawn.image = generator.imageAt(at(index), nullptr, error);
    if (drawn.image.isNull() || !timed) return drawn;
    // As the export pulls them: decoding runs ahead, each frame is composed and read back.
    VideoFramePipeline::Options options;
    // Starts one frame after the one already drawn.
    options.range = TimeRange::fromTo(at(index + 1), builder.composition->duration());
    VideoFramePipeline pipeline(builder.composition, builder.videoComposition, options);
    for (int i = 0; i < kTimedFrames; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<VideoFramePipeline::Output> output = pipeline.next();
        // The end of the composition: fewer than kTimedFrames times are then kept, which is no
        // error.
        if (!output) break;
        // A failure here drops the image already drawn too, so the command reports failure rather
        // than half a result.
        if (output->kind != VideoFramePipeline::Output::Kind::frame) {
            *error = output->error;
            return {};
        }
        drawn.milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return drawn;
}

int runOn(const QString& name, const QString& usage, const QStringList& given,
          ProjectSource projectFrom, bool timed) {
    QStringList arguments = given;
    QString error;
    const auto options = parseCompositionOptions(&arguments, 4, false, &error);
    bool ok = false;
    // The arguments are read by position only after the options have been parsed without error.
    const double seconds = options ? arguments.at(2).toDouble(&ok) : 0;
    if (!options || !ok || !std::isfinite(seconds) || seconds < 0) {
        // When the options themselves were wrong, the parser's own message is kept.
        if (options) error = QStringLiteral("SECONDS must be a time from 0 on");
        printError(QStringLiteral("lumvik-bench %1: %2; usage: %3").arg(name, error, usage));
        return kExitUsage;
    }

    QElapsedTimer timer;
    timer.start();
    Drawn drawn;
    if (const ProjectPtr project = projectFrom(arguments.at(0), arguments.at(1), &error))
        drawn = compositedFrame(project, options->longSide, seconds, timed, &error);
    // Covers fetching the project, building it and drawing, with the timed frames if there are
    // any, but not writing the PNG.
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    if (!drawn.image.isNull() && !Global::saveImage(drawn.image, arguments.at(3), "PNG")) {
        error = QStringLiteral("\"%1\" cannot be written").arg(arguments.at(3));
        // Clearing the image sends a failed write down the same path as a failed draw, so the
        // status is printed once.
        drawn.image = QImage();
    }
    if (drawn.image.isNull()) {
        printFigure(QStringLiteral("status"), QStringLiteral("failed: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("width"), QString::number(drawn.image.width()));
    printFigure(QStringLiteral("height"), QString::number(drawn.image.height()));
    printFigure(QStringLiteral("seconds"), QString::number(wall, 'f', 3));
    if (std::vector<double> times = drawn.milliseconds; !times.empty()) {
        // Sorted so that the median and the worst can be read by position: of 60 times the median
        // is the one at index 30, the upper of the two middle ones, and the worst is the last.
        std::sort(times.begin(), times.end());
        printFigure(QStringLiteral("frames-timed"), QString::number(times.size()));
        printFigure(QStringLiteral("frame-ms-median"),
                    QString::number(times[times.size() / 2], 'f', 1));
        printFigure(QStringLiteral("frame-ms-worst"), QString::number(times.back(), 'f', 1));
    }
    printFigure(QStringLiteral("status"), QStringLiteral("completed"));
    return kExitOk;
}

}  // namespace

int runFrame(const QStringList& arguments) {
    return runOn(QStringLiteral("frame"),
                 QStringLiteral("lumvik-bench frame LIST INDEX SECONDS OUT.png [--long-side N]"),
                 arguments, projectFromList, false);
}

// Unlike the list command, this one asks for timing, so it also prints the frame-ms figures when
// at least one further frame was drawn.
int runFrameTemplate(const QStringList& arguments) {
    return runOn(QStringLiteral("frame-template"),
                 QStringLiteral("lumvik-bench frame-template CATEGORY INDEX SECONDS OUT.png "
                                "[--long-side N]"),
                 arguments, projectFromTemplate, true);
}

}  // namespace lumvik::bench
