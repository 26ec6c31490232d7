// The canvas in the editor screen offscreen, with real mouse, wheel and key events: a sticker
// dragged, scaled with Ctrl+wheel and turned with Shift+wheel, a text typed into in place; the
// project follows, each gesture is one undo step, and undo and redo go back and forth over them.
// The text in place looks as the render draws it, and a new text takes the keys at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>
#include <chrono>
#include <numbers>
#include <thread>

#include "Animations.h"
#include "QtTry.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/canvas/widgets/EditView.h"
#include "lumvik/editor/timeline/widgets/RZTimelinePart.h"
#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/panels/text/widgets/SubTool.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"
#include "lumvik/text/TextRasteriser.h"

using namespace lumvik;

namespace {

class CanvasScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        project = Project::init();
        auto background = MediaInfo::initWithDictionary({});
        background->mediaType = MediaType::bg;
        background->duration = 3;
        project->bgArray.append(background);
        const auto& stickers = SharedManager::shared().sticker.categoryArray;
        ASSERT_FALSE(stickers.isEmpty());
        sticker = MediaInfo::initWithDictionary(stickers.first().dictArray.first().toMap());
        sticker->mediaType = MediaType::sticker;
        sticker->transInfo->posX = -0.4;
        sticker->transInfo->posY = 0.3;
        sticker->transInfo->scale = 0.3;
        sticker->transInfo->aspectIn = 1;
        sticker->transInfo->rotateZ = 0;
        project->overlayArray.append(sticker);
        text = TextInfo::initWithDictionary({});
        text->text = "Hello";
        text->transInfo->posX = 0.3;
        text->transInfo->posY = -0.5;
        text->setLineHeight(0.15);
        project->textArray.append(text);
        project->layoutTimes();
        project->resetHistory();

        EditorWidgetServices services;
        services.store = std::make_shared<ProjectListStore>(list);
        services.installers = parts();
        services.installers.push_back([this](EditorWidget& editor) {
            timeline = installTimeline(editor);
            return timeline;
        });
        screen = std::make_unique<EditorWidget>(project, false, services);
        screen->resize(800, 700);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        view = screen->findChild<EditView*>();
        ASSERT_TRUE(view);
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->videoView()->player() && screen->videoView()->player()->currentFrame(), 20000);
    }
    void TearDown() override {
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    // The parts besides the timeline.
    virtual std::vector<EditorPartInstaller> parts() { return {installCanvas}; }
    CanvasModel& model() { return *view->model(); }
    // Overlay points of a canvas position.
    QPoint at(double x, double y) {
        const QRectF canvas = model().videoRect();
        return QPointF(canvas.x() + canvas.width() * (x + 1) / 2,
                       canvas.y() + canvas.height() * (1 - y) / 2)
            .toPoint();
    }
    void drag(QPoint from, QPoint to) {
        QWidget* target = view->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i) QTest::mouseMove(target, from + (to - from) * i / 5);
        QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    }
    void wheel(QPoint where, int notches, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(where, view->viewport()->mapToGlobal(where), {},
                              {0, notches > 0 ? 120 : -120}, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }
    bool undoEnabled() { return screen->controller().undoEnabled(); }
    // Waits until the preview's height stands still (a panel's slide, a window's resize): the
    // slide's end first, as a loaded machine can hold a slide still for a moment.
    void settlePreview() {
        ASSERT_TRUE(lumvik::test::waitUntilStill(*screen));
        for (int last = -1; last != screen->videoView()->height();) {
            last = screen->videoView()->height();
            QTest::qWait(250);
        }
    }

    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    MediaInfoPtr sticker;
    TextInfoPtr text;
    std::shared_ptr<RZTimelinePart> timeline;
    std::unique_ptr<EditorWidget> screen;
    EditView* view = nullptr;
};

