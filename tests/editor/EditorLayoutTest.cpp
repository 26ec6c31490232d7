// The program's editor filling windows from the least size to a large one, in both directions,
// with real clicks: every panel the tools open leaves the preview its least height, is shown
// at its own height or, where the window is too short for that, at a height that still shows its
// lists (the timeline giving up rows first), keeps the play button, the top bar, the tool bar and
// the timeline in sight, keeps each of its own controls whole, inside it and clear of the others
// (scrolling where the window is short), and has a close control that closes it; the top bar's
// buttons stay where they are when a tool bar shows; the export sheet opens inside the window.
// LUMVIK_LAYOUT_SHOTS=DIR keeps a picture of each panel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/text/widgets/SubTool.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}

namespace lumvik {
namespace {

// The part of widget that its ancestors up to the window leave in sight, in window coordinates.
QRect shownPart(const QWidget* widget) {
    QRect rect = widget->geometry();
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        rect &= parent->rect();
        if (parent->isWindow()) break;
        rect.translate(parent->pos());
    }
    return rect;
}

bool wholeInSight(const QWidget* widget) {
    return widget && widget->isVisible() && shownPart(widget).size() == widget->size();
}

struct Place {
    QSize size;
    Qt::LayoutDirection direction;
};

QRect rectIn(const QWidget* widget, const QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

bool within(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (up == ancestor) return true;
    return false;
}

// What a user sees as one control: a button, a slider, a text or a list.
bool isControl(const QWidget* widget) {
    if (qobject_cast<const QScrollBar*>(widget)) return false;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// Inside a list: the list scrolls it into view.
bool inList(const QWidget* widget, const QWidget* panel) {
    for (const QWidget* up = widget->parentWidget(); up && up != panel; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
    return false;
}

// Hidden under a filled cover (such as the font list under its chooser).
bool covered(const QWidget* control, const QWidget* panel) {
    const QRect rect = rectIn(control, panel);
    for (QWidget* top = panel->childAt(rect.center()); top && top != panel;
         top = top->parentWidget())
        if (!within(control, top) && !within(top, control) &&
            (top->autoFillBackground() || top->testAttribute(Qt::WA_StyledBackground)) &&
            rectIn(top, panel).contains(rect))
            return true;
    return false;
}

// Each control of the panel is whole inside it (the scroller shows or scrolls to all of it), as
// high as it needs, and overlaps no other control.
void expectControlsWhole(QWidget* panel, QScrollArea* scroller) {
    ASSERT_TRUE(panel);
    ASSERT_TRUE(scroller);
    EXPECT_GE(scroller->verticalScrollBar()->maximum(),
              panel->height() - scroller->viewport()->height())
        << "every part of the panel can be scrolled to";
    QList<QWidget*> controls;
    for (QWidget* widget : panel->findChildren<QWidget*>())
        if (widget->isVisibleTo(panel) && isControl(widget) && !inList(widget, panel) &&
            !covered(widget, panel))
            controls << widget;
    ASSERT_FALSE(controls.isEmpty());
    const auto name = [](const QWidget* widget) {
        const QString text = qobject_cast<const QAbstractButton*>(widget)
                                 ? qobject_cast<const QAbstractButton*>(widget)->text()
                             : qobject_cast<const QLabel*>(widget)
                                 ? qobject_cast<const QLabel*>(widget)->text()
                                 : QString();
        return (QString::fromLatin1(widget->metaObject()->className()) + " " +
                widget->objectName() + " " + text)
            .toStdString();
    };
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        // Whole within each widget it lies in, up to the panel.
        QRect shown = control->rect();
        for (const QWidget* up = control; up != panel; up = up->parentWidget()) {
            shown = shown.translated(up->pos()) & up->parentWidget()->rect();
        }
        EXPECT_EQ(shown.size(), control->size()) << name(control);
        if (qobject_cast<const QAbstractButton*>(control) ||
            qobject_cast<const QAbstractSlider*>(control))
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name(control);
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* other = controls[j];
            if (within(control, other) || within(other, control)) continue;
            const QRect both = rectIn(control, panel) & rectIn(other, panel);
            EXPECT_TRUE(both.isEmpty()) << name(control) << " overlaps " << name(other);
        }
    }
}

class EditorLayout : public ::testing::TestWithParam<Place> {
  protected:
    void SetUp() override {
        QApplication::setLayoutDirection(GetParam().direction);
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        SharedManager& shared = SharedManager::shared();
        ASSERT_FALSE(shared.templates.categories.isEmpty());
        project = shared.templates.categories.first().makeProjects().first();
        for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
        // A recolourable sticker, a plain one and a music layer beside the template's layers,
        // so that every tool bar with a panel can be shown.
        recolourable = addSticker({FilterInfo::initWithName("StickerBlackFilter")});
        plain = addSticker({FilterInfo::initWithName("StickerGradientFilter")});
        music = project->addMusic("song.m4a");
        project->rebuildLayerList();
        project->resetHistory();

        window.reset(makeEditor(project, true));
        editor = qobject_cast<EditorWidget*>(window.get());
        ASSERT_TRUE(editor);
        window->resize(GetParam().size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(50);
        ASSERT_EQ(window->size(), GetParam().size);
        toolView = editor->findChild<ToolView*>();
        ASSERT_TRUE(toolView);
        host = PanelHost::in(editor->panelPlace());
    }
    void TearDown() override {
        window.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    MediaInfoPtr addSticker(QList<FilterInfoPtr> filters) {
        MediaInfoPtr sticker = MediaInfo::initWithDictionary({});
        sticker->mediaType = MediaType::sticker;
        sticker->filterGroup.baseArray = std::move(filters);
        project->overlayArray.append(sticker);
        return sticker;
    }
    EditController& controller() { return editor->controller(); }
    void tap(const QString& title) {
        ToolViewCell* cell = toolView->cell(title);
        ASSERT_TRUE(cell) << title.toStdString();
        QTest::mouseClick(cell, Qt::LeftButton);
    }
    // Lets the area's height animation end, the window lay out and what left go.
    void settle() {
        host->finishAnimation();
        QTest::qWait(20);
    }
    // What the panel area shows now: the open panel or the embedded picker.
    QWidget* openContent() {
        if (host->shownPanel()) return host->shownPanel();
        auto* picker = editor->panelPlace()->findChild<QWidget*>("pickerView");
        return picker && picker->isVisible() ? picker : nullptr;
    }
    // The visible close control of what is open: the area's, or the text panel's own.
    QPushButton* closeControl() {
        QPushButton* area = editor->button("btnClosePanel");
        if (area && area->isVisible()) return area;
        return host->shownPanel() ? host->shownPanel()->findChild<QPushButton*>("btnClose")
                                  : nullptr;
    }
    void shoot(const QString& what) {
        const QString shots = qEnvironmentVariable("LUMVIK_LAYOUT_SHOTS");
        if (shots.isEmpty() || !QDir().mkpath(shots)) return;
        window->grab().save(QDir(shots).filePath(
            QStringLiteral("%1x%2-%3-%4.png")
                .arg(window->width())
                .arg(window->height())
                .arg(GetParam().direction == Qt::RightToLeft ? "rtl" : "ltr", what)));
    }
    // How much of widget's height the panel's scroller shows where it stands now.
    int heightInView(const QWidget* widget) {
        QWidget* view = host->scroller()->viewport();
        return (rectIn(widget, view) & view->rect()).height();
    }
    QList<QPushButton*> topBarButtons() {
        return editor->findChild<QWidget*>("topBar")->findChildren<QPushButton*>();
    }

    QTemporaryDir documents;
    ProjectPtr project;
    MediaInfoPtr recolourable, plain;
    MusicInfoPtr music;
    std::unique_ptr<QWidget> window;
    EditorWidget* editor = nullptr;
    ToolView* toolView = nullptr;
    PanelHost* host = nullptr;
};

TEST_P(EditorLayout, EveryPanelKeepsThePreviewAndControlsInSightAndCloses) {
    struct Case {
        const char* tool;
        std::function<void()> select;
    };
    const auto nothing = [&] { controller().selectLayer(nullptr); };
    const auto background = [&] { controller().selectLayer(project->bgArray.first()); };
    const auto sticker = [&] { controller().selectLayer(recolourable); };
    const auto animated = [&] { controller().selectLayer(plain); };
    const auto song = [&] { controller().timelineItemSelected(music, nullptr); };
    const Case cases[] = {
        {"Text", nothing},
        {"Media", nothing},
        {"Sticker", nothing},
        {"Ratio", nothing},
        {"Background", background},
        {"Color", sticker},
        {"Sticker Gradient", sticker},
        {"Scale", sticker},
        {"Opacity", sticker},
        {"StickerAnim", animated},
        {"Volume", song},
        {"Music Trim", song},
    };
    const int least = EditorWidget::previewLeast(window->height());
    // A capped panel still shows its sub-tools and a few rows of what they choose from.
    const int roomy = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        c.select();
        settle();
        tap(QString::fromLatin1(c.tool));
        settle();
        QWidget* content = openContent();
        ASSERT_TRUE(content);
        shoot(QString::fromLatin1(c.tool));
        EXPECT_GT(editor->panelPlace()->height(), 0);
        EXPECT_GE(editor->panelPlace()->height(),
                  qMin(host->shownPanel() ? host->wantedHeight() : host->heightLimit(), roomy));
        if (host->shownPanel()) {
            EXPECT_TRUE(wholeInSight(host->scroller()));
            expectControlsWhole(host->shownPanel(), host->scroller());
        } else {
            EXPECT_TRUE(wholeInSight(content));
        }
        EXPECT_GE(editor->videoView()->height(), least);
        QPushButton* play = editor->button(controller().playShown() ? "btnPlay" : "btnPause");
        EXPECT_TRUE(wholeInSight(play));
        for (QPushButton* button : topBarButtons()) {
            if (button->isVisible()) {
                EXPECT_TRUE(wholeInSight(button)) << button->objectName().toStdString();
            }
        }
        EXPECT_TRUE(wholeInSight(editor->toolPlace()));
        EXPECT_TRUE(wholeInSight(editor->timelinePlace()));

        QPushButton* close = closeControl();
        ASSERT_TRUE(wholeInSight(close));
        EXPECT_FALSE(close->text().isEmpty());
        QTest::mouseClick(close, Qt::LeftButton);
        settle();
        EXPECT_EQ(openContent(), nullptr);
        EXPECT_EQ(editor->panelPlace()->height(), 0);
        EXPECT_FALSE(close->isVisible());
    }
}

TEST_P(EditorLayout, EveryPartOfTheTextPanelKeepsItsControlsWhole) {
    controller().selectLayer(nullptr);
    settle();
    tap(QStringLiteral("Text"));
    settle();
    auto* panel = qobject_cast<TextEditView*>(host->shownPanel());
    ASSERT_TRUE(panel);
    SubTool* strip = panel->findChild<SubTool*>();
    ASSERT_TRUE(strip);
    for (const char* title :
         {"Font", "Style", "Color", "Text Gradient", "Stroke", "Shadow", "Pattern"}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(strip->tapTitle(QString::fromLatin1(title)));
        settle();
        shoot(QStringLiteral("Text-%1").arg(QString::fromLatin1(title)));
        expectControlsWhole(panel, host->scroller());
    }
    // The styles: a row of previews in view before scrolling.
    ASSERT_TRUE(strip->tapTitle(QStringLiteral("Style")));
    settle();
    auto* styles = panel->findChild<TextAnimationView*>();
    ASSERT_TRUE(styles);
    ASSERT_TRUE(styles->itemCell(0));
    EXPECT_EQ(heightInView(styles->itemCell(0)), styles->itemCell(0)->height());
    // The font lists: chosen from the chooser, a whole row or more of fonts in view.
    ASSERT_TRUE(strip->tapTitle(QStringLiteral("Font")));
    settle();
    auto* fonts = panel->findChild<TextFontView*>();
    ASSERT_TRUE(fonts);
    for (int list = 0; list < 3; ++list) {
        SCOPED_TRACE(list);
        QTest::mouseClick(fonts->categoryButton(list), Qt::LeftButton);
        QTest::qWait(400);
        shoot(QStringLiteral("Text-Fonts-%1").arg(list));
        expectControlsWhole(panel, host->scroller());
        EXPECT_GE(fonts->collection()->viewport()->height(), 80);
        EXPECT_GE(heightInView(fonts->collection()->viewport()), 80) << "before scrolling";
        fonts->backAction();
        QTest::qWait(350);
    }
}

TEST_P(EditorLayout, TopBarButtonsStayPutWhenAToolBarShows) {
    QHash<QString, QRect> places;
    for (QPushButton* button : topBarButtons())
        places.insert(button->objectName(), button->geometry());
    ASSERT_TRUE(places.contains("btnUndo"));
    controller().selectLayer(recolourable);
    QApplication::processEvents();
    ASSERT_TRUE(controller().doneShown());
    for (QPushButton* button : topBarButtons())
        EXPECT_EQ(button->geometry(), places.value(button->objectName()))
            << button->objectName().toStdString();

    // Two quick clicks where Undo is: the first undoes, which shows back and export again; the
    // second must not land on Back.
    recolourable->opacity = 0.2f;
    controller().commitHistory();
    controller().selectLayer(project->overlayArray.last());
    QWidget* top = editor->findChild<QWidget*>("topBar");
    const QPoint undo = editor->button("btnUndo")->geometry().center();
    for (int click = 0; click < 2; ++click) {
        QWidget* under = top->childAt(undo);
        ASSERT_TRUE(under);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(top, undo));
    }
    QTest::qWait(50);
    EXPECT_EQ(editor->findChild<QMessageBox*>("saveQuestion"), nullptr);
    EXPECT_EQ(controller().leaving(), EditController::Leaving::editing);
    EXPECT_FALSE(controller().undoEnabled());
}

TEST_P(EditorLayout, TheExportSheetOpensInsideTheWindow) {
    QTest::mouseClick(editor->button("btnSave"), Qt::LeftButton);
    QualityController* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if ((sheet = qobject_cast<QualityController*>(widget)) && sheet->isVisible())
                return true;
        return false;
    }));
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    EXPECT_TRUE(inside.contains(sheet->frameGeometry()))
        << sheet->frameGeometry().x() << "," << sheet->frameGeometry().width();
    // Still under the button it belongs to.
    const QRect save(editor->button("btnSave")->mapToGlobal(QPoint(0, 0)),
                     editor->button("btnSave")->size());
    EXPECT_GE(sheet->frameGeometry().top(), save.bottom());
    EXPECT_LT(sheet->frameGeometry().left(), save.right());
    QTest::keyClick(sheet, Qt::Key_Escape);
}

// The main window's least size in the pad layout (MainWindow::smallestSize).
const QSize least(1008, 640);

INSTANTIATE_TEST_SUITE_P(Sizes, EditorLayout,
                         ::testing::Values(Place{least, Qt::LeftToRight},
                                           Place{least, Qt::RightToLeft},
                                           Place{QSize(1366, 700), Qt::LeftToRight},
                                           Place{QSize(1366, 700), Qt::RightToLeft},
                                           Place{QSize(1180, 820), Qt::LeftToRight},
                                           Place{QSize(1180, 820), Qt::RightToLeft},
                                           Place{QSize(1600, 1000), Qt::LeftToRight}),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return QStringLiteral("%1x%2%3")
                                 .arg(info.param.size.width())
                                 .arg(info.param.size.height())
                                 .arg(info.param.direction == Qt::RightToLeft ? "_rtl" : "")
                                 .toStdString();
                         });

}  // namespace
}  // namespace lumvik
