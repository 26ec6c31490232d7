// Opens a shipped template in the editor with its canvas, in a window of its own:
//
//     canvas_harness [CATEGORY [INDEX]] [--tour SHOTS_DIR] [--list]
//
// --list prints each template's ratio and layers. With --tour it selects a photo overlay, turns
// a sticker with Shift+wheel, drags it towards the centre (guides showing), and types into a text
// in place, taking a screenshot of the window at each step into SHOTS_DIR.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QMainWindow>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>
#include <cstdio>
#include <functional>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/canvas/widgets/EditView.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

// Drives an open editor through real mouse, key and wheel events, photo first, then sticker, then
// text. Each step seeks to the layer, clicks where the model says it is, prints what got selected
// and saves a screenshot. It keeps references only, so the window and the editor must outlive it.
class Tour {
  public:
    Tour(QMainWindow& window, EditorWidget& editor, QString shots)
        : window_(window), editor_(editor), shots_(std::move(shots)) {
        // The EditView has to be among the editor's children by now, since the steps use it
        // unchecked.
        view_ = editor.findChild<EditView*>();
    }

    int run() {
        QDir().mkpath(shots_);
        // The player may not exist yet on the first polls, hence the null test before its frame is
        // asked for. Without a frame in time the tour fails with 1; later steps only print their
        // outcome and leave the status at 0.
        if (!waitUntil([&] {
                auto* player = editor_.videoView()->player();
                return player && player->currentFrame();
            }))
            return 1;
        QTest::qWait(800);
        shot("01-opened");
        const ProjectPtr project = editor_.controller().project();
        MediaInfoPtr photo, sticker;
        // Takes the first layer of each kind. A template without one skips that step, and its
        // screenshot numbers are then absent.
        for (const MediaInfoPtr& layer : project->overlayArray) {
            if (!sticker && layer->mediaType == MediaType::sticker) sticker = layer;
            if (!photo &&
                (layer->mediaType == MediaType::overlay || layer->mediaType == MediaType::mask))
                photo = layer;
        }
        if (photo) {
            showLayer(*photo);
            click(centreOf(*photo));
            std::printf("photo overlay: selected %s\n",
                        model().selected() == photo ? "yes" : "another layer");
            shot("02-photo-overlay-selected");
        }
        if (sticker) {
            showLayer(*sticker);
            click(centreOf(*sticker));
            std::printf("sticker: selected %s\n",
                        model().selected() == sticker ? "yes" : "another layer");
            wheel(centreOf(*sticker), 5, Qt::ShiftModifier);
            // The notches carry no scroll phase, so nothing marks the last one; the shot waits
            // until the view's own pause has passed.
            QTest::qWait(EditView::wheelPauseMs + 300);
            shot("03-sticker-rotated");
            // Towards the centre, held there: the centre guides show.
            QWidget* target = view_->viewport();
            // Read again after the turn, from the layer's current position.
            const QPoint from = centreOf(*sticker), to = canvasPoint(0, 0);
            QTest::mousePress(target, Qt::LeftButton, {}, from);
            // Multiplying before dividing makes the last step land exactly on the target: over 100
            // pixels the steps are 13, 25, 38 and so on to 100.
            for (int i = 1; i <= 8; ++i) QTest::mouseMove(target, from + (to - from) * i / 8, 20);
            QTest::qWait(400);
            // Must come before the release, because ending the move hides the guides.
            shot("04-guides-while-moving");
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
            QTest::qWait(400);
        }
        if (!project->textArray.isEmpty()) {
            const TextInfoPtr text = project->textArray.last();
            showLayer(*text);
            click(centreOf(*text));
            // The first click selects the text and the second, on the selected text, starts the
            // editing.
            click(centreOf(*text));
            std::printf("text: selected %s, editing %d\n",
                        model().selected() == text ? "yes" : "another layer",
                        int(model().textEditing()));
            // The words are to follow the existing text, wherever the click left the cursor.
            QTextCursor cursor = view_->textView()->textCursor();
            cursor.movePosition(QTextCursor::End);
            view_->textView()->setTextCursor(cursor);
            QTest::keyClicks(view_, " new words");
            QTest::qWait(500);
            shot("05-text-typing");
            // The canvas takes at most 90% of the width, so this point lies beside it, where a tap
            // deselects and so ends the editing.
            click(QPoint(3, 3));
            QTest::qWait(1500);
            shot("06-text-done");
        }
        return 0;
    }