TEST_F(CanvasScreen, DragScaleAndTurnAStickerEachOneUndoStep) {
    // The sticker as the project holds it: undo and redo replace the layers with new objects.
    auto current = [this] { return project->overlayArray.first(); };
    auto undo = [this] { screen->button("btnUndo")->click(); };
    auto redo = [this] { screen->button("btnRedo")->click(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(-0.4, 0.3));
    ASSERT_EQ(model().selected(), sticker);
    EXPECT_EQ(screen->controller().selectedLayer(), sticker);

    // A drag moves it by the same canvas distance, as one undo step: undo puts it back, redo
    // moves it again.
    drag(at(-0.4, 0.3), at(0.1, 0.1));
    EXPECT_NEAR(sticker->transInfo->posX, 0.1, 0.02);
    EXPECT_NEAR(sticker->transInfo->posY, 0.1, 0.02);
    ASSERT_TRUE(undoEnabled());
    const double movedX = sticker->transInfo->posX, movedY = sticker->transInfo->posY;
    undo();
    ASSERT_EQ(project->overlayArray.size(), 1) << "the sticker stays";
    EXPECT_FALSE(undoEnabled()) << "the drag was the only step: drawing the project is none";
    EXPECT_NEAR(current()->transInfo->posX, -0.4, 1e-6);
    EXPECT_NEAR(current()->transInfo->posY, 0.3, 1e-6);
    redo();
    EXPECT_NEAR(current()->transInfo->posX, movedX, 1e-6);
    EXPECT_NEAR(current()->transInfo->posY, movedY, 1e-6);
    EXPECT_FALSE(screen->controller().redoEnabled());

    // Ctrl+wheel scales it; the gesture ends after a pause and records its step.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.1, 0.1));
    ASSERT_EQ(model().selected(), current());
    const qsizetype steps = project->projectHistory.size();
    wheel(at(0.1, 0.1), 3, Qt::ControlModifier);
    EXPECT_NEAR(current()->transInfo->scale, 0.3 * std::pow(2.0, 0.3), 1e-6);
    EXPECT_FALSE(model().handleVisible(canvas::Handle::btnMove));
    QTRY_COMPARE_WITH_TIMEOUT(project->projectHistory.size(), steps + 1, 2000);
    EXPECT_TRUE(model().handleVisible(canvas::Handle::btnMove));

    // Shift+wheel turns it, 5 degrees a notch, snapping onto the quarter turn.
    wheel(at(0.1, 0.1), 17, Qt::ShiftModifier);
    EXPECT_NEAR(std::fmod(-current()->transInfo->rotateZ, 2 * std::numbers::pi),
                17 * std::numbers::pi / 36, 1e-6);
    wheel(at(0.1, 0.1), 1, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(-current()->transInfo->rotateZ, 5 * (std::numbers::pi / 2));
    QTRY_COMPARE_WITH_TIMEOUT(project->projectHistory.size(), steps + 2, 2000);

    // Undo takes back the turn only; redo gives the turn back.
    undo();
    EXPECT_NEAR(current()->transInfo->rotateZ, 0, 1e-6);
    EXPECT_NEAR(current()->transInfo->scale, 0.3 * std::pow(2.0, 0.3), 1e-6);
    EXPECT_NEAR(current()->transInfo->posX, movedX, 1e-6);
    EXPECT_EQ(model().selected(), nullptr);
    redo();
    EXPECT_NEAR(-current()->transInfo->rotateZ, 5 * (std::numbers::pi / 2), 1e-6);
}

TEST_F(CanvasScreen, TypeIntoATextInPlaceThenUndo) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    ASSERT_EQ(model().selected(), text);
    EXPECT_TRUE(text->hidden);
    EXPECT_TRUE(view->textView()->isVisible());
    EXPECT_EQ(view->textView()->toPlainText(), "Hello");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    ASSERT_TRUE(model().textEditing());
    EXPECT_TRUE(view->textView()->hasFocus());

    QTextCursor cursor = view->textView()->textCursor();
    cursor.movePosition(QTextCursor::End);
    view->textView()->setTextCursor(cursor);
    QTest::keyClicks(view, " you");
    EXPECT_EQ(text->text, "Hello you");
    EXPECT_FALSE(undoEnabled());

    // A click beside the canvas ends the editing: the words go into the render and one step.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(model().selected(), nullptr);
    EXPECT_FALSE(text->hidden);
    EXPECT_FALSE(view->textView()->isVisible());
    EXPECT_TRUE(undoEnabled());

    screen->button("btnUndo")->click();
    EXPECT_EQ(project->textArray.first()->text, "Hello");
}

// Keys, pastes and clicks that waited in the queue while the GUI thread was held, for a text in
// place whose layer went meanwhile (a deletion, an undo that replaced the layers) or whose
// document the paste's own answer rewrote (a paste past the longest text): nothing is written
// into a layer the project no longer holds, and the text in place stays whole.
TEST_F(CanvasScreen, InputQueuedForATextInPlaceWhoseLayerOrDocumentWentIsSafe) {
    const auto startTyping = [&] {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
        ASSERT_TRUE(model().textEditing());
        ASSERT_TRUE(view->textView()->hasFocus());
    };
    const auto post = [&](int key, Qt::KeyboardModifiers modifiers = {}, const QString& letters = {}) {
        QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, modifiers, letters));
        QCoreApplication::postEvent(view,
                                    new QKeyEvent(QEvent::KeyRelease, key, modifiers, letters));
    };
    // What the monkey's runs sent: pastes among typing, select-all, copy, Delete and clicks.
    const auto queueInput = [&] {
        post(Qt::Key_V, Qt::ControlModifier);
        post(Qt::Key_X, {}, "x");
        post(Qt::Key_A, Qt::ControlModifier);
        post(Qt::Key_C, Qt::ControlModifier);
        post(Qt::Key_V, Qt::ControlModifier);
        post(Qt::Key_Delete);
        post(Qt::Key_V, Qt::ControlModifier);
        const QPoint on = view->mapFromScene(view->textView()->sceneBoundingRect().center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                view->viewport(),
                new QMouseEvent(type, on, view->viewport()->mapToGlobal(on), Qt::LeftButton,
                                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                {}));
        post(Qt::Key_V, Qt::ControlModifier);
    };
    const auto holdAndRun = [&] {
        // The GUI thread held (a panel opening on a loaded machine), then the queue runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QTest::qWait(300);
    };

    // Its layer gone: the undo of the text's addition replaced the layers under the view.
    startTyping();
    QGuiApplication::clipboard()->setText(QStringLiteral(" pasted"));
    const std::shared_ptr<TextInfo> gone = text;
    {
        std::lock_guard lock(project->mutex());
        project->textArray.clear();
        project->rebuildLayerList();
    }
    queueInput();
    holdAndRun();
    EXPECT_EQ(gone->text, "Hello") << "words went into a layer the project no longer holds";
    EXPECT_TRUE(project->textArray.isEmpty());

    // Its document rewritten by the paste's own answer: a paste past the longest text is cut.
    {
        std::lock_guard lock(project->mutex());
        project->textArray.append(gone);
        project->rebuildLayerList();
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    startTyping();
    QGuiApplication::clipboard()->setText(QString(TextInfo::maxTextLength + 50, QChar('w')));
    QTextCursor all = view->textView()->textCursor();
    all.select(QTextCursor::Document);
    view->textView()->setTextCursor(all);
    post(Qt::Key_V, Qt::ControlModifier);
    post(Qt::Key_V, Qt::ControlModifier);
    post(Qt::Key_Z, {}, "z");
    holdAndRun();
    QTRY_COMPARE(view->textView()->toPlainText().size(), TextInfo::maxTextLength);
    EXPECT_EQ(gone->text.size(), TextInfo::maxTextLength);
    EXPECT_EQ(gone->text, view->textView()->toPlainText());
    const QTextCursor caret = view->textView()->textCursor();
    EXPECT_LE(caret.position(), view->textView()->document()->characterCount());
    // The text in place still takes keys.
    all.select(QTextCursor::Document);
    view->textView()->setTextCursor(all);
    QTest::keyClicks(view, "Hi");
    EXPECT_EQ(gone->text, "Hi");
}

