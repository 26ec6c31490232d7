// The tool bar and the simple panels in the real editor, offscreen with real clicks: each layer
// kind of a shipped template shows its tools, each simple panel opens and closes, and a
// sticker's colour, opacity and scale change and are undone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/tools/ToolTable.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/simple/widgets/ColorView.h"
#include "lumvik/panels/simple/widgets/SliderPanels.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

// Builds a fresh project and a complete editor for each test, then works it through clicks and
// controller calls. A selected layer decides which titles the strip offers, a tap on a title asks
// the controller for a panel, and the panel host shows it; the tests read the outcome from the
// cells, the host and the layer objects. Sticker and music are the project's own objects, so edits
// made in a panel can be read from them directly, until an undo, after which the layer is fetched
// from the project again. Panel heights and visibility are read only after the host's animation
// has been finished.
class ToolsInEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        // Points the documents folder at a temporary directory before the editor is created, so
        // that saved files stay out of the user's own.
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        const auto& categories = SharedManager::shared().templates.categories;
        ASSERT_FALSE(categories.isEmpty());
        project = categories.first().makeProjects().first();
        for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
        // A recolourable sticker beside the template's own layers.
        sticker = MediaInfo::initWithDictionary({});
        sticker->mediaType = MediaType::sticker;
        sticker->filterGroup.baseArray = {FilterInfo::initWithName("StickerBlackFilter")};
        // Appended last, which the undo test relies on when it fetches the sticker with
        // overlayArray.last().
        project->overlayArray.append(sticker);
        music = project->addMusic("song.m4a");
        project->rebuildLayerList();
        // With the history reset after the extra layers are in, undo steps back through a test's
        // own edits and not through this preparation.
        project->resetHistory();
        // The tools are the one part installed here, so other panels are not available in this
        // editor.
        screen = std::make_unique<EditorWidget>(
            project, true,
            EditorWidgetServices{.store = std::make_shared<ProjectListStore>(list),
                                 .installers = {installTools()}});
        screen->resize(900, 760);
        screen->show();
        // A fatal failure in SetUp makes the framework skip the test body, so tests may use the
        // pointers set below without checking them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        toolView = screen->findChild<ToolView*>();
        ASSERT_TRUE(toolView);
        host = PanelHost::in(screen->panelPlace());
    }
    void TearDown() override {
        // The editor goes first, while the temporary folder and its variable still exist for
        // anything it does on closing.
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    EditController& controller() { return screen->controller(); }
    // Titles in strip order, so comparisons check the order as well as the set.
    QStringList shownTitles() {
        QStringList titles;
        for (ToolViewCell* cell : toolView->cells()) titles << cell->title();
        return titles;
    }
    void tap(const QString& title) {
        ToolViewCell* cell = toolView->cell(title);
        // A failed assertion in a helper leaves only the helper: the test itself goes on after a
        // tap on a missing tool.
        ASSERT_TRUE(cell) << title.toStdString();
        QTest::mouseClick(cell, Qt::LeftButton);
    }

    QTemporaryDir documents;
    // Declared before screen, so it outlives the editor whose store is built on it.
    ProjectManager list;
    ProjectPtr project;
    MediaInfoPtr sticker;
    MusicInfoPtr music;
    std::unique_ptr<EditorWidget> screen;
    // Owned by screen, as is the host; both pointers are stale once TearDown has reset it.
    ToolView* toolView = nullptr;
    PanelHost* host = nullptr;
};

