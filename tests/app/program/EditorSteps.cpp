// Steps in the editor: the timeline, the text and sticker tools, the export with its quality sheet,
// share screen and alert, and the ways of leaving.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <deque>
#include <memory>

#include "Driver.h"
#include "Screen.h"
#include "Steps.h"

namespace drive {

namespace {

// The row of the timeline's backgrounds, under its ruler.
constexpr int backgroundRowY = 45;

QWidget* inEditor(const QString& objectName, const char* className = "QWidget") {
    QWidget* editor = editorOnTop();
    return editor ? shownNamed(objectName, className, editor) : nullptr;
}

// The frame the preview shows, without the canvas over it.
QImage previewFrame() {
    QWidget* video = inEditor(QStringLiteral("videoView"));
    if (!video) return QImage();
    QImage image(video->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    video->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Waits until the preview shows a frame and has kept it a while: no seek is being drawn.
void waitForStillPreview(Driver& driver) {
    auto last = std::make_shared<QImage>();
    auto since = std::make_shared<QElapsedTimer>();
    driver.waitFor(
        QStringLiteral("the preview still"),
        [last, since] {
            const QImage now = previewFrame();
            const bool framed =
                !now.isNull() && now.pixelColor(now.width() / 2, now.height() / 2).alpha() > 0;
            if (!framed || now != *last || !since->isValid()) {
                *last = now;
                since->start();
                return false;
            }
            return since->elapsed() >= 700;
        },
        20000);
}

QStringList toolTitles() {
    QWidget* editor = editorOnTop();
    return editor ? shownNames(QStringLiteral("tool_"), editor) : QStringList();
}

// The text being typed on the canvas, or an empty string when none is.
QString canvasText() {
    auto* view = qobject_cast<QGraphicsView*>(inEditor(QStringLiteral("editView")));
    if (!view || !view->scene()) return QString();
    QGraphicsItem* focus = view->scene()->focusItem();
    if (!focus || focus->type() != QGraphicsTextItem::Type) return QString();
    return static_cast<QGraphicsTextItem*>(focus)->toPlainText();
}

// The frame around the selected layer: the parent of the canvas's text item.
QGraphicsItem* selectionFrame(QGraphicsView* view) {
    if (!view->scene()) return nullptr;
    for (QGraphicsItem* item : view->scene()->items())
        if (item->type() == QGraphicsTextItem::Type && item->parentItem())
            return item->parentItem();
    return nullptr;
}

// Clicks the editor's button or tool of that object name.
void tapButton(Driver& driver, const QString& objectName) {
    click(need(driver, inEditor(objectName), objectName));
}

// Taps the editor's button and waits for the widget it brings (a panel, a popup).
void tapThenSee(Driver& driver, const QString& step, const QString& button,
                const QString& brought) {
    driver.add(
        step, [&driver, button] { tapButton(driver, button); },
        [brought] { return shownNamed(brought) != nullptr; });
}

// Closes the editor's panel or screen with its close button.
void closeWith(Driver& driver, const QString& screen, const QString& button) {
    driver.add(
        QStringLiteral("close %1").arg(screen),
        [&driver, screen, button] {
            QWidget* shownScreen = need(driver, inEditor(screen), screen);
            click(need(driver, shownNamed(button, "QAbstractButton", shownScreen), button));
        },
        [screen] { return editorOnTop() && !inEditor(screen); });
}

Step backToQuestion(Driver& driver) {
    return Step{QStringLiteral("back, to the save question"),
                [&driver] { tapButton(driver, QStringLiteral("btnBack")); },
                [] { return shownBox(QStringLiteral("saveQuestion")) != nullptr; }, 10000};
}

// Back, and answer (the object name of a button) on the save question.
std::deque<Step> answerSteps(Driver& driver, const QString& answer) {
    std::deque<Step> steps{backToQuestion(driver)};
    steps.push_back(Step{QStringLiteral("\"%1\" on the save question").arg(answer),
                         [&driver, answer] {
                             QMessageBox* box = shownBox(QStringLiteral("saveQuestion"));
                             need(driver, box, QStringLiteral("the save question"));
                             click(need(driver, shownNamed(answer, "QPushButton", box), answer));
                         },
                         [] { return galleryOnTop(); }, 60000});
    return steps;
}

}  // namespace

void showMainTools(Driver& driver) {
    driver.add(
        QStringLiteral("back to the main tools"),
        [&driver] {
            if (inEditor(QStringLiteral("tool_Sticker"))) return;
            // Done closes whatever tool bar a selection opened.
            tapButton(driver, QStringLiteral("btnDone"));
        },
        [] { return inEditor(QStringLiteral("tool_Sticker")) != nullptr; }, 5000);
}

void selectOnTimeline(Driver& driver) {
    waitForStillPreview(driver);
    auto before = std::make_shared<QStringList>();
    auto preview = std::make_shared<QImage>();
    driver.add(
        QStringLiteral("select a layer on the timeline"),
        [&driver, before, preview] {
            *before = toolTitles();
            *preview = previewFrame();
            QWidget* timeline = need(driver, inEditor(QStringLiteral("timelineView")),
                                     QStringLiteral("the timeline"));
            // Just after the playhead, which stands at the start; right to left, time runs
            // leftwards.
            const int after = timeline->isRightToLeft() ? -12 : 12;
            click(timeline, QPoint(timeline->width() / 2 + after, backgroundRowY));
        },
        [before] { return toolTitles() != *before; }, 5000);
    // The choice seeks into the layer, and the software renderer takes most of a second to draw
    // that frame: a picture taken before would show the time the preview left. A frame that
    // looks the same as the one before shows no change, hence the limit.
    driver.waitFor(QStringLiteral("the preview at the chosen time"), [&driver, preview] {
        return driver.elapsed() > 3000 || previewFrame() != *preview;
    });
}

namespace {

void openLayersDialog(Driver& driver) {
    showMainTools(driver);
    tapThenSee(driver, QStringLiteral("the layers dialog"), QStringLiteral("btnLayer"),
               QStringLiteral("LayerController"));
}

void closeLayersDialog(Driver& driver) {
    driver.add(
        QStringLiteral("close the layers dialog"),
        [&driver] {
            QWidget* list = need(driver, shownNamed(QStringLiteral("LayerController")),
                                 QStringLiteral("the layers dialog"));
            click(need(driver, shownNamed(QStringLiteral("btnClose"), "QAbstractButton", list),
                       QStringLiteral("its close button")));
        },
        [] { return !shownNamed(QStringLiteral("LayerController")); });
}

// The rows of the layers dialog.
QListWidget* layerRows() {
    QWidget* list = shownNamed(QStringLiteral("LayerController"));
    return list ? qobject_cast<QListWidget*>(
                      shownNamed(QStringLiteral("tableView"), "QListWidget", list))
                : nullptr;
}

}  // namespace

void openLayerList(Driver& driver) {
    openLayersDialog(driver);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("layers")); },
               {});
    closeLayersDialog(driver);
}

