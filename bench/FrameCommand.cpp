#include "bench/FrameCommand.h"

#include <QElapsedTimer>
#include <cmath>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/global/Global.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// The frame at seconds, or a null image with *error.
QImage compositedFrame(const ProjectPtr& project, int longSide, double seconds, QString* error) {
    CustomCompositionBuilder builder;
    if (!builder.buildComposition(project, true, longSide)) {
        *error = QStringLiteral("the project cannot be built: ") + builder.error();
        return {};
    }
    // A frame of placeholders is not the project's frame.
    if (!builder.unusableFiles().isEmpty()) {
        *error = builder.unusableText();
        return {};
    }
    AssetImageGenerator generator(builder.composition, builder.videoComposition);
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    // The frame of the output time at or before seconds, as the movie shows it.
    const Time frameDuration = builder.videoComposition->frameDuration;
    const auto index = int64_t(std::floor(seconds / frameDuration.seconds() + 1e-9));
    return generator.imageAt(Time::make(index * frameDuration.value, frameDuration.timescale),
                             nullptr, error);
}

}  // namespace

int runFrame(const QStringList& given) {
    const QString usage =
        QStringLiteral("lumvik-bench frame LIST INDEX SECONDS OUT.png [--long-side N]");
    QStringList arguments = given;
    QString error;
    const auto options = parseCompositionOptions(&arguments, 4, false, &error);
    bool ok = false;
    const double seconds = options ? arguments.at(2).toDouble(&ok) : 0;
    if (!options || !ok || !std::isfinite(seconds) || seconds < 0) {
        if (options) error = QStringLiteral("SECONDS must be a time from 0 on");
        printError(QStringLiteral("lumvik-bench frame: %1; usage: %2").arg(error, usage));
        return kExitUsage;
    }

    QElapsedTimer timer;
    timer.start();
    QImage image;
    if (const ProjectPtr project = projectFromList(arguments.at(0), arguments.at(1), &error))
        image = compositedFrame(project, options->longSide, seconds, &error);
    if (!image.isNull() && !Global::saveImage(image, arguments.at(3), "PNG")) {
        error = QStringLiteral("\"%1\" cannot be written").arg(arguments.at(3));
        image = QImage();
    }
    if (image.isNull()) {
        printFigure(QStringLiteral("status"), QStringLiteral("failed: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("width"), QString::number(image.width()));
    printFigure(QStringLiteral("height"), QString::number(image.height()));
    printFigure(QStringLiteral("seconds"),
                QString::number(double(timer.nsecsElapsed()) / 1e9, 'f', 3));
    printFigure(QStringLiteral("status"), QStringLiteral("completed"));
    return kExitOk;
}

}  // namespace lumvik::bench