TEST_F(ToolsInEditor, EachLayerKindShowsItsTools) {
    EXPECT_EQ(shownTitles(), (QStringList{"Text", "Sticker", "Media", "Ratio", "Music"}));
    QList<BaseInfoPtr> layers;
    for (const auto& layer : project->bgArray) layers << layer;
    for (const auto& layer : project->overlayArray) layers << layer;
    for (const auto& layer : project->textArray) layers << layer;
    layers << music;
    std::set<MediaType> kinds;
    for (const BaseInfoPtr& layer : layers) {
        SCOPED_TRACE(toString(layer->mediaType).toStdString());
        // value(0) gives a null content for a layer without any, where at(0) would not be allowed.
        controller().timelineItemSelected(layer, layer->contents.value(0));
        kinds.insert(layer->mediaType);
        // Music is named directly; the other kinds are derived from the layer.
        const ToolType kind =
            layer->mediaType == MediaType::music ? ToolType::music : toolTypeFor(*layer);
        if (kind == ToolType::none) continue;  // an empty slot asks for its photo
        // Titles are optional in the table. A kind that prescribes none is not compared.
        if (const auto expected = toolBarFor(kind, layer).titles)
            EXPECT_EQ(shownTitles(), *expected);
        // While a layer is selected, Done takes the place of Save; the click after the loop checks
        // the way back.
        EXPECT_TRUE(screen->findChild<QPushButton*>("btnDone")->isVisible());
        EXPECT_FALSE(screen->button("btnSave")->isVisible());
    }
    // Guards the loop: without these kinds in the project it would pass having checked too little.
    EXPECT_TRUE(kinds.count(MediaType::bg));
    EXPECT_TRUE(kinds.count(MediaType::sticker));
    EXPECT_TRUE(kinds.count(MediaType::music));
    QTest::mouseClick(screen->findChild<QPushButton*>("btnDone"), Qt::LeftButton);
    EXPECT_EQ(shownTitles(), (QStringList{"Text", "Sticker", "Media", "Ratio", "Music"}));
    EXPECT_TRUE(screen->button("btnSave")->isVisible());
}

// A new set of tools cross-fades in: the old bar's picture lies over it and fades out in 0.3 s.
TEST_F(ToolsInEditor, ANewSetOfToolsCrossFades) {
    controller().timelineItemSelected(sticker, sticker->contents.value(0));
    // Looked up at once, with no event processing in between, because the cover is created by the
    // selection itself and soon removed.
    auto* cover = toolView->findChild<QWidget*>("fadeTransition");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), toolView->rect());
    // A QPointer turns null when its object is deleted, so the wait proves that the cover is
    // destroyed and not just hidden.
    QPointer<QWidget> fading(cover);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fading.isNull(); }, 1000));
}

