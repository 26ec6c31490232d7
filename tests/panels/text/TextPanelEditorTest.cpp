// The text panel in the editor screen with its canvas, offscreen with real events: on a shipped
// template a text is selected, its font, colour, gradient, stroke, shadow, pattern and style are
// changed through the panel, each change shows in the preview as the user sees it (the selected
// text in place over the movie), and undo brings that back.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "StripClicks.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/panels/TextPanelPart.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/panels/text/widgets/TextColorViews.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/panels/text/widgets/TextLineViews.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"
#include "QtTry.h"

using namespace lumvik;

namespace {

// Share of pixels that differ by more than a little in some channel.
double difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); y += 2) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); x += 2)
            if (std::abs(qRed(p[x]) - qRed(q[x])) > 24 ||
                std::abs(qGreen(p[x]) - qGreen(q[x])) > 24 ||
                std::abs(qBlue(p[x]) - qBlue(q[x])) > 24)
                ++changed;
    }
    return double(changed) / (double(a.width() / 2) * (a.height() / 2));
}

class TextPanelInEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        for (const Category& category : SharedManager::shared().templates.categories) {
            for (const ProjectPtr& candidate : category.makeProjects())
                if (!candidate->textArray.isEmpty()) {
                    project = candidate;
                    break;
                }
            if (project) break;
        }
        ASSERT_TRUE(project) << "no shipped template has a text";
        text = project->textArray.first();
        project->resetHistory();
        EditorWidgetServices services{.store = std::make_shared<ProjectListStore>(list)};
        services.installers = {installTools(), installCanvas, [this](EditorWidget& editor) {
                                   part = installTextPanel()(editor);
                                   return part;
                               }};
        screen = std::make_unique<EditorWidget>(project, false, std::move(services));
        screen->resize(900, 900);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        view = screen->videoView();
        QTRY_VERIFY_WITH_TIMEOUT(view->player() && view->player()->currentFrame(), 30000);
    }
    void TearDown() override {
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    // The text selected as the timeline selects it, then the playhead where it stands whole.
    void selectText() {
        screen->controller().timelineItemSelected(text, nullptr);
        panel = textPanelOf(part);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isVisible());
        screen->controller().seekPreview(text->atTime + std::min(text->duration * 0.7, 3.0));
        settle();
    }
    // Waits for the redraw a change asks for (gathered, built, then sought): until the player
    // plays another item than before (when given), and its newest frame is the one at the
    // editor's time and has stayed for a while (builds may still be on their way before).
    void settle(const platform::media::PlayerItemPtr& before = nullptr) {
        QImage last;
        int steady = 0;
        for (int i = 0; i < 400 && steady < 12; ++i) {
            QTest::qWait(100);
            auto* player = view->player();
            if (!player || !player->currentFrame()) continue;
            if (before && player->currentItem() == before) continue;
            const double shown = player->currentFrameTime().seconds();
            if (std::abs(shown - screen->controller().seekTime()) > 0.02) {
                steady = 0;
                continue;
            }
            const QImage now = frame();
            steady = !last.isNull() && difference(now, last) == 0 ? steady + 1 : 0;
            last = now;
        }
    }
    platform::media::PlayerItemPtr item() const {
        return view->player() ? view->player()->currentItem() : nullptr;
    }
    QImage frame() const {
        const auto buffer = view->player() ? view->player()->currentFrame() : nullptr;
        return buffer ? buffer->wrap().copy().convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    static void clickCell(CellStrip* strip, int index) {
        ASSERT_TRUE(lumvik::testing::clickStripCell(strip, index)) << index;
    }
    // What the user sees of the preview: the movie's frame, and over it the canvas with the
    // selected text in place.
    QImage seen() const { return view->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // One change made through the panel, of steps undo steps, shows where the user looks; undo
    // shows what was there before it.
    void expectShownAndUndone(const char* what, const std::function<void()>& change,
                              int steps = 1) {
        SCOPED_TRACE(what);
        const QImage before = seen();
        auto shown = item();
        change();
        settle(shown);
        EXPECT_GT(difference(seen(), before), 0.0005) << "the change shows in the preview";
        shown = item();
        for (int i = 0; i < steps; ++i) QTest::mouseClick(screen->button("btnUndo"), Qt::LeftButton);
        settle(shown);
        // Undo makes new layer objects: select the restored text again.
        text = project->textArray.first();
        selectText();
        EXPECT_LT(difference(seen(), before), 0.0005) << "undo restores the look";
    }

    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    TextInfoPtr text;
    std::shared_ptr<EditorParts> part;
    std::unique_ptr<EditorWidget> screen;
    VideoPlayerView* view = nullptr;
    TextEditView* panel = nullptr;
};

TEST_F(TextPanelInEditor, EachChangeShowsInThePreviewAndUndoRestoresIt) {
    selectText();
    // Every frame compared below comes from a redraw, this first one too, and undo goes back to
    // a state that has been drawn: a template's stored text box is renewed by its first drawing
    // (its size from the font's measures), which the opening snapshot predates.
    const auto opened = item();
    screen->controller().rebuildPlayer();
    settle(opened);
    screen->controller().commitHistory();
    const SharedManager& shared = SharedManager::shared();
    const QStringList& colors = shared.color.colorArray;
    ASSERT_GE(colors.size(), 4);
    // A colour far from the text's own.
    const QString color = colors.contains("#ff0000") ? QStringLiteral("#ff0000") : colors[3];

    expectShownAndUndone("font", [&] {
        panel->textFont()->enAction();
        const int rows = panel->textFont()->collection()->count();
        ASSERT_GT(rows, 1);
        // A font other than the text's own.
        int row = 0;
        while (row < rows && panel->textFont()->model().fontName(row) == text->textFont) ++row;
        QTest::mouseClick(panel->textFont()->collection()->viewport(), Qt::LeftButton, {},
                          panel->textFont()
                              ->collection()
                              ->visualItemRect(panel->textFont()->collection()->item(row))
                              .center());
        EXPECT_EQ(text->textFont, panel->textFont()->model().fontName(row));
    });
    expectShownAndUndone("colour", [&] {
        panel->toolView()->tapTitle("Color");
        clickCell(panel->textColor()->colorCollection(), int(colors.indexOf(color)));
        EXPECT_EQ(text->textColor, color);
    });
    expectShownAndUndone("gradient", [&] {
        panel->toolView()->tapTitle("Text Gradient");
        clickCell(panel->textGradient()->colorRow(0), int(colors.indexOf(color)));
        EXPECT_EQ(text->startColor, color);
    });
    expectShownAndUndone("stroke", [&] {
        panel->toolView()->tapTitle("Stroke");
        panel->textStroke()->sliderStrokeSize()->setValue(8);
        clickCell(panel->textStroke()->colorCollection(), int(colors.indexOf(color)));
        // The width comes from the slider's own action.
        panel->textStroke()->sliderStrokeSize()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(text->textStrokeColor, color);
        EXPECT_GT(text->textStrokeWidth, 0);
    }, 2);  // the colour, and the width
    expectShownAndUndone("shadow", [&] {
        panel->toolView()->tapTitle("Shadow");
        panel->textShadow()->sliderShadowX()->triggerAction(QAbstractSlider::SliderToMaximum);
        panel->textShadow()->sliderShadowY()->triggerAction(QAbstractSlider::SliderToMaximum);
        clickCell(panel->textShadow()->colorCollection(), int(colors.indexOf(color)));
        EXPECT_EQ(text->textShadowColor, color);
    }, 3);  // each offset, and the colour
    expectShownAndUndone("pattern", [&] {
        panel->toolView()->tapTitle("Pattern");
        clickCell(panel->textPattern()->patternsView(), 1);
        EXPECT_EQ(text->textPattern, "pattern1");
    });
    expectShownAndUndone("style", [&] {
        panel->toolView()->tapTitle("Style");
        TextAnimationView* styles = panel->textAnimation();
        // The glow category: a neon style changes every frame of the text.
        clickCell(styles->collectionCategory(), 1);
        clickCell(styles->collectionItem(), 0);
        QTRY_VERIFY(text->isNeon > 0);
        EXPECT_FALSE(panel->isVisible()) << "the text is let go and the panel closes";
        EXPECT_TRUE(styles->cellArray().isEmpty()) << "the previews stopped with the panel";
    });
}

TEST_F(TextPanelInEditor, AnImportedFontJoinsTheOpenFavouritesAtOnceInItsOwnWeight) {
    const QString bold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (!QFileInfo::exists(bold)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    selectText();
    TextFontView* fonts = panel->textFont();
    fonts->favorAction();
    const int rows = fonts->collection()->count();

    screen->controller().importFont();
    screen->controller().documentsPicked({bold});
    ASSERT_EQ(fonts->collection()->count(), rows + 1) << "the open list shows the new font";
    const QString name = fonts->model().fontName(rows);
    EXPECT_EQ(text->textFont, name) << "the selected text takes it";
    FontCell* cell = fonts->rowCell(rows);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(QFontInfo(cell->textView()->font()).bold());
}

}  // namespace