// With letters chosen in the text typed in place, a colour goes to the whole text: the chosen
// letters show it too, as the movie will, not only the others.
TEST_F(CanvasScreen, AColourChosenWithLettersSelectedShowsOnThemToo) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    ASSERT_TRUE(model().textEditing());
    TextEditItem* edit = view->textView();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);  // "ell"
    edit->setTextCursor(cursor);
    const QRectF letters = edit->mapToScene(edit->selectionArea()).boundingRect();
    ASSERT_FALSE(letters.isEmpty());

    screen->controller().textColorChosen(QStringLiteral("#00ff00"));
    auto greenIn = [&](const QRectF& area) {
        QImage seen(area.size().toSize(), QImage::Format_ARGB32);
        seen.fill(Qt::black);
        {
            QPainter painter(&seen);
            view->scene()->render(&painter, QRectF(QPointF(), area.size()), area);
        }
        int count = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x) {
                const QColor c = seen.pixelColor(x, y);
                if (c.green() > 180 && c.red() < 90 && c.blue() < 90) ++count;
            }
        return count;
    };
    // The letters before and after the selection take the colour...
    const QRectF all = edit->sceneBoundingRect();
    QTRY_VERIFY_WITH_TIMEOUT(greenIn(all) > 0, 5000);
    // ...and so do the selected ones, under the selection.
    EXPECT_GT(greenIn(letters), int(letters.width() * letters.height() / 50))
        << "the selected letters keep the highlight's colours";
    EXPECT_TRUE(edit->textCursor().hasSelection()) << "the selection stays";
}