TEST_F(ToolsInEditor, EachSimplePanelOpensAndClosesFromItsTool) {
    struct Case {
        // A function and not a layer, because each case must make its selection when its turn
        // comes; the strip's titles depend on it.
        std::function<void()> select;
        QString title, panel;
        int height;
    };
    const std::vector<Case> cases{
        {[&] { controller().selectLayer(nullptr); }, "Ratio", panels::ratioView, 80},
        {[&] { controller().selectLayer(sticker); }, "Color", panels::colorView, 70},
        {[&] { controller().selectLayer(sticker); }, "Sticker Gradient", panels::gradientView, 70},
        {[&] { controller().selectLayer(sticker); }, "Scale", panels::fontSizeView, 70},
        {[&] { controller().selectLayer(sticker); }, "Opacity", panels::opacityView, 70},
        {[&] { controller().timelineItemSelected(music, nullptr); }, "Volume", panels::volumeView,
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        c.select();
        tap(c.title);
        // The area grows over time, so the height is exact only once the animation is at its end.
        host->finishAnimation();
        ASSERT_TRUE(host->shownPanel());
        EXPECT_EQ(host->shownName(), c.panel);
        EXPECT_TRUE(host->shownPanel()->isVisible());
        EXPECT_EQ(screen->panelPlace()->height(), c.height);
        EXPECT_TRUE(toolView->cell(c.title)->isChecked()) << "selected while its panel shows";
        // The same tool works as a switch: its second tap takes the panel away and the area
        // shrinks to 0.
        tap(c.title);
        host->finishAnimation();
        EXPECT_EQ(host->shownPanel(), nullptr);
        EXPECT_EQ(screen->panelPlace()->height(), 0);
        EXPECT_FALSE(toolView->cell(c.title)->isChecked()) << "and no more once it closes";
    }
}

// The tool whose panel is open shows selected; the panel area's close control, a panel of
// another road, or a tool without a panel leaves no item selected.
TEST_F(ToolsInEditor, OnlyTheToolOfTheOpenPanelShowsSelected) {
    // Collects every checked title, so two items selected at once would show up as a failure.
    const auto selected = [&] {
        QStringList titles;
        for (ToolViewCell* cell : toolView->cells())
            if (cell->isChecked()) titles << cell->title();
        return titles;
    };
    controller().selectLayer(sticker);
    tap("Opacity");
    EXPECT_EQ(selected(), QStringList{"Opacity"});
    tap("Color");
    EXPECT_EQ(selected(), QStringList{"Color"}) << "another tool's panel replaces it";
    auto* close = screen->findChild<QPushButton*>("btnClosePanel");
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    host->finishAnimation();
    EXPECT_TRUE(controller().shownPanel().isEmpty());
    EXPECT_EQ(selected(), QStringList{}) << "closed by the panel area's close control";

    controller().selectLayer(nullptr);
    tap("Ratio");
    EXPECT_EQ(selected(), QStringList{"Ratio"});
    // Asked for through the controller with no tap. Ratio loses its mark because the panel now
    // shown is not its own.
    controller().showPanel(panels::opacityView, 70);
    EXPECT_EQ(selected(), QStringList{}) << "a panel the tool did not open";
    // A request without a panel name clears the area, so the next tap on Ratio starts from a
    // closed panel.
    controller().showPanel(PanelRequest{});
    tap("Ratio");
    controller().closePanelArea();
    EXPECT_EQ(selected(), QStringList{});
}

TEST_F(ToolsInEditor, StickerColourOpacityAndScaleChangeAndAreUndone) {
    // Kept before the first edit, for comparison after the last undo.
    const float opacity = sticker->opacity;
    const double scale = sticker->transInfo->scale;
    controller().selectLayer(sticker);

    tap("Opacity");
    // The cast also checks the panel's type: it gives null if another panel, or none, is shown.
    auto* opacityView = qobject_cast<OpacityView*>(host->shownPanel());
    ASSERT_TRUE(opacityView);
    EXPECT_FLOAT_EQ(opacityView->value(), opacity);
    opacityView->opacitySlider()->setFocus();
    // Home sends a slider to its minimum, here opacity 0.
    QTest::keyClick(opacityView->opacitySlider(), Qt::Key_Home);
    EXPECT_FLOAT_EQ(sticker->opacity, 0);

    tap("Scale");
    auto* sizeView = qobject_cast<FontSizeView*>(host->shownPanel());
    ASSERT_TRUE(sizeView);
    EXPECT_TRUE(sizeView->isSticker);
    // End sends the slider to its maximum, which for a sticker is a scale of 3.
    QTest::keyClick(sizeView->sizeSlider(), Qt::Key_End);
    EXPECT_DOUBLE_EQ(sticker->transInfo->scale, 3);

    tap("Color");
    auto* colorView = qobject_cast<ColorView*>(host->shownPanel());
    ASSERT_TRUE(colorView);
    host->finishAnimation();
    // A swatch of another colour than the sticker has.
    const QString before = sticker->bgColor;
    // compare returns 0 for equal strings, so the search stops at the first colour that differs
    // from the sticker's, ignoring case. The result is dereferenced directly, which requires the
    // palette to hold at least one such colour.
    const int pick = int(colorView->colorArray().indexOf(*std::find_if(
        colorView->colorArray().begin(), colorView->colorArray().end(),
        [&](const QString& hex) { return hex.compare(before, Qt::CaseInsensitive); })));
    const QString chosen = colorView->colorArray().at(pick);
    // Swatches are in the same order as colorArray, so one index serves both.
    QTest::mouseClick(colorView->collectionView()->cells().at(pick), Qt::LeftButton);
    EXPECT_EQ(sticker->bgColor, chosen);
    EXPECT_TRUE(screen->button("btnUndo")->isEnabled());

    // Each key on a slider and the colour are a step each: undo takes them back one by one.
    auto undo = [this] {
        QTest::mouseClick(screen->button("btnUndo"), Qt::LeftButton);
        return project->overlayArray.last();
    };
    MediaInfoPtr restored = undo();
    EXPECT_EQ(restored->mediaType, MediaType::sticker);
    EXPECT_EQ(restored->bgColor, before);
    // Still 3: the first undo took back just the colour, the latest edit. The scale follows on the
    // second and the opacity on the third, so opening the panels added no steps of its own.
    EXPECT_DOUBLE_EQ(restored->transInfo->scale, 3);
    restored = undo();
    EXPECT_DOUBLE_EQ(restored->transInfo->scale, scale);
    EXPECT_FLOAT_EQ(restored->opacity, 0);
    restored = undo();
    EXPECT_FLOAT_EQ(restored->opacity, opacity);
}

TEST_F(ToolsInEditor, TheLayerButtonOpensTheList) {
    QTest::mouseClick(screen->findChild<QPushButton*>("btnLayer"), Qt::LeftButton);
    // Found by object name; the click has returned with the dialog open, so it can be closed here.
    QDialog* list = screen->findChild<QDialog*>("LayerController");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    list->close();
}

}  // namespace
