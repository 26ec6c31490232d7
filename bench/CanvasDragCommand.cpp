/*
 * Drags one layer of a paused template and measures the redraws in two phases on the same player
 * and canvas. A pan on the model comes back through the delegate as a redraw request; the gate
 * turns it into a seek, and the player's frame signal tells the gate that this seek is done. The
 * paced phase sends events by the clock and counts frames, while the second sends 30 events one at
 * a time and times each. Frames arrive while events are being processed, so every wait here has to
 * keep the event loop turning.
 */
#include "bench/CanvasDragCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <vector>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/editor/canvas/CanvasModel.h"
#include "lumvik/editor/canvas/RedrawGate.h"
#include "lumvik/playback/AutoReplayPlayer.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// The editor's side of a drag: its time, and the redraw by a re-seek nudged back and forth, one
// in flight at a time as the editor's canvas keeps them.
class DragDelegate : public EditViewDelegate {
  public:
    // The gate's callback holds this object's address, so the delegate must stay where it was
    // made. The player is kept by reference and must outlive it.
    DragDelegate(Player& player, double time)
        : player_(player), time_(time), gate_([this] { seek(); }) {}

    double seekTime() const override { return time_; }
    // A request is not yet a seek: the gate decides when seek() runs, so events that come faster
    // than frames do not pile up seeks in the player.
    void refreshPreview() override { gate_.request(); }
    RedrawGate& gate() { return gate_; }

    // The drag runs on a paused player without panels, timeline or history, so the rest of the
    // interface does nothing.
    void pauseVideo() override {}
    bool isPlaying() const override { return false; }
    void showTool(ToolType) override {}
    void showTextPanel(double) override {}
    void closePanel() override {}
    void rebuildPlayer() override {}
    void commitHistory() override {}
    void deleteLayer(const BaseInfoPtr&) override {}
    void selectLayer(const BaseInfoPtr&) override {}
    void dropTimelineSelection() override {}
    void selectionChanged(const BaseInfoPtr&) override {}

  private:
    // The sign flips before each seek, so two seeks in a row never ask for the same time and each
    // one calls for a new frame. Around 1.5 s the targets are 1.4999, 1.5001, 1.4999 and so on.
    // The zero tolerances ask for exactly that time rather than a nearby frame.
    void seek() {
        offset_ = -offset_;
        player_.seekToTime(Time::withSeconds(time_ + offset_, 1000000000), Time::zero(),
                           Time::zero());
    }

    Player& player_;
    double time_;
    double offset_ = 0.0001;
    RedrawGate gate_;
};

// Keeps the event loop turning for about the given time; the short sleep between rounds leaves the
// processor to the threads that make the frames.
void runEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

}  // namespace