// With the program's text panel: choosing one of its sub-tools takes the keyboard from the text
// typed in place, which stays shown; a click on the text gives it back.
class CanvasWithTextPanel : public CanvasScreen {
  protected:
    std::vector<EditorPartInstaller> parts() override {
        const TextPanelAndCanvas both = textPanelAndCanvas();
        // The tools' part lays the requested panel into the panel area.
        return {installTools(), both.textPanel, both.canvas};
    }
};

TEST_F(CanvasWithTextPanel, ASubToolOfTheTextPanelEndsTyping) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    ASSERT_TRUE(model().textEditing());
    ASSERT_TRUE(view->textView()->hasFocus());
    auto* panel = screen->findChild<TextEditView*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->toolView()->tapTitle("Color"));
    EXPECT_FALSE(view->textView()->hasFocus());
    model().layoutSelection(false);  // a later redraw of the canvas leaves it so
    EXPECT_FALSE(view->textView()->hasFocus());
    EXPECT_TRUE(model().textEditing());
    EXPECT_TRUE(view->textView()->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
    EXPECT_TRUE(view->textView()->hasFocus());
}

TEST_F(CanvasWithTextPanel, UndoingATurnOfATextClosesItsPanelWhole) {
    auto* closeButton = screen->findChild<QPushButton*>("btnClosePanel");
    ASSERT_TRUE(closeButton);
    auto panelArea = [this] { return screen->panelPlace()->height(); };
    // A step before, so that Undo can be pressed while the turn still goes on.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(-0.4, 0.3));
    drag(at(-0.4, 0.3), at(-0.2, 0.3));
    ASSERT_TRUE(undoEnabled());
    for (const bool waitForTheTurnsEnd : {true, false}) {
        SCOPED_TRACE(waitForTheTurnsEnd ? "after the turn ended" : "while it still turns");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0.3, -0.5));
        ASSERT_EQ(model().selected(), project->textArray.first());
        QTRY_VERIFY_WITH_TIMEOUT(panelArea() > 0, 3000);
        const qsizetype steps = project->projectHistory.size();
        wheel(at(0.3, -0.5), 3, Qt::ShiftModifier);
        if (waitForTheTurnsEnd)
            QTRY_COMPARE_WITH_TIMEOUT(project->projectHistory.size(), steps + 1, 2000);
        screen->button("btnUndo")->click();
        QTest::qWait(EditView::wheelPauseMs + 600);
        // The panel's closing slides; on a busy machine it may take a little longer.
        QTRY_COMPARE_WITH_TIMEOUT(panelArea(), 0, 5000);
        EXPECT_FALSE(closeButton->isVisible()) << "no lone Close";
        EXPECT_EQ(model().selected(), nullptr);
        EXPECT_NEAR(project->textArray.first()->transInfo->rotateZ, 0, 1e-9);
    }
}

