/*
 * Takes a stored project through an editor session on the GUI thread: open, play, drag the text
 * size, Done, close. The Loop runs the events between the steps and keeps its longest turn, while
 * calls made straight into the controller are timed here and folded into the same maximum. After
 * each turn the painter paints a frame not yet painted, so painting counts as part of the load.
 * The screen owns the controller and the view, so everything that refers to them must be finished
 * before it is reset.
 */
#include "bench/EditorStallCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "bench/GuiLoop.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/global/Global.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "platform/gpu/Device.h"
#include "platform/media/Player.h"

namespace lumvik::bench {

namespace {

const QString kUsage = QStringLiteral("lumvik-bench editor-stall LIST INDEX [--text-copies N]");

// The first text copied, through its stored form as a copy and paste makes it, until there are
// count texts.
void copyFirstText(Project& project, int count) {
    // Without a text there is nothing to copy; run() reports that afterwards.
    if (project.textArray.isEmpty()) return;
    const Dictionary form = project.textArray.first()->toDictionary();
    // The count is the total wanted, not the number of copies: 2 texts and a count of 5 add three.
    // Each copy is made anew from the stored form, so the copies do not share one object.
    while (project.textArray.size() < count)
        project.textArray.append(TextInfo::initWithDictionary(form));
    // The texts were appended directly to the array, so the layer list has to be brought up to
    // date.
    project.rebuildLayerList();
}

// The preview painted as the window paints it, each new frame once: the offscreen platform
// paints nothing by itself, and that paint (a smooth scaled draw, which Qt splits on its global
// pool and waits for) is where the window waits behind other work on that pool.
class ViewPainter : public QObject {
  public:
    explicit ViewPainter(VideoPlayerView& view) : view_(view) { view.installEventFilter(this); }
    void paintNewFrame() {
        const platform::media::Player* player = view_.player();
        const void* frame = player ? player->currentFrame().get() : nullptr;
        // Frames are told apart by address. Nothing is painted before the first frame or when the
        // last painted one is still current.
        if (!frame || frame == painted_) return;
        // repaint() paints before it returns, so its cost falls into the current turn, and the
        // event filter notes the frame on the way.
        view_.repaint();
    }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Every paint of the view passes here, also one that Qt asks for itself; noting its frame
        // keeps paintNewFrame from painting it again.
        if (event->type() == QEvent::Paint) {
            ++paints;
            const platform::media::Player* player = view_.player();
            painted_ = player ? player->currentFrame().get() : nullptr;
        }
        // The event goes on to the view, which does the real painting.
        return false;
    }

  private:
    VideoPlayerView& view_;
    // Only compared, never followed: the painter does not keep the frame alive.
    const void* painted_ = nullptr;
};

// The time one step keeps the GUI thread, as the user sees it.
template <typename Step>
double timed(Step&& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    return clock.nsecsElapsed() / 1e6;
}

int run(QStringList arguments) {
    int copies = 0;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--text-copies")); at >= 0) {
        bool ok = false;
        copies = arguments.value(at + 1).toInt(&ok);
        // Wrong arguments only return the usage status; the caller prints the usage line.
        if (!ok || copies < 1 || copies > 32) return kExitUsage;
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    }
    if (arguments.size() != 2) return kExitUsage;
    QString error;
    const ProjectPtr project = projectFromList(arguments[0], arguments[1], &error);
    if (!project) {
        printError(QStringLiteral("lumvik-bench editor-stall: ") + error);
        return kExitFailed;
    }
    if (copies > 0) copyFirstText(*project, copies);
    if (project->textArray.isEmpty()) {
        printError(QStringLiteral("lumvik-bench editor-stall: the project has no text"));
        return kExitFailed;
    }
    project->resetHistory();
    qsizetype letters = 0;
    // Copies are included: 3 texts of 200 letters give 600.
    for (const TextInfoPtr& text : project->textArray) letters += text->text.size();