void deleteLayer(Driver& driver, const QString& text, bool thatText) {
    openLayersDialog(driver);
    auto before = std::make_shared<int>(0);
    driver.add(
        thatText ? QStringLiteral("delete the layer of \"%1\"").arg(text)
                 : QStringLiteral("delete a layer other than \"%1\"").arg(text),
        [&driver, text, thatText, before] {
            auto* rows = qobject_cast<QListWidget*>(
                need(driver, layerRows(), QStringLiteral("the layers' rows")));
            QListWidgetItem* chosen = nullptr;
            for (int i = 0; i < rows->count() && !chosen; ++i)
                if ((rows->item(i)->data(Qt::AccessibleTextRole).toString() == text) == thatText)
                    chosen = rows->item(i);
            if (!chosen) driver.fail(QStringLiteral("no such row in the layers dialog"));
            *before = rows->count();
            rows->scrollToItem(chosen);
            // The row's delete button: a circle of 36 points, 16 from the row's end.
            const QRect row = rows->visualItemRect(chosen);
            const QRect button =
                QStyle::visualRect(rows->layoutDirection(), row,
                                   QRect(row.right() - 36 - 16, row.center().y() - 18, 36, 36));
            click(rows->viewport(), button.center());
        },
        [before] { return layerRows() && layerRows()->count() == *before - 1; });
    closeLayersDialog(driver);
}

void undoOnlyEdit(Driver& driver) {
    driver.add(
        QStringLiteral("undo"), [&driver] { tapButton(driver, QStringLiteral("btnUndo")); },
        [] {
            QWidget* undo = inEditor(QStringLiteral("btnUndo"), "QAbstractButton");
            return undo && !undo->isEnabled();
        });
}

void typeText(Driver& driver, const QString& text) {
    showMainTools(driver);
    tapThenSee(driver, QStringLiteral("the text tool"), QStringLiteral("tool_Text"),
               QStringLiteral("textEditView"));
    driver.add(
        QStringLiteral("tap the new text on the canvas"),
        [&driver] {
            auto* view = qobject_cast<QGraphicsView*>(inEditor(QStringLiteral("editView")));
            need(driver, view, QStringLiteral("the canvas"));
            QGraphicsItem* frame = selectionFrame(view);
            if (!frame || !frame->isVisible())
                driver.fail(QStringLiteral("the new text is not selected on the canvas"));
            click(view->viewport(), view->mapFromScene(frame->sceneBoundingRect().center()));
        },
        [] { return canvasText() != QString(); });
    driver.add(
        QStringLiteral("type \"%1\"").arg(text),
        [&driver, text] {
            QWidget* canvas =
                need(driver, inEditor(QStringLiteral("editView")), QStringLiteral("the canvas"));
            key(canvas, Qt::Key_A, Qt::ControlModifier);
            type(canvas, text);
        },
        [text] { return canvasText() == text; }, 5000);
    closeWith(driver, QStringLiteral("textEditView"), QStringLiteral("btnClose"));
}