  private:
    CanvasModel& model() { return *view_->model(); }
    // Turns layer coordinates, -1 to 1 with y upwards, into viewport pixels. On a canvas at (20,
    // 120, 360, 360), (0.5, 0.5) gives 20 + 360 * 1.5 / 2 = 290 and 120 + 360 * 0.5 / 2 = 210.
    QPoint canvasPoint(double x, double y) {
        const QRectF canvas = model().videoRect();
        return QPointF(canvas.x() + canvas.width() * (x + 1) / 2,
                       canvas.y() + canvas.height() * (1 - y) / 2)
            .toPoint();
    }
    // Shows the middle of a layer's time, where it is on screen.
    void showLayer(const BaseInfo& layer) {
        // A layer from 10 lasting 4 is shown at 12, well away from both its ends.
        editor_.controller().seekPreview(layer.atTime + layer.duration / 2);
        QTest::qWait(1200);
    }
    QPoint centreOf(const BaseInfo& layer) {
        return canvasPoint(layer.transInfo->posX, layer.transInfo->posY);
    }
    // Polls with qWait, which keeps the event loop running so that the player can get on. The
    // condition is tested before the clock, so a success during the last wait still counts.
    bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 30000) return false;
            QTest::qWait(50);
        }
        return true;
    }
    void click(QPoint at) {
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(700);
    }
    void wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < notches; ++i) {
            // An angle delta of 120 is one notch of a common mouse wheel. sendEvent delivers at
            // once and takes no ownership, so the event can live on the stack.
            QWheelEvent event(at, view_->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view_->viewport(), &event);
            QTest::qWait(30);
        }
    }
    void shot(const QString& name) { window_.grab().save(QDir(shots_).filePath(name + ".png")); }

    QMainWindow& window_;
    EditorWidget& editor_;
    EditView* view_ = nullptr;
    QString shots_;
};

// The first two numbers of each line are the CATEGORY and INDEX to pass for opening that template.
// Every overlay that is no sticker, masks included, counts as a photo.
void list() {
    const auto& categories = SharedManager::shared().templates.categories;
    const auto& ratios = SharedManager::shared().ratio.ratioArray;
    for (int c = 0; c < categories.size(); ++c) {
        const QList<ProjectPtr> projects = categories.at(c).makeProjects();
        for (int i = 0; i < projects.size(); ++i) {
            const Project& p = *projects.at(i);
            int photos = 0, stickers = 0;
            for (const MediaInfoPtr& layer : p.overlayArray)
                (layer->mediaType == MediaType::sticker ? stickers : photos) += 1;
            const auto ratio = ratios.value(p.clampedRatioIndex(ratios.size()));
            std::printf("%d %d: ratio %s, %d overlays, %d stickers, %d texts\n", c, i,
                        qPrintable(ratio.title), photos, stickers, int(p.textArray.size()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the first use of SharedManager; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.contains("--list")) {
        list();
        return 0;
    }
    QString shots;
    if (const qsizetype at = arguments.indexOf("--tour"); at >= 0 && at + 1 < arguments.size()) {
        shots = arguments.at(at + 1);
        // Removing the option with its directory leaves only the positions: "--tour out 2 1"
        // becomes 2 and 1, wherever the option stood.
        arguments.remove(at, 2);
    }
    const auto& categories = SharedManager::shared().templates.categories;
    const int category = arguments.value(0, "0").toInt();
    const int index = arguments.value(1, "0").toInt();
    // The category is checked first, since the index test already reads categories.at(category).
    // Missing or non-numeric arguments count as 0.
    if (category < 0 || category >= categories.size() || index < 0 ||
        index >= categories.at(category).dictArray.size()) {
        std::fprintf(stderr, "usage: canvas_harness [CATEGORY [INDEX]] [--tour SHOTS_DIR]\n");
        return 2;
    }
    ProjectPtr project = categories.at(category).makeProjects().at(index);
    project->createTime = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumvik — canvas"));
    EditorWidgetServices services;
    services.installers = {installCanvas};
    auto* editor = new EditorWidget(project, true, services);
    window.setCentralWidget(editor);
    window.resize(1100, 820);
    window.show();
    int status = 0;
    // The tour runs the event loop itself through its waits, so app.exec() is for use by hand
    // only.
    if (!shots.isEmpty())
        status = Tour(window, *editor, shots).run();
    else
        status = app.exec();
    // The window owned the editor; taking it back allows deleting it while the application still
    // lives. The empty task then waits for the render queue, and has to come after the delete to
    // follow work queued by the editor's destruction.
    delete window.takeCentralWidget();
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return status;
}