    Loop loop(120000);
    std::unique_ptr<EditorWidget> screen;
    QElapsedTimer sinceOpen;
    // Started before the screen is made, so the time to the first frame includes the opening.
    sinceOpen.start();
    const double openMs = timed([&] {
        screen = std::make_unique<EditorWidget>(project, false);
        screen->resize(1366, 740);
        screen->show();
    });
    EditController& editor = screen->controller();
    ViewPainter painter(*screen->videoView());
    loop.eachTurn = [&] { painter.paintNewFrame(); };
    // The view may have no player yet while the screen is still opening.
    auto frameShown = [&] {
        const platform::media::Player* player = screen->videoView()->player();
        return player && player->currentFrame() != nullptr;
    };
    // Each step's own stalls: the loop's longest turn within it.
    auto stallOf = [&](const std::function<void()>& step) {
        // The maximum so far is set aside so that the step starts from zero, then the larger of
        // the two is put back. With 40 ms before and 25 ms in the step, the step reports 25 and
        // the run keeps 40.
        const double before = loop.longestMs;
        loop.longestMs = 0;
        step();
        const double stall = loop.longestMs;
        loop.longestMs = std::max(before, stall);
        return stall;
    };
    // Stays -1 when the loop gives up before a frame is shown.
    double firstFrameMs = -1;
    const double openStallMs = stallOf([&] {
        if (loop.until(frameShown) >= 0) firstFrameMs = sinceOpen.nsecsElapsed() / 1e6;
    });
    const double playMs = stallOf([&] {
        // The controller is called between the loop's turns, so the time of the call itself has to
        // be added to the maximum by hand. The same holds for the direct calls in the later steps.
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.playVideo(); }));
        loop.idle(2000);
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.pauseVideo(); }));
    });
    const TextInfoPtr text = project->textArray.first();
    const double start = text->textLineHeight;
    const double dragMs = stallOf([&] {
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.selectLayer(text); }));
        // The slider moves a step every 30 ms for two seconds, then is let go.
        for (int i = 1; i <= 66; ++i) {
            // A swing around the starting size, not around the last value: from 40 it rises to
            // about 52 near step 16, falls to about 28 near step 47 and ends near 44.
            const double value = start * (1 + 0.3 * std::sin(i / 10.0));
            loop.longestMs =
                std::max(loop.longestMs, timed([&] { editor.textSizeChanged(value); }));
            loop.idle(30);
        }
        // Sent once, after the last value, as the end of the whole drag.
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.textEditEnded(); }));
    });
    QElapsedTimer settling;
    settling.start();
    // Counted from the release on; -1 when a build is still running as the loop gives up.
    const double settledMs = loop.until([&] { return !editor.building(); }) < 0
                                 ? -1
                                 : settling.nsecsElapsed() / 1e6;
    const double doneMs = stallOf([&] {
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.doneAction(); }));
        // A second of turns, so that work started by Done shows up as a stall of this step.
        loop.idle(1000);
        loop.longestMs = std::max(loop.longestMs, timed([&] { editor.pauseVideo(); }));
    });
    // The painter refers to the view, which goes with the screen, so no turn may call it from here
    // on.
    loop.eachTurn = nullptr;
    const int paints = painter.paints;
    // The screen is destroyed inside the timing, as closing is one of the steps.
    const double closeMs = timed([&] { screen.reset(); });
    finishGpuWork();

    const auto ms = [](double value) { return QString::number(value, 'f', 1); };
    printFigure(QStringLiteral("letters"), QString::number(letters));
    // Opening and closing were timed outside the loop's maximum, so they join it only here.
    printFigure(QStringLiteral("gui-stall-ms-max"),
                ms(std::max({loop.longestMs, openMs, closeMs})));
    printFigure(QStringLiteral("gui-stall-cpu-ms-max"), ms(loop.longestCpuMs));
    printFigure(QStringLiteral("open-ms"), ms(openMs));
    printFigure(QStringLiteral("first-frame-ms"), ms(firstFrameMs));
    printFigure(QStringLiteral("first-frame-stall-ms"), ms(openStallMs));
    printFigure(QStringLiteral("play-stall-ms"), ms(playMs));
    printFigure(QStringLiteral("drag-stall-ms"), ms(dragMs));
    printFigure(QStringLiteral("drag-settled-ms"), ms(settledMs));
    printFigure(QStringLiteral("done-stall-ms"), ms(doneMs));
    printFigure(QStringLiteral("close-ms"), ms(closeMs));
    printFigure(QStringLiteral("view-paints"), QString::number(paints));
    return kExitOk;
}

}  // namespace

int runEditorStallApplication(int argc, char** argv) {
    // Set before the application is made, because Qt picks its platform then. A platform already
    // named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Begun ahead of the application, so the device can start while Qt does; the result is held
    // until the command ends.
    auto gpuStarting = platform::gpu::Device::startInBackground();
    QApplication app(argc, argv);
    Global::prepareFileWriting();
    // The program and command names are dropped. Qt's own options are already gone from this list,
    // so they do not upset the argument count.
    const int status = run(app.arguments().mid(2));
    if (status == kExitUsage) printError(QStringLiteral("usage: ") + kUsage);
    return status;
}

}  // namespace lumvik::bench