// A 1024 x 700 editor with the text panel open leaves a short preview: on its 9:16 canvas a small
// text at the bottom keeps its letters clear of the handles, and the play button, over the
// canvas's bottom centre, moves off the text and its handles and stays on top, where a click
// plays.
TEST_F(CanvasWithTextPanel, OnAShortPreviewTheHandlesAndPlayKeepOffASmallText) {
    text->text = "make a wish";
    text->transInfo->posX = 0;
    text->transInfo->posY = -0.85;
    text->setLineHeight(0.06);
    screen->resize(1024, 700);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0, -0.85));
    ASSERT_EQ(model().selected(), text);
    QTRY_VERIFY_WITH_TIMEOUT(screen->panelPlace()->height() > 0, 3000);
    // The panel slides open and the preview shrinks with it, to a short one; until it stands still.
    QTRY_VERIFY_WITH_TIMEOUT(screen->videoView()->height() < 260, 10000);
    settlePreview();
    ASSERT_TRUE(model().textStyle());

    // The letters: the box without the fixed margin that a left-aligned text leaves at its right.
    const QSizeF box = model().frameSize() - QSizeF(canvas::btnSize, canvas::btnSize);
    const QRectF lines(model().frameCenter() - QPointF(box.width(), box.height()) / 2, box);
    const QRectF letters = lines.adjusted(0, 0, -textRasterMargin * model().textStyle()->factor, 0);
    ASSERT_GT(letters.width(), 10);
    for (double x = letters.left() + 0.5; x < letters.right(); x += 1)
        for (double y = letters.top() + 0.5; y < letters.bottom(); y += 1)
            ASSERT_EQ(model().handleAt({x, y}), canvas::Handle::none) << x << ", " << y;

    // The play button keeps off the text and the handles around it.
    QPushButton* play = screen->button("btnPlay");
    ASSERT_TRUE(play->isVisible());
    const QRectF playArea(view->mapFrom(screen->videoView(), play->pos()), play->size());
    const double reach = canvas::btnSize;  // a handle reaches no farther from the text
    EXPECT_FALSE(playArea.intersects(lines.adjusted(-reach, -reach, reach, reach)))
        << "play at " << playArea.x() << ", " << playArea.y();
    const QPoint centre = play->geometry().center();
    EXPECT_EQ(screen->videoView()->childAt(centre), play);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(screen->controller().pauseShown());
}

