// The program's editor at 1180x720, in both directions, with real clicks on the timeline: every
// kind of row (background, a user's photo, a sticker, a text, music) is chosen with no panel open
// and with each kind of panel open, and each panel is closed by its close control. Choosing a row
// opens or closes panels, which resizes the timeline and rebuilds its cells while the click that
// chose the row is still being answered. Run with junk-filled freed memory (MALLOC_PERTURB_), so
// that a pointer kept into a rebuilt cell fails here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {
namespace {

class TimelineRowTaps : public ::testing::TestWithParam<Qt::LayoutDirection> {
  protected:
    void SetUp() override {
        QApplication::setLayoutDirection(GetParam());
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        SharedManager& shared = SharedManager::shared();
        ASSERT_FALSE(shared.templates.categories.isEmpty());
        project = shared.templates.categories.first().makeProjects().first();
        ASSERT_FALSE(project->bgArray.isEmpty());
        ASSERT_FALSE(project->textArray.isEmpty());
        // One row of items side by side over a ten-second movie: every item is in sight
        // whatever the timeline's height, and every kind of row is there.
        project->bgArray = {project->bgArray.first()};
        project->bgArray.first()->duration = 10;
        text = project->textArray.first();
        project->textArray = {text};
        project->overlayArray.clear();
        photo = makeMediaLayer(QStringLiteral("photo.png"), ContentType::photo, {0.2, 2});
        sticker = MediaInfo::initWithDictionary({});
        sticker->mediaType = MediaType::sticker;
        sticker->filterGroup.baseArray = {FilterInfo::initWithName("StickerGradientFilter")};
        project->overlayArray = {photo, sticker};
        project->musicArray.clear();
        music = project->addMusic(QStringLiteral("song.m4a"));
        place(photo, 0.2);
        place(sticker, 2.6);
        place(text, 5.0);
        place(music, 7.4);
        project->rebuildLayerList();
        project->resetHistory();

        window.reset(makeEditor(project, true));
        editor = qobject_cast<EditorWidget*>(window.get());
        ASSERT_TRUE(editor);
        window->resize(1180, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(50);
        timeline = editor->findChild<RZTimelineWidget*>();
        toolView = editor->findChild<ToolView*>();
        ASSERT_TRUE(timeline);
        ASSERT_TRUE(toolView);
        host = PanelHost::in(editor->panelPlace());
    }
    void TearDown() override {
        window.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    static void place(const BaseInfoPtr& layer, double at) {
        layer->atTime = at;
        layer->duration = 2;
    }
    EditController& controller() { return editor->controller(); }
    void settle() {
        host->finishAnimation();
        QTest::qWait(20);
    }
    // A click in the middle of the part of layer's cell that the timeline shows.
    void clickRow(const BaseInfoPtr& layer) {
        RZTimelineView& model = timeline->timeline();
        const RZTimelineCell* cell = model.findCell(layer);
        ASSERT_TRUE(cell);
        QRectF shown = model.contentRect(*cell).translated(-model.contentOffsetX(), 0);
        if (!cell->isBackground())
            shown &= model.overRootFrame().translated(-model.contentOffsetX(), 0);
        shown &= QRectF(QPointF(0, 0), QSizeF(timeline->size()));
        ASSERT_FALSE(shown.isEmpty()) << "the row is in sight";
        QPointF at = shown.center();
        if (timeline->isRightToLeft()) at.setX(timeline->width() - at.x());
        QTest::mouseClick(timeline, Qt::LeftButton, {}, at.toPoint());
        settle();
    }
    void tapTool(const QString& title) {
        ToolViewCell* cell = toolView->cell(title);
        ASSERT_TRUE(cell) << title.toStdString();
        QTest::mouseClick(cell, Qt::LeftButton);
        settle();
    }
    // The panel's own close control (the text panel's) or the panel area's.
    void closePanel() {
        QPushButton* close = editor->button("btnClosePanel");
        if (!close || !close->isVisible())
            close = host->shownPanel() ? host->shownPanel()->findChild<QPushButton*>("btnClose")
                                       : nullptr;
        ASSERT_TRUE(close && close->isVisible()) << "the open panel has a close control";
        QTest::mouseClick(close, Qt::LeftButton);
        settle();
        EXPECT_EQ(host->shownPanel(), nullptr);
    }

    QTemporaryDir documents;
    ProjectPtr project;
    MediaInfoPtr photo, sticker;
    TextInfoPtr text;
    MusicInfoPtr music;
    std::unique_ptr<QWidget> window;
    EditorWidget* editor = nullptr;
    RZTimelineWidget* timeline = nullptr;
    ToolView* toolView = nullptr;
    PanelHost* host = nullptr;
};

TEST_P(TimelineRowTaps, EveryKindOfRowIsChosenWithEveryKindOfPanelOpen) {
    struct Panel {
        const char* name;
        std::function<void()> open;  // none: no panel
    };
    const Panel panels[] = {
        {"none", {}},
        {"text", [&] { clickRow(text); }},
        {"background",
         [&] {
             clickRow(project->bgArray.first());
             tapTool("Background");
         }},
        {"opacity",
         [&] {
             clickRow(photo);
             tapTool("Opacity");
         }},
        {"sticker animation",
         [&] {
             clickRow(sticker);
             tapTool("StickerAnim");
         }},
        {"volume",
         [&] {
             clickRow(music);
             tapTool("Volume");
         }},
    };
    const BaseInfoPtr rows[] = {project->bgArray.first(), photo, sticker, text, music};
    for (const Panel& panel : panels) {
        for (const BaseInfoPtr& row : rows) {
            SCOPED_TRACE(std::string(panel.name) + " panel, row of kind " +
                         std::to_string(int(row->mediaType)));
            if (panel.open) {
                panel.open();
                ASSERT_NE(host->shownPanel(), nullptr) << "the panel opened";
            }
            clickRow(row);
            EXPECT_EQ(controller().timelineLayer(), row);
            EXPECT_EQ(timeline->timeline().selectedCell(), timeline->timeline().findCell(row));
            // The text row opens its panel; the others keep the one they serve or close it.
            if (host->shownPanel()) closePanel();
            EXPECT_GT(timeline->height(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, TimelineRowTaps,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const ::testing::TestParamInfo<Qt::LayoutDirection>& info) {
                             return info.param == Qt::RightToLeft ? std::string("rtl")
                                                                  : std::string("ltr");
                         });

}  // namespace
}  // namespace lumvik
