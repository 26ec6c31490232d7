/*
 * Measures live playback of one project: it builds the composition, plays it for a set time while
 * counting shown and dropped frames, then pauses and times a series of exact seeks. Both commands
 * share one path and differ only in the function that finds the project. Arguments are checked
 * first, then the project is fetched and measured, and a failure at either of those two stages
 * ends in one "status" figure carrying the error text. Waiting is done by turning the event loop,
 * since frames are noticed through the player's signals and callbacks.
 */
#include "bench/PreviewCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/playback/AutoReplayPlayer.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// Must stay even and at least 2, because the median averages the two middle waits.
constexpr int kReseeks = 20;

// Asks first and checks the time after, so a condition that already holds succeeds even with no
// time left. The short sleep keeps the wait from using a whole core.
bool runEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(200);
    }
    return true;
}

struct PreviewFigures {
    int shown = 0, dropped = 0;
    double fps = 0;
    double reseekMedian = 0, reseekWorst = 0;  // milliseconds
};

std::optional<PreviewFigures> measure(const ProjectPtr& project, int longSide, double seconds,
                                      QString* error) {
    CustomCompositionBuilder builder;
    if (!builder.buildComposition(project, false, longSide)) {
        *error = QStringLiteral("the project cannot be built: ") + builder.error();
        return std::nullopt;
    }
    // As the editor's preview: the composition and its video composition, no audio mix.
    const PlayerItemPtr item = PlayerItem::itemWithAsset(builder.composition);
    item->videoComposition = builder.videoComposition;
    AutoReplayPlayer player(item);
    bool ready = false;
    player.seekToTime(Time::zero(), [&](bool done) { ready = done; });
    // Waiting for the first frame keeps the player's start-up out of the playing figures. An error
    // ends the wait early, and the second test on ready turns that into a failure.
    if (!runEventsUntil([&] { return ready || !player.error().isEmpty(); }, 30000) || !ready) {
        *error = QStringLiteral("no first frame: ") + player.error();
        return std::nullopt;
    }

    PreviewFigures figures;
    // The counters run on from the player's creation, so only the difference across the playing
    // counts.
    const Player::Statistics before = player.statistics();
    QElapsedTimer playing;
    playing.start();
    player.play();
    // The condition never holds, so this simply turns the event loop for the whole playing time.
    runEventsUntil([] { return false; }, int(seconds * 1000));
    player.pause();
    // The measured time is used instead of the requested one, as the last turn of the loop can
    // overrun it.
    const double playedSeconds = double(playing.nsecsElapsed()) / 1e9;
    const Player::Statistics after = player.statistics();
    figures.shown = after.shown - before.shown;
    figures.dropped = after.dropped - before.dropped;
    figures.fps = figures.shown / playedSeconds;

    // Seeks spread over the project, each timed until its frame reaches the GUI thread.
    const double duration = item->duration().seconds();
    std::vector<double> waits;
    for (int i = 0; i < kReseeks; ++i) {
        // Targets lie inside the project, never on its start or end: over 10 s they run from 0.185
        // s to 9.685 s, 0.5 s apart.
        const Time target = Time::withSeconds(duration * (i + 0.37) / kReseeks, 1000000);
        bool shown = false;
        // Connected before the seek so that a frame delivered at once is not missed. Frames with
        // another time are ignored, and the zero tolerances below ask for exactly the target,
        // which the equality needs.
        const auto connection = QObject::connect(&player, &Player::frameChanged, [&] {
            shown = shown || player.currentFrameTime() == target;
        });
        QElapsedTimer timer;
        timer.start();
        player.seekToTime(target, Time::zero(), Time::zero());
        const bool arrived = runEventsUntil([&] { return shown; }, 10000);
        // Also done on failure, because the handler refers to this round's local variables.
        QObject::disconnect(connection);
        if (!arrived) {
            *error = QStringLiteral("no frame after a seek to %1 s").arg(target.seconds());
            return std::nullopt;
        }
        waits.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The median and the worst wait are read by position, so the order matters.
    std::sort(waits.begin(), waits.end());
    figures.reseekMedian = (waits[kReseeks / 2 - 1] + waits[kReseeks / 2]) / 2;
    figures.reseekWorst = waits.back();
    return figures;
}

int runOn(const QString& command, QStringList arguments,
          ProjectPtr (*source)(const QString&, const QString&, QString*)) {
    const QString usage =
        QStringLiteral("lumvik-bench %1 %2 INDEX [--long-side N] [--seconds S]")
            .arg(command, command == QLatin1String("preview") ? QStringLiteral("LIST")
                                                              : QStringLiteral("CATEGORY"));
    QString error;
    double seconds = 10;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--seconds")); at >= 0) {
        bool ok = false;
        seconds = at + 1 < arguments.size() ? arguments.at(at + 1).toDouble(&ok) : 0;
        // The finite test turns away "inf" and "nan", which parse as numbers. The upper limit
        // keeps the later conversion to whole milliseconds, at most 3,600,000, within an int.
        if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 3600) {
            printError(QStringLiteral("lumvik-bench %1: --seconds takes a time from 0 to 3600; "
                                      "usage: %2")
                           .arg(command, usage));
            return kExitUsage;
        }
        // Taken out before the composition options are parsed from the same list.
        arguments.remove(at, 2);
    }
    // Noted before parsing, which gets the list by pointer and may change it. Without the flag,
    // the parsed long side is replaced by 2048 below.
    const bool longSideGiven = arguments.contains(QStringLiteral("--long-side"));
    auto options = parseCompositionOptions(&arguments, 2, false, &error);
    if (!options) {
        printError(QStringLiteral("lumvik-bench %1: %2; usage: %3").arg(command, error, usage));
        return kExitUsage;
    }
    if (!longSideGiven) options->longSide = 2048;  // the editor's preview
    const ProjectPtr project = source(arguments.at(0), arguments.at(1), &error);
    const auto figures =
        project ? measure(project, options->longSide, seconds, &error) : std::nullopt;
    if (!figures) {
        printFigure(QStringLiteral("status"), QStringLiteral("failed: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("shown"), QString::number(figures->shown));
    printFigure(QStringLiteral("dropped"), QString::number(figures->dropped));
    printFigure(QStringLiteral("fps"), QString::number(figures->fps, 'f', 1));
    printFigure(QStringLiteral("reseek-median-ms"), QString::number(figures->reseekMedian, 'f', 1));
    printFigure(QStringLiteral("reseek-worst-ms"), QString::number(figures->reseekWorst, 'f', 1));
    printFigure(QStringLiteral("status"), QStringLiteral("completed"));
    return kExitOk;
}

}  // namespace

int runPreview(const QStringList& arguments) {
    return runOn(QStringLiteral("preview"), arguments, projectFromList);
}

int runPreviewTemplate(const QStringList& arguments) {
    return runOn(QStringLiteral("preview-template"), arguments, projectFromTemplate);
}

}  // namespace lumvik::bench