// A text enlarged past the canvas's sides at its bottom, on a short preview: after each resize
// of the window the play button stays by the canvas and the text, never at a far corner of the
// preview, and off the text's frame.
TEST_F(CanvasWithTextPanel, AfterAResizePlayStaysByAWideTextAtTheBottom) {
    text->text = "make a wish";
    text->transInfo->posX = 0;
    text->transInfo->posY = -0.74;
    text->setLineHeight(0.055);
    screen->resize(1024, 700);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(0, -0.74));
    ASSERT_EQ(model().selected(), text);
    settlePreview();
    // Enlarged twice, each a pinch of the wheel.
    for (int pinch = 0; pinch < 2; ++pinch) {
        wheel(at(0, -0.74), 10, Qt::ControlModifier);
        QTest::qWait(EditView::wheelPauseMs + 200);
    }
    QPushButton* play = screen->button("btnPlay");
    for (const QSize size :
         {QSize(1024, 700), QSize(1100, 740), QSize(1024, 700), QSize(1008, 640)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        screen->resize(size);
        settlePreview();
        ASSERT_EQ(model().selected(), text);
        const QRectF canvas = model().videoRect().translated(view->pos());
        const QRectF area = model().frameArea().translated(view->pos());
        ASSERT_GT(area.width(), canvas.width() + 2 * play->width()) << "wider than the canvas";
        ASSERT_TRUE(play->isVisible());
        const QRectF place(play->geometry());
        EXPECT_FALSE(place.intersects(area)) << "play at " << place.x() << ", " << place.y();
        EXPECT_GE(place.left(), area.left() - play->width() - 13)
            << "play at " << place.x() << ", text from " << area.left();
        EXPECT_LE(place.right(), area.right() + 13)
            << "play at " << place.x() << ", text to " << area.right();
    }
}

// A text that a layer above hides says so in a note beside it; at the bottom of the canvas, where
// the play button goes, the note keeps off the button, at every window size and in both
// directions, and stays whole in the preview.
TEST_F(CanvasWithTextPanel, TheNoteOfAHiddenTextKeepsOffPlay) {
    text->text = "make a wish";
    text->transInfo->posX = 0;
    text->transInfo->posY = -0.8;
    text->setLineHeight(0.08);
    auto above = TextInfo::initWithDictionary(text->toDictionary());
    above->text = "above";
    project->textArray.append(above);
    project->rebuildLayerList();
    const QSize sizes[] = {{1008, 640}, {1024, 700}, {1366, 768}, {1600, 1000}};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(direction == Qt::RightToLeft ? "right to left" : "left to right")
                             .toStdString());
            screen->setLayoutDirection(direction);
            screen->resize(size);
            screen->controller().selectLayer(text);
            // The panel slides open and the preview shrinks with it; until it stands still.
            settlePreview();
            ASSERT_EQ(model().selected(), text);
            ASSERT_TRUE(model().textCovered());
            QGraphicsRectItem* note = view->coveredNote();
            ASSERT_TRUE(note->isVisible());
            const QRectF noteArea = note->sceneBoundingRect().translated(view->pos());
            QPushButton* play = screen->button("btnPlay");
            ASSERT_TRUE(play->isVisible());
            EXPECT_FALSE(noteArea.intersects(play->geometry()))
                << "note at " << noteArea.x() << ", " << noteArea.y() << ", play at " << play->x()
                << ", " << play->y();
            EXPECT_TRUE(QRectF(screen->videoView()->rect()).contains(noteArea))
                << "note at " << noteArea.x() << ", " << noteArea.y();
        }
    }
}

TEST_F(CanvasScreen, TheTextToolTypesAtOnceAndDoneShowsTheWords) {
    screen->controller().didSelectTool(tools::text);
    ASSERT_EQ(project->textArray.size(), 2);
    const TextInfoPtr added = project->textArray.last();
    ASSERT_EQ(model().selected(), added);
    EXPECT_TRUE(model().textEditing());
    EXPECT_TRUE(view->textView()->hasFocus());

    // The keys go to the new text, a space too, which neither plays nor lets the text go; its
    // words start selected, so the first key replaces them.
    EXPECT_FALSE(added->text.isEmpty());
    QTest::keyClicks(view, "Hi there");
    EXPECT_EQ(added->text, "Hi there");
    EXPECT_FALSE(screen->controller().isPlaying());
    EXPECT_EQ(model().selected(), added);

    // Done lets the text go without playing, and the new words show on the timeline.
    screen->controller().doneAction();
    QTest::qWait(600);  // past the rebuild and the seek after it
    EXPECT_FALSE(screen->controller().isPlaying());
    EXPECT_FALSE(added->hidden);
    const RZTimelineCell* cell = timeline->widget()->timeline().findCell(added);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel.text, "Hi there");
}

