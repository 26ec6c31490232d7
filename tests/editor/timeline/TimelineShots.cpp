// Opens a shipped template in the program's editor and takes screenshots of the timeline as a
// user tries it: at rest, scrolled, an item chosen with its thumbs, an end thumb mid-drag and after
// it, the rows panned and the strip following playback.
//
//     timeline_shots OUT_DIR [CATEGORY INDEX]
//
// Without CATEGORY and INDEX it takes the first template with the most layers. Each step writes
// OUT_DIR/NN-name.png (the whole editor) and OUT_DIR/NN-name-timeline.png (the strip alone).

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScroller>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <functional>

#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(50);
    }
    return true;
}

int layerCount(const Project& project) {
    return int(project.bgArray.size() + project.overlayArray.size() + project.textArray.size() +
               project.musicArray.size());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: timeline_shots OUT_DIR [CATEGORY INDEX]\n");
        return 2;
    }
    const QString out = args[0];
    QDir().mkpath(out);
    QTemporaryDir documents;
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());

    const auto& categories = SharedManager::shared().templates.categories;
    ProjectPtr project;
    if (args.size() >= 3) {
        project = categories.value(args[1].toInt()).makeProjects().value(args[2].toInt());
    } else {
        for (const auto& category : categories)
            for (const ProjectPtr& candidate : category.makeProjects())
                if (!project || layerCount(*candidate) > layerCount(*project)) project = candidate;
    }
    if (!project) {
        std::fprintf(stderr, "no such template\n");
        return 1;
    }
    std::printf("layers: %d\n", layerCount(*project));

    auto* editor = qobject_cast<EditorWidget*>(makeEditor(project, true));
    editor->resize(1100, 860);
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor)) std::fprintf(stderr, "the window is not shown\n");
    auto* timeline = editor->findChild<RZTimelineWidget*>();
    if (!timeline) {
        std::fprintf(stderr, "the editor has no timeline\n");
        return 1;
    }
    RZTimelineView& model = timeline->timeline();
    waitUntil(
        [&] {
            return editor->videoView()->player() && editor->videoView()->player()->currentFrame();
        },
        30000);
    int step = 0;
    auto shot = [&](const char* name) {
        waitUntil([&] { return timeline->tiles().pending() == 0; }, 5000);
        QTest::qWait(400);  // past the fade
        const QString base =
            QStringLiteral("%1/%2-%3").arg(out).arg(++step, 2, 10, QChar('0')).arg(name);
        editor->grab().save(base + ".png");
        timeline->grab().save(base + "-timeline.png");
        std::printf("shot: %s.png (offset %.1f, time %.3f)\n", qPrintable(base),
                    model.contentOffsetX(), editor->controller().seekTime());
        std::fflush(stdout);
    };
    auto at = [&](QPointF content) {
        return (content - QPointF(model.contentOffsetX(), 0)).toPoint();
    };

    shot("at-rest");

    // A drag of the strip to the left: later in time.
    QPoint from(timeline->width() * 3 / 4, timeline->height() - 6);
    QTest::mousePress(timeline, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 20; ++i) QTest::mouseMove(timeline, from - QPoint(15 * i, 0), 16);
    QTest::mouseRelease(timeline, Qt::LeftButton, {}, from - QPoint(300, 0), 16);
    waitUntil([&] { return timeline->scroller()->state() == QScroller::Inactive; }, 5000);
    shot("scrolled");

    // The rows panned up with Shift and the wheel.
    QWheelEvent wheel(QPointF(100, 100), timeline->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline, &wheel);
    shot("rows-panned");
    QWheelEvent back(QPointF(100, 100), timeline->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, 240), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline, &back);

    // Choose the first item (an overlay with its frame tiles when the template has one).
    const RZTimelineCell* chosen = nullptr;
    for (const auto& cell : model.overayChannel())
        if (!cell->subCellList.isEmpty()) {
            chosen = cell.get();
            break;
        }
    if (!chosen && !model.overayChannel().empty()) chosen = model.overayChannel().front().get();
    if (chosen) {
        const QRectF rect = model.contentRect(*chosen);
        model.setContentOffset(std::max(0.0, rect.left() - timeline->width() / 3.0));
        QTest::mouseClick(timeline, Qt::LeftButton, {}, at(rect.topLeft() + QPointF(10, 17)));
        shot("item-chosen");

        // The end thumb, mid-drag, then let go.
        const QPoint thumb = at(model.rightThumb().frame.center());
        QTest::mousePress(timeline, Qt::LeftButton, {}, thumb);
        for (int i = 1; i <= 8; ++i) QTest::mouseMove(timeline, thumb + QPoint(5 * i, 0), 16);
        const QString base =
            QStringLiteral("%1/%2-thumb-dragging").arg(out).arg(++step, 2, 10, QChar('0'));
        QTest::qWait(400);  // past the fade of the drag's start
        editor->grab().save(base + ".png");
        timeline->grab().save(base + "-timeline.png");
        std::printf("shot: %s.png\n", qPrintable(base));
        QTest::mouseRelease(timeline, Qt::LeftButton, {}, thumb + QPoint(40, 0), 16);
        shot("thumb-dragged");
    }

    // A held press on the last item, then a drag, moves it.
    {
        BaseInfoPtr layer;  // the last one in view
        for (const auto& cell : model.overayChannel())
            if (model.contentRect(*cell).bottom() <= timeline->height()) layer = cell->mediaInfo;
        if (!layer) return 1;
        const QPoint from = at(model.contentRect(*model.findCell(layer)).center());
        // The pointer of the display is put there too, so that no motion of it cuts the hold.
        QCursor::setPos(timeline->mapToGlobal(from));
        QTest::qWait(100);
        const double before = layer->atTime;
        QTest::mousePress(timeline, Qt::LeftButton, {}, from);
        QTest::qWait(RZTimelineWidget::longPressMs + 150);
        for (int i = 1; i <= 6; ++i) QTest::mouseMove(timeline, from + QPoint(10 * i, 0), 16);
        QTest::mouseRelease(timeline, Qt::LeftButton, {}, from + QPoint(60, 0), 16);
        std::printf("moved: %.3f s to %.3f s\n", before, layer->atTime);
        shot("item-moved");
    }

    // Playback moves the strip.
    QTest::mouseClick(editor->button("btnPlay"), Qt::LeftButton);
    QTest::qWait(1500);
    shot("playing");
    QTest::mouseClick(editor->button("btnPause"), Qt::LeftButton);

    editor->controller().discardAndLeave();
    delete editor;
    return 0;
}