int runCanvasDrag(const QStringList& given) {
    const QString usage = QStringLiteral("lumvik-bench canvas-drag CATEGORY INDEX [--seconds S]");
    QStringList arguments = given;
    double seconds = 2;
    // The option may stand anywhere among the arguments. When its value is missing, value() gives
    // an empty string, which does not convert, so that too ends as a usage error.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--seconds")); at >= 0) {
        bool ok = false;
        seconds = arguments.value(at + 1).toDouble(&ok);
        if (!ok || seconds <= 0 || seconds > 60) {
            printError(
                QStringLiteral("lumvik-bench canvas-drag: --seconds takes 0 to 60; usage: ") +
                usage);
            return kExitUsage;
        }
        // The option and its value are taken out, so that only the category and the index are left
        // to count.
        arguments.remove(at, 2);
    }
    if (arguments.size() != 2) {
        printError(QStringLiteral("lumvik-bench canvas-drag: usage: ") + usage);
        return kExitUsage;
    }
    QString error;
    const ProjectPtr project = projectFromTemplate(arguments.at(0), arguments.at(1), &error);
    if (!project) {
        printError(QStringLiteral("lumvik-bench canvas-drag: ") + error);
        return kExitFailed;
    }
    // A sticker is preferred: the first overlay is taken, then each sticker met later replaces it,
    // so the last sticker wins. With a photo, sticker A and sticker B it is B; with no sticker it
    // stays the first overlay. A text is used only when there are no overlays.
    BaseInfoPtr layer;
    for (const MediaInfoPtr& media : project->overlayArray)
        if (!layer || media->mediaType == MediaType::sticker) layer = media;
    if (!layer && !project->textArray.isEmpty()) layer = project->textArray.first();
    if (!layer) {
        printError(QStringLiteral("lumvik-bench canvas-drag: the template has no layer to drag"));
        return kExitFailed;
    }
    const PlayerItemPtr playerItem = editorPreviewItem(project);
    if (!playerItem) {
        printError(QStringLiteral("lumvik-bench canvas-drag: the template cannot be built"));
        return kExitFailed;
    }
    AutoReplayPlayer player(playerItem);
    // Half a second into the layer, but not past its end, so that the dragged layer is on show. A
    // layer at 2 s lasting 0.3 s gives 2.3 instead of 2.5. The lower bound of 0.01 keeps the
    // nudged seek above zero.
    const double time = std::clamp(layer->atTime + 0.5, 0.01, layer->atTime + layer->duration);

    DragDelegate delegate(player, time);
    CanvasModel canvas(&delegate);
    canvas.setProject(project);
    canvas.setViewSize({1100, 560});
    canvas.select(layer);
    runEvents(1500);  // the first frame and the decoders' warm-up

    int shown = 0;
    QElapsedTimer sinceEvent;
    std::vector<double> redraws;
    // True only between an event of the second phase and its frame, so frames of the warm-up and
    // the paced phase leave no redraw times.
    bool waiting = false;
    // The gate must hear of every frame, or it would go on taking the last redraw as still in
    // flight.
    QObject::connect(&player, &Player::frameChanged, [&] {
        delegate.gate().frameShown();
        ++shown;
        if (waiting) {
            redraws.push_back(double(sinceEvent.nsecsElapsed()) / 1e6);
            waiting = false;
        }
    });

    // Paced as a pointer moves: one event every 1/60 s, back and forth across the canvas.
    using State = CanvasModel::GestureState;
    canvas.pan(State::began, {0, 0});
    const int events = int(seconds * 60);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < events; ++i) {
        // The direction turns every 30 events: 0 to 29 move by 6, 30 to 59 by -6.
        canvas.pan(State::changed, {(i / 30) % 2 ? -6.0 : 6.0, 2.0});
        // Deadlines count from the start of the phase (16, 33, 50 ms), so rounding does not add up
        // and an event that overruns its slot is caught up by the next ones.
        while (clock.elapsed() < (i + 1) * 1000 / 60) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
        }
    }
    // The rate is taken over the time that really passed, which can exceed the seconds asked for.
    // The frame count is read at once, before late frames of this phase can add to it.
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const int pacedFrames = shown;

    // Each event waits for its frame: the time of one redraw.
    runEvents(500);
    // The pause before this loop lets the last paced redraw finish, so its frame is not taken for
    // the answer to the first timed event.
    for (int i = 0; i < 30; ++i) {
        waiting = true;
        sinceEvent.start();
        canvas.pan(State::changed, {i % 2 ? -4.0 : 4.0, 0});
        QElapsedTimer limit;
        limit.start();
        // An event whose frame does not come within 5 s leaves no sample, and the next one is
        // sent.
        while (waiting && limit.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (waiting) QThread::usleep(100);
        }
    }
    canvas.pan(State::ended, {0, 0});
    const PixelBufferPtr frame = player.currentFrame();
    finishGpuWork();
    std::sort(redraws.begin(), redraws.end());
    printFigure(QStringLiteral("layer"), toString(layer->mediaType));
    if (frame)
        printFigure(QStringLiteral("frame"),
                    QStringLiteral("%1x%2").arg(frame->width()).arg(frame->height()));
    printFigure(QStringLiteral("drag-events"), QString::number(events));
    printFigure(QStringLiteral("drag-fps"), QString::number(pacedFrames / elapsed, 'f', 1));
    // The middle of the sorted times: of 30 samples the one at index 15, the upper of the two
    // middle ones. Without samples it is 0.
    printFigure(QStringLiteral("redraw-ms"),
                QString::number(redraws.empty() ? 0 : redraws[redraws.size() / 2], 'f', 1));
    return kExitOk;
}

}  // namespace lumvik::bench