void addSticker(Driver& driver) {
    showMainTools(driver);
    driver.add(
        QStringLiteral("the sticker tool"),
        [&driver] { tapButton(driver, QStringLiteral("tool_Sticker")); },
        [] {
            QWidget* panel = inEditor(QStringLiteral("StickerView"));
            return panel && !shown("lumvik::StickerCell", panel).isEmpty() &&
                   !shown("lumvik::StickerCell", panel).first()->visibleRegion().isEmpty();
        });
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("stickers")); },
               {});
    // The new sticker gets a row of its own on the timeline, which the picture shows.
    auto before = std::make_shared<QImage>();
    driver.add(
        QStringLiteral("choose a sticker"),
        [&driver, before] {
            *before = need(driver, inEditor(QStringLiteral("timelineView")),
                           QStringLiteral("the timeline"))
                          ->grab()
                          .toImage();
            QWidget* panel = need(driver, inEditor(QStringLiteral("StickerView")),
                                  QStringLiteral("the sticker panel"));
            click(shown("lumvik::StickerCell", panel).first());
        },
        [&driver, before] {
            QWidget* timeline = inEditor(QStringLiteral("timelineView"));
            return driver.elapsed() > 1000 && timeline && timeline->grab().toImage() != *before;
        });
}

namespace {

}  // namespace

void chooseQuality(Driver& driver, const QString& label) {
    tapThenSee(driver, QStringLiteral("the export button"), QStringLiteral("btnSave"),
               QStringLiteral("QualityController"));
    driver.add(
        QStringLiteral("export at %1").arg(label),
        [&driver, label] {
            click(need(driver,
                       shownNamed(QStringLiteral("quality%1Action").arg(label), "QPushButton"),
                       QStringLiteral("the %1 button").arg(label)));
        },
        [] { return !shownNamed(QStringLiteral("QualityController")); });
}

void waitForShareScreen(Driver& driver) {
    driver.add(
        QStringLiteral("the share screen"), {},
        [&driver] {
            if (shownBox(QStringLiteral("alert"))) driver.fail(QStringLiteral("the export failed"));
            return inEditor(QStringLiteral("ShareController")) && !hudShown();
        },
        600000);
}

void exportToShare(Driver& driver, bool closeShare) {
    chooseQuality(driver, QStringLiteral("720"));
    waitForShareScreen(driver);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("share")); },
               {});
    if (closeShare) closeWith(driver, QStringLiteral("ShareController"), QStringLiteral("actionClose"));
}

void exportFailing(Driver& driver) {
    chooseQuality(driver, QStringLiteral("720"));
    driver.add(
        QStringLiteral("the export's alert"), {},
        [] { return shownBox(QStringLiteral("alert")) && !hudShown(); }, 120000);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("alert")); },
               {});
    driver.add(
        QStringLiteral("OK on the alert"),
        [&driver] {
            QMessageBox* box = shownBox(QStringLiteral("alert"));
            need(driver, box, QStringLiteral("the alert"));
            click(need(driver, box->button(QMessageBox::Ok), QStringLiteral("the alert's OK")));
        },
        [] { return !shownBox(QStringLiteral("alert")); });
    // Back at once: the player the failed export left may still be at work.
    driver.add(
        QStringLiteral("back right after the alert"),
        [&driver] { tapButton(driver, QStringLiteral("btnBack")); }, [] { return galleryOnTop(); },
        60000);
}

void leaveWithEscape(Driver& driver) {
    driver.add(backToQuestion(driver));
    driver.add(
        QStringLiteral("Escape on the save question"),
        [&driver] {
            key(need(driver, shownBox(QStringLiteral("saveQuestion")),
                     QStringLiteral("the save question")),
                Qt::Key_Escape);
        },
        [&driver] { return !shownBox(QStringLiteral("saveQuestion")) && driver.elapsed() > 700; });
    driver.add(
        QStringLiteral("the editor after Escape"),
        [&driver] {
            // Dismissing the question keeps the editor open with its edits; the copy is then
            // left with "No". Until that is mended Escape answers "No" itself, which the tour
            // takes on the copy it throws away anyway.
            if (editorOnTop()) {
                driver.insertNext(answerSteps(driver, QStringLiteral("no")));
            } else {
                driver.note(QStringLiteral("Escape on the save question left the editor"));
            }
        },
        [] { return galleryOnTop() || editorOnTop(); });
}

void leaveWithAnswer(Driver& driver, const QString& answer) {
    for (Step& step : answerSteps(driver, answer)) driver.add(std::move(step));
}

void leaveSaved(Driver& driver) {
    driver.add(
        QStringLiteral("back from a saved project"),
        [&driver] { tapButton(driver, QStringLiteral("btnBack")); }, [] { return galleryOnTop(); },
        60000);
}

}  // namespace drive
