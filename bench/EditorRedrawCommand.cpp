/*
 * Times two kinds of change to a template's first text on one paused player. Both go through
 * showFrameAt, which seeks and returns once the frame of exactly that time is the player's. The
 * colour rounds keep the build and only seek again; the structure rounds then add a text, build
 * anew and replace the player's item. Each round seeks to a time other than the one before, as
 * otherwise an old frame could pass for the new one.
 */
#include "bench/EditorRedrawCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <vector>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/editor/CompositionServices.h"
#include "lumvik/playback/AutoReplayPlayer.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes a copy to sort, so the caller's order is kept. Of 5 values it gives the third, of 4 the
// upper of the two middle ones, of none 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A build carries the video composition and the audio mix beside the composition, so both have to
// be set on the item as well.
PlayerItemPtr playerItem(const PreviewItem& item) {
    PlayerItemPtr playerItem = PlayerItem::itemWithAsset(item.composition);
    playerItem->videoComposition = item.videoComposition;
    playerItem->audioMix = item.audioMix;
    return playerItem;
}

// Seeks exactly to seconds and runs the GUI thread's events until that frame is the player's.
bool showFrameAt(Player& player, double seconds) {
    // At a billion units a second a nudge of 0.0001 s is 100000 units, so neighbouring targets
    // stay distinct when compared below.
    const Time target = Time::withSeconds(seconds, 1000000000);
    bool shown = false;
    // Connected before the seek, so that a quick frame is not missed. A frame of another time,
    // such as one left from an earlier seek, does not count.
    const auto connection = QObject::connect(&player, &Player::frameChanged, [&] {
        shown = shown || player.currentFrameTime() == target;
    });
    player.seekToTime(target, Time::zero(), Time::zero());
    QElapsedTimer timer;
    timer.start();
    // Gives up after 30 s and returns false.
    while (!shown && timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (!shown) QThread::usleep(100);
    }
    // The handler refers to locals of this call while the player lives on, so it must be gone
    // before the return.
    QObject::disconnect(connection);
    return shown;
}

}  // namespace

int runEditorRedraw(const QStringList& given) {
    const QString usage = QStringLiteral("lumvik-bench editor-redraw CATEGORY INDEX [--repeat N]");
    QStringList arguments = given;
    int repeat = 5;
    // A missing value reads as an empty string and fails to convert, so it is refused like a
    // number out of range.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--repeat")); at >= 0) {
        bool ok = false;
        repeat = arguments.value(at + 1).toInt(&ok);
        if (!ok || repeat < 1 || repeat > 100) {
            printError(
                QStringLiteral("lumvik-bench editor-redraw: --repeat takes 1 to 100; usage: ") +
                usage);
            return kExitUsage;
        }
        arguments.remove(at, 2);
    }
    if (arguments.size() != 2) {
        printError(QStringLiteral("lumvik-bench editor-redraw: usage: ") + usage);
        return kExitUsage;
    }
    QString error;
    const ProjectPtr project = projectFromTemplate(arguments.at(0), arguments.at(1), &error);
    if (!project) {
        printError(QStringLiteral("lumvik-bench editor-redraw: ") + error);
        return kExitFailed;
    }
    // Both kinds of round work on the first text, so a template without one cannot be measured.
    if (project->textArray.isEmpty()) {
        printError(QStringLiteral("lumvik-bench editor-redraw: the template has no text layer"));
        return kExitFailed;
    }
    CompositionPreviewBuilder builder;
    PreviewItem item = builder.build(project, 2048);
    if (!item.composition || !item.videoComposition) {
        printError(QStringLiteral("lumvik-bench editor-redraw: the template cannot be built"));
        return kExitFailed;
    }
    double total = 0;
    for (const MediaInfoPtr& background : project->bgArray) total += background->duration;
    // One second in, or the middle of a shorter project: backgrounds of 10 s in total give 1.0, of
    // 1.2 s give 0.6.
    const double time = std::min(1.0, total / 2);
    AutoReplayPlayer player(playerItem(item));
    if (!showFrameAt(player, time)) {  // the frame on show before the change
        printError(QStringLiteral("lumvik-bench editor-redraw: no frame at %1 s").arg(time));
        return kExitFailed;
    }

    std::vector<double> appearance;
    const TextInfoPtr text = project->textArray.first();
    for (int i = 0; i < repeat; ++i) {
        // The colours alternate, so every round changes what the text looks like.
        const QString colour = i % 2 ? QStringLiteral("#ff3060") : QStringLiteral("#30a0ff");
        QElapsedTimer timer;
        timer.start();
        {
            // The block lets the mutex go before the seek: this thread then waits for a frame, and
            // holding on would block whatever else needs the project.
            std::lock_guard lock(project->mutex());
            // The colour is kept both on the text and in the filter of each of its contents, and
            // both are changed together.
            text->textColor = colour;
            for (const ContentInfoPtr& content : text->contents)
                content->filterInfo->setColorHex(QStringLiteral("textColor"), colour);
        }
        // From 1.0 the targets are 0.9999, 1.0001, 0.9999; the first already differs from the
        // frame on show.
        if (!showFrameAt(player, time + (i % 2 ? 0.0001 : -0.0001))) return kExitFailed;
        appearance.push_back(milliseconds(timer));
    }

    std::vector<double> structure, builds;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            std::lock_guard lock(project->mutex());
            // The copies stay in the project, so round i builds with i + 1 added texts and later
            // rounds have more to do.
            project->duplicateText(*text);
        }
        item = builder.build(project, 2048);
        // The timer runs on, so the build's time is also part of the structure time taken below.
        builds.push_back(milliseconds(timer));
        player.replaceCurrentItemWithPlayerItem(playerItem(item));
        // Targets move on by a millisecond a round (1.001, 1.002 from 1.0), so a frame of the
        // replaced item cannot match.
        if (!showFrameAt(player, time + 0.001 * (i + 1))) return kExitFailed;
        structure.push_back(milliseconds(timer));
    }
    const PixelBufferPtr frame = player.currentFrame();
    finishGpuWork();
    printFigure(QStringLiteral("frame"),
                QStringLiteral("%1x%2").arg(frame->width()).arg(frame->height()));
    printFigure(QStringLiteral("appearance-ms"), QString::number(median(appearance), 'f', 1));
    // At least one round of each kind has run by now, which the dereferenced maximum needs.
    printFigure(QStringLiteral("appearance-max-ms"),
                QString::number(*std::max_element(appearance.begin(), appearance.end()), 'f', 1));
    printFigure(QStringLiteral("structure-ms"), QString::number(median(structure), 'f', 1));
    printFigure(QStringLiteral("structure-max-ms"),
                QString::number(*std::max_element(structure.begin(), structure.end()), 'f', 1));
    printFigure(QStringLiteral("structure-build-ms"), QString::number(median(builds), 'f', 1));
    return kExitOk;
}

}  // namespace lumvik::bench