// Share of the pixels of a that no pixel of b within one pixel comes near (the two are drawn
// at sizes a fraction of a pixel apart), either way round.
double difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1;
    auto near = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= 64 && std::abs(qGreen(p) - qGreen(q)) <= 64 &&
               std::abs(qBlue(p) - qBlue(q)) <= 64;
    };
    auto unmatched = [&](const QImage& from, const QImage& to) {
        qint64 count = 0;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = to.valid(x + dx, y + dy) &&
                                near(from.pixel(x, y), to.pixel(x + dx, y + dy));
                if (!found) ++count;
            }
        return count;
    };
    return double(std::max(unmatched(a, b), unmatched(b, a))) / (double(a.width()) * a.height());
}

TEST_F(CanvasScreen, TheTextInPlaceIsDrawnAsTheRenderDrawsIt) {
    struct Case {
        const char* name;
        QString words;
        QVariantMap look;
        double lineHeight = 0.15;
    };
    const Case cases[] = {
        {"stroke", "Hello", {{"textStrokeWidth", "6"}, {"textStrokeColor", "#ff0000"}}},
        {"a wide stroke on small letters",
         "Hello",
         {{"textStrokeWidth", "30"}, {"textStrokeColor", "#ff0000"}},
         14.0 / 150},
        {"outline only", "Hello", {{"textStrokeWidth", "-6"}, {"textStrokeColor", "#ff0000"}}},
        {"two-stop gradient", "Hello", {{"startColor", "#ff0000"}, {"endColor", "#0000ff"}}},
        {"emoji with a stroke",
         QStringLiteral("Hi \U0001F600\U0001F600"),
         {{"textStrokeWidth", "4"}, {"textStrokeColor", "#0000ff"}}},
    };
    const QColor ground(90, 90, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap form = text->toDictionary();
        form.insert(c.look);
        form.insert("text", c.words);
        form.insert("textColor", "#ffffff");
        auto layer = TextInfo::initWithDictionary(form);
        layer->setLineHeight(c.lineHeight);
        project->textArray = {layer};
        model().select(layer);
        ASSERT_TRUE(view->textPicture()->isVisible());

        // The text's box on screen, as the overlay draws it over a plain ground.
        const QRectF box(
            model().frameCenter() -
                QPointF(model().frameSize().width(), model().frameSize().height()) / 2 +
                QPointF(canvas::btnSize, canvas::btnSize) / 2,
            model().frameSize() - QSizeF(canvas::btnSize, canvas::btnSize));
        QImage seen(box.size().toSize(), QImage::Format_ARGB32);
        seen.fill(ground);
        {
            QPainter painter(&seen);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            view->scene()->render(&painter, QRectF(QPointF(), box.size()), box);
        }
        // The render's raster of the same text, shrunk to the box.
        auto rendered = TextInfo::initWithDictionary(layer->toDictionary());
        const std::optional<QImage> raster = rendered->renderTexture();
        ASSERT_TRUE(raster);
        QImage expected(seen.size(), QImage::Format_ARGB32);
        expected.fill(ground);
        {
            QPainter painter(&expected);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // Averaged down, as a movie's pixels average the raster's.
            painter.drawImage(QPointF(), raster->scaled(seen.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
        }
        // The frame's corners hold its handles: only the middle is compared.
        const QRect middle =
            seen.rect().adjusted(int(canvas::btnSize), 2, -int(canvas::btnSize), -2);
        EXPECT_LT(difference(seen.copy(middle), expected.copy(middle)), 0.03);
    }
}

}  // namespace
