// The text panels offscreen with real events, over the shipped catalogue and a recording
// delegate.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "QtTry.h"
#include "RecordingTextDelegate.h"
#include "StripClicks.h"
#include "lumvik/global/Global.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/panels/text/widgets/TextCells.h"
#include "lumvik/panels/text/widgets/TextColorViews.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/panels/text/widgets/TextLineViews.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"
#include "lumvik/storedform/PropertyList.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Simulated clicks, drags and slider steps drive the widgets, and the results are read from the
// delegate's list of calls, from what the widgets show and from the favourites file. A test binds
// one prepared text to a panel, and reloadContent then opens the Font sub-panel. The panel shares
// that text with the test, so a value changed afterwards appears when its sub-tool is chosen
// again. clearContent closes the panel before another text is bound. Changes that need not be
// complete when an event returns are polled.
class TextPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        // The favourites are written to the folder this variable names, so it is set before a test
        // makes its widgets, and each test starts with an empty folder.
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        text = TextInfo::initWithDictionary({});
        text->text = "Hello";
        text->textLineHeight = 0.25;
        text->opacity = 1;
        text->textStrokeWidth = 3;
        text->textShadowX = 4;
        text->textShadowY = -6;
    }
    // The temporary folder is deleted with the fixture, after this call, so the variable must not
    // go on naming it for the next test.
    void TearDown() override { qunsetenv("LUMVIK_DOCUMENTS"); }

    // The text is bound before reloadContent because the strip stays empty without one. The wait
    // uses EXPECT, as the ASSERT macros of GoogleTest work only in functions that return void. The
    // delegate is a fixture member and so outlives the panel, which the test itself holds.
    std::unique_ptr<TextEditView> openPanel() {
        auto panel = std::make_unique<TextEditView>(SharedManager::shared());
        panel->resize(760, 290);
        panel->bindText(text);
        panel->attachDelegate(&delegate);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->reloadContent();
        return panel;
    }
    // Clicks the middle of a cell of a strip.
    static void clickCell(CellStrip* strip, int index) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and is still marked as failed.
        ASSERT_TRUE(lumvik::testing::clickStripCell(strip, index)) << index;
    }

    QTemporaryDir documents;
    TextInfoPtr text;
    RecordingTextDelegate delegate;
};

TEST_F(TextPanels, BindingSeedsSlidersAndLabelsAndOpeningShowsFont) {
    auto panel = openPanel();
    // The bound text has a textLineHeight of 0.25, and 0.25 times 150 is 37.5, shown without its
    // fraction.
    EXPECT_EQ(panel->labelSize()->text(), "37");
    EXPECT_EQ(panel->labelOpacity()->text(), "1.0");
    EXPECT_FLOAT_EQ(panel->textStroke()->sliderStrokeSize()->value(), 3);
    EXPECT_FLOAT_EQ(panel->textShadow()->sliderShadowX()->value(), 4);
    EXPECT_FLOAT_EQ(panel->textShadow()->sliderShadowY()->value(), -6);
    EXPECT_EQ(panel->toolView()->categoryArray().size(), 10);
    // backupToolView is the sub-panel now open, which the other tests use to see where a tap has
    // led.
    EXPECT_EQ(panel->backupToolView(), panel->textFont());
    EXPECT_TRUE(panel->textFont()->categoryView()->isVisible()) << "the chooser covers the list";
}

TEST_F(TextPanels, WithoutATextTheStripIsEmpty) {
    TextEditView panel(SharedManager::shared());
    panel.attachDelegate(&delegate);
    panel.reloadContent();
    EXPECT_TRUE(panel.toolView()->categoryArray().isEmpty());
    // With no text bound there is nothing to align, so even a direct call must not reach the
    // delegate.
    panel.selectSubTool("AlignmentL");
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(TextPanels, SlidersReportWhileDraggingAndOnRelease) {
    auto panel = openPanel();
    FloatSlider* size = panel->sliderTextSize();
    // A drag of the knob to the right.
    QStyleOptionSlider option;
    // The knob's place depends on the style and the current value, so the style is asked for it
    // with an option filled like the slider. The calls qualified with QSlider read the slider's
    // integer scale, which the style needs, and not the float value that FloatSlider gives.
    option.initFrom(size);
    option.orientation = Qt::Horizontal;
    option.minimum = size->QSlider::minimum();
    option.maximum = size->QSlider::maximum();
    option.sliderPosition = option.sliderValue = size->QSlider::value();
    const QPoint knob =
        size->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, size)
            .center();
    QTest::mousePress(size, Qt::LeftButton, {}, knob);
    QTest::mouseMove(size, knob + QPoint(40, 0));
    QTest::mouseRelease(size, Qt::LeftButton, {}, knob + QPoint(40, 0));
    // A drag can report several sizes, depending on the moves delivered, so the test asks for at
    // least one. The end of the edit must come last, after the release.
    ASSERT_FALSE(delegate.named("textSizeChanged").isEmpty());
    EXPECT_EQ(panel->labelSize()->text(), TextEditModel::sizeLabel(size->value()));
    EXPECT_EQ(delegate.calls.last(), "textEditEnded");
    // A page step changes the value without the mouse and has to be reported exactly once.
    panel->sliderTextOpacity()->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(delegate.named("textOpacityChanged").size(), 1);
    EXPECT_EQ(panel->labelOpacity()->text(),
              TextEditModel::opacityLabel(panel->sliderTextOpacity()->value()));
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.calls.last(), "closeTextPanel");
}

TEST_F(TextPanels, AlignmentKeepsTheSubPanelAndStrokeAndShadowReseed) {
    auto panel = openPanel();
    panel->toolView()->tapTitle("Color");
    EXPECT_EQ(panel->backupToolView(), panel->textColor());
    int typingEnded = 0;
    // Counts the signal that ends typing on the canvas. Tapping a tool sends it, but the reload
    // below must not, although it also opens a sub-panel.
    QObject::connect(panel.get(), &TextEditView::endCanvasTyping, [&] { ++typingEnded; });
    panel->reloadContent();
    EXPECT_EQ(typingEnded, 0) << "opening the panel is no choice of a sub-tool";
    panel->toolView()->tapTitle("Color");
    // Set back to zero so that the 1 expected below belongs to the alignment tap alone.
    typingEnded = 0;
    panel->toolView()->tapTitle("AlignmentR");
    // An alignment has no sub-panel of its own, so the one already open stays.
    EXPECT_EQ(panel->backupToolView(), panel->textColor());
    EXPECT_EQ(delegate.calls.last(), "textAlignmentChosen(2)");
    EXPECT_EQ(typingEnded, 1) << "an alignment still ends typing";

    panel->toolView()->tapTitle("Stroke");
    EXPECT_EQ(panel->backupToolView(), panel->textStroke());
    // The slider is moved to 9 while the text gets 5, so the 5 expected after the second tap can
    // come only from the text. Stroke is already open then, which shows that tapping the open tool
    // fills its slider again.
    panel->textStroke()->sliderStrokeSize()->setValue(9);
    text->textStrokeWidth = 5;
    panel->toolView()->tapTitle("Stroke");
    EXPECT_EQ(panel->backupToolView(), panel->textStroke());
    EXPECT_FLOAT_EQ(panel->textStroke()->sliderStrokeSize()->value(), 5);
    text->textShadowX = 1;
    text->textShadowY = 2;
    // Binding had filled these sliders with 4 and -6, so 1 and 2 show that the tap reads the text
    // anew.
    panel->toolView()->tapTitle("Shadow");
    EXPECT_FLOAT_EQ(panel->textShadow()->sliderShadowX()->value(), 1);
    EXPECT_FLOAT_EQ(panel->textShadow()->sliderShadowY()->value(), 2);
    EXPECT_FALSE(panel->textStroke()->isVisible());
}

TEST_F(TextPanels, ReopeningForAnotherTextShowsFontAgain) {
    auto panel = openPanel();
    panel->toolView()->tapTitle("Pattern");
    EXPECT_EQ(panel->backupToolView(), panel->textPattern());
    // The panel is left on Pattern, and closing it must drop that choice, or the next text would
    // open with Pattern and not Font.
    panel->clearContent();
    TextInfoPtr other = TextInfo::initWithDictionary({});
    other->textLineHeight = 0.5;
    panel->bindText(other);
    panel->reloadContent();
    EXPECT_EQ(panel->backupToolView(), panel->textFont());
    EXPECT_FALSE(panel->textPattern()->isVisible());
    // The other text has a textLineHeight of 0.5, and 0.5 times 150 is 75.
    EXPECT_EQ(panel->labelSize()->text(), "75");
}

TEST_F(TextPanels, ColourStyleAndGradientRowsReportTheirChoices) {
    auto panel = openPanel();
    const SharedManager& shared = SharedManager::shared();
    // The test uses colours 0 to 2 and style 1, so it stops here if the catalogue is shorter.
    ASSERT_GT(shared.color.colorArray.size(), 2);
    ASSERT_GT(shared.textStyle.styles.size(), 1);
    panel->toolView()->tapTitle("Color");
    clickCell(panel->textColor()->colorCollection(), 2);
    EXPECT_EQ(delegate.calls.last(), "textColorChosen(" + shared.color.colorArray[2] + ")");
    auto* swatch = qobject_cast<TextSubColorCell*>(panel->textColor()->colorCollection()->cell(2));
    ASSERT_TRUE(swatch);
    // The chosen swatch is marked with a white border in its style sheet, so changing how the mark
    // is written changes this check.
    EXPECT_TRUE(swatch->colorView()->styleSheet().contains("1px solid white"));
    clickCell(panel->textColor()->styleCollection(), 1);
    const TextStyle& style = shared.textStyle.styles[1];
    // Both colours are filled in by one arg call and the width by a second one, in the form in
    // which the recording delegate writes its calls.
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("textStyleChosen(%1,%2,%3)")
                                         .arg(style.textColor, style.strokeColor)
                                         .arg(style.strokeWidth));

    panel->toolView()->tapTitle("Text Gradient");
    // Each row gets a different colour index, so a row wired to the wrong end of the gradient
    // would show in the last three calls.
    clickCell(panel->textGradient()->colorRow(0), 0);
    clickCell(panel->textGradient()->colorRow(1), 1);
    clickCell(panel->textGradient()->colorRow(2), 2);
    EXPECT_EQ(delegate.calls.mid(delegate.calls.size() - 3),
              QStringList({"gradientStartChosen(" + shared.color.colorArray[0] + ")",
                           "gradientMiddleChosen(" + shared.color.colorArray[1] + ")",
                           "gradientEndChosen(" + shared.color.colorArray[2] + ")"}));

    panel->toolView()->tapTitle("Stroke");
    clickCell(panel->textStroke()->colorCollection(), 1);
    EXPECT_EQ(delegate.calls.last(), "textStrokeColorChosen(" + shared.color.colorArray[1] + ")");
    // A page step is a whole change: its value, then its end.
    panel->textStroke()->sliderStrokeSize()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The value is the last call but one, because the end of the edit follows it.
    EXPECT_TRUE(delegate.calls.at(delegate.calls.size() - 2).startsWith("textStrokeWidthChanged("));
    EXPECT_EQ(delegate.calls.last(), "textEditEnded");
    panel->toolView()->tapTitle("Shadow");
    clickCell(panel->textShadow()->colorCollection(), 0);
    EXPECT_EQ(delegate.calls.last(), "textShadowColorChosen(" + shared.color.colorArray[0] + ")");
    panel->textShadow()->sliderShadowY()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_TRUE(delegate.calls.at(delegate.calls.size() - 2).startsWith("textShadowYChanged("));
    EXPECT_EQ(delegate.calls.last(), "textEditEnded");
}

TEST_F(TextPanels, PatternItemsStoreTheirNames) {
    auto panel = openPanel();
    panel->toolView()->tapTitle("Pattern");
    CellStrip* patterns = panel->textPattern()->patternsView();
    ASSERT_EQ(patterns->count(), 8);
    auto* first = qobject_cast<PatternCell*>(patterns->cell(0));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->image().isNull()) << "found with its extension";
    // Item 2 is listed as pattern2, without an extension, and its picture must load all the same.
    EXPECT_FALSE(qobject_cast<PatternCell*>(patterns->cell(2))->image().isNull())
        << "found without one";
    // Items 2 and 7 carry the same name, so they report the same pattern. Item 0 reports its name
    // with the extension, just as it is listed.
    for (int index : {2, 7, 0}) clickCell(patterns, index);
    EXPECT_EQ(delegate.calls.mid(delegate.calls.size() - 3),
              QStringList({"textPatternChosen(pattern2)", "textPatternChosen(pattern2)",
                           "textPatternChosen(pattern0.png)"}));
}

class FontPanel : public TextPanels {
  protected:
    // The base SetUp comes first because it names the documents folder and makes the text. The
    // list is small and fixed, and it includes a font name with no file behind it, so the tests do
    // not depend on the shipped catalogue.
    void SetUp() override {
        TextPanels::SetUp();
        const QVariantList shipped{
            QVariantMap{{"category", "English"},
                        {"fonts", QVariantList{"Lato-Black.ttf", "missing-font.ttf"}}},
            QVariantMap{{"category", "Arabic"}, {"fonts", QVariantList{"Amiri-Bold.ttf"}}}};
        fonts = FontManager::initWithArray(shipped);
        view = std::make_unique<TextFontView>(fonts);
        view->setDelegate(&delegate);
        view->resize(700, 200);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->reloadContent();
    }
    QStringList storedFavourites() const {
        const auto value = readPropertyList(documents.filePath("favorFonts"));
        // No readable file gives an empty list, as before the first star.
        return value ? value->toMap().value("fonts").toStringList() : QStringList();
    }

    FontManager fonts;
    // Declared after fonts, so it is destroyed first; the view was built on that manager.
    std::unique_ptr<TextFontView> view;
};

TEST_F(FontPanel, RowsDrawTheirFontAndAMissingFontFallsBack) {
    QTest::mouseClick(view->categoryButton(0), Qt::LeftButton);
    // The chooser need not be gone when the click returns, so this waits for it before the rows
    // are examined.
    QTRY_VERIFY(!view->categoryView()->isVisible());
    ASSERT_EQ(view->collection()->count(), 2);
    EXPECT_FALSE(view->btnImport()->isVisible());
    FontCell* lato = view->rowCell(0);
    EXPECT_EQ(lato->textView()->text(), "Corvane");
    EXPECT_EQ(lato->textView()->font().family(), Global::registerFont("Lato-Black.ttf"));
    // Without this check the line above could pass with the fallback font if Lato were not
    // registered. The row of the missing font must show that fallback.
    EXPECT_NE(lato->textView()->font().family(), Global::font("Arial", 17).family());
    EXPECT_EQ(view->rowCell(1)->textView()->font().family(), Global::font("Arial", 17).family());
    EXPECT_TRUE(lato->imgStarOff()->isVisible());
    EXPECT_FALSE(lato->imgStarOn()->isVisible());
    EXPECT_FALSE(lato->btnDelete()->isVisible());

    // An item view takes its mouse events on the viewport, so the click goes there, at the middle
    // of the first row.
    QTest::mouseClick(view->collection()->viewport(), Qt::LeftButton, {},
                      view->collection()->visualItemRect(view->collection()->item(0)).center());
    EXPECT_EQ(delegate.calls.last(), "setTextFont(Lato-Black.ttf)");

    // Going back brings the chooser up again, which is needed to reach another category's button.
    view->backAction();
    EXPECT_TRUE(view->categoryView()->isVisible());
    QTest::mouseClick(view->categoryButton(1), Qt::LeftButton);
    ASSERT_EQ(view->collection()->count(), 1);
    EXPECT_EQ(view->rowCell(0)->textView()->text(), "Corvane - Corvane");
}

TEST_F(FontPanel, AStarWritesTheFavouritesAndTheFavouritesShowDelete) {
    view->enAction();
    // enAction has opened the English list, so row 0 is Lato-Black.ttf. The row is fetched again
    // after the click, so the checks hold even if the cell has been replaced.
    QTest::mouseClick(view->rowCell(0)->imgStarOff(), Qt::LeftButton);
    EXPECT_EQ(storedFavourites(), QStringList{"Lato-Black.ttf"});
    EXPECT_TRUE(view->rowCell(0)->imgStarOn()->isVisible());
    EXPECT_FALSE(view->rowCell(0)->imgStarOff()->isVisible());

    view->backAction();
    // Button 2 opens the favourites, where the delete button takes the place of both stars.
    QTest::mouseClick(view->categoryButton(2), Qt::LeftButton);
    EXPECT_TRUE(view->btnImport()->isVisible());
    ASSERT_EQ(view->collection()->count(), 1);
    FontCell* favourite = view->rowCell(0);
    EXPECT_TRUE(favourite->btnDelete()->isVisible());
    EXPECT_FALSE(favourite->imgStarOn()->isVisible());
    EXPECT_FALSE(favourite->imgStarOff()->isVisible());
    QTest::mouseClick(view->btnImport(), Qt::LeftButton);
    EXPECT_EQ(delegate.calls.last(), "importFont");

    QTest::mouseClick(favourite->btnDelete(), Qt::LeftButton);
    // The row is removed by a click on its own button, so its disappearance is waited for, not
    // expected at once.
    QTRY_COMPARE(view->collection()->count(), 0);
    EXPECT_TRUE(storedFavourites().isEmpty());
    EXPECT_TRUE(view->btnImport()->isVisible());
}

// A row reads from the screen's leading edge: the sample at the start, the star at the end, in
// a right-to-left screen mirrored as the rest of it, whatever the sample's own script.
TEST_F(FontPanel, ARowIsMirroredInARightToLeftScreen) {
    // The ink of the row's sample, in the row's coordinates.
    const auto inkOf = [](FontCell* cell) {
        QLabel* label = cell->textView();
        const QImage picture = label->grab().toImage();
        // The corner pixel is taken as the background, and every pixel that differs from it counts
        // as ink.
        const QRgb ground = picture.pixel(0, 0);
        // These starting values lie outside the picture. If no ink is found the rectangle ends
        // before it begins, and the isValid check below stops the test.
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != ground) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // A grab is in device pixels. On a screen with a ratio of 2 a label 100 wide gives a
        // picture 200 wide, so ink found at 20 is at 10 in the label.
        const double scale = double(label->width()) / picture.width();
        return QRect(label->mapTo(cell, QPoint(int(left * scale), 0)),
                     label->mapTo(cell, QPoint(int(right * scale), label->height() - 1)));
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        view->setLayoutDirection(direction);
        // The second pass starts with the English list still open, so the chooser has to come back
        // before its button can be clicked.
        view->backAction();
        QTest::mouseClick(view->categoryButton(0), Qt::LeftButton);
        QTRY_VERIFY(!view->categoryView()->isVisible());
        FontCell* cell = view->rowCell(0);
        ASSERT_TRUE(cell);
        // Lets pending layout work finish, as the positions read next would otherwise be those
        // from before the change of direction.
        QApplication::processEvents();
        const QRect star(cell->imgStarOff()->pos(), cell->imgStarOff()->size());
        const QRect ink = inkOf(cell);
        ASSERT_TRUE(ink.isValid());
        const int middle = cell->width() / 2;
        // The star must lie wholly in the trailing half, and the ink must begin within 40 pixels
        // of the leading edge; the two limits swap sides with the direction.
        if (direction == Qt::LeftToRight) {
            EXPECT_GT(star.left(), middle);
            EXPECT_LT(ink.left(), 40) << "the sample starts at the left";
        } else {
            EXPECT_LT(star.right(), middle);
            EXPECT_GT(ink.right(), cell->width() - 40) << "the sample starts at the right";
        }
        EXPECT_FALSE(ink.intersects(star));
        // The mirrored star still takes its click.
        QTest::mouseClick(cell->imgStarOff(), Qt::LeftButton);
        EXPECT_EQ(storedFavourites(), QStringList{"Lato-Black.ttf"});
        // Takes the star off again, so the second direction also starts with no favourites and an
        // unlit star.
        QTest::mouseClick(view->rowCell(0)->imgStarOn(), Qt::LeftButton);
        EXPECT_TRUE(storedFavourites().isEmpty());
    }
}

TEST_F(TextPanels, StylePreviewsPlayOncePerCellAndStopWhenThePanelCloses) {
    const TextAnimManager& catalogue = SharedManager::shared().textAnim;
    ASSERT_FALSE(catalogue.categories.isEmpty());
    auto panel = openPanel();
    panel->toolView()->tapTitle("Style");
    TextAnimationView* styles = panel->textAnimation();
    EXPECT_EQ(panel->backupToolView(), styles);
    EXPECT_EQ(styles->collectionCategory()->count(), catalogue.categories.size());
    ASSERT_EQ(styles->collectionItem()->count(), catalogue.categories[0].templates.size());
    // Previews may start after the tap has returned, so the first one is waited for before its
    // cell is used.
    QTRY_VERIFY(!styles->cellArray().isEmpty());
    StyleItemCell* first = styles->itemCell(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPlaying());
    // The player has to produce a real frame, which can take long on a slow machine, hence the
    // wait of up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(first->videoView()->player()->currentFrame(), 20000);
    const auto frame = first->videoView()->player()->currentFrame();
    // The larger side is measured, so the check holds for upright and wide styles alike.
    EXPECT_EQ(std::max(frame->width(), frame->height()), 640);

    // A second update meets cells that already play. Comparing the list with a set of the same
    // cells shows that none was entered twice.
    styles->updatePreviews();
    const QList<StyleItemCell*> listed = styles->cellArray();
    EXPECT_EQ(QSet<StyleItemCell*>(listed.begin(), listed.end()).size(), listed.size());

    clickCell(styles->collectionItem(), 0);
    EXPECT_TRUE(delegate.calls.last().startsWith("applyTextAnimation("));
    const double duration =
        styles->styles().styleList()[0]->textArray.first()->filterGroup.baseArray.first()->duration;
    // The tap moves the speed slider to the duration held in the first filter record of the
    // style's text.
    EXPECT_FLOAT_EQ(styles->speedSlider()->value(), static_cast<float>(duration));

    // Closing the panel stops the previews and releases their players but keeps the cells, which
    // is why first can still be read below.
    panel->clearContent();
    EXPECT_TRUE(styles->cellArray().isEmpty());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->videoView()->player(), nullptr);
}

// Each style category's chip holds its title whole in the bold of a chosen chip, whatever the
// language of the catalogue's titles.
TEST_F(TextPanels, AChosenStyleChipHoldsItsBoldTitle) {
    auto panel = openPanel();
    panel->toolView()->tapTitle("Style");
    CellStrip* chips = panel->textAnimation()->collectionCategory();
    ASSERT_GT(chips->count(), 0);
    for (int i = 0; i < chips->count(); ++i) {
        // The chip is chosen before it is measured, because the bold of a chosen chip can be wider
        // than its normal lettering.
        clickCell(chips, i);
        auto* chip = qobject_cast<StyleCategoryCell*>(chips->cell(i));
        ASSERT_TRUE(chip);
        ASSERT_TRUE(chip->isCellSelected());
        QLabel* label = chip->label();
        // contentsRect leaves out the label's margins, so the title has to fit into the space
        // where it is really drawn.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
    }
}

// The shadow's X is a direction on the picture: dragging its knob to the right moves the shadow
// to the right in a right-to-left interface too. Y is no direction across the screen and
// follows the interface.
TEST(TextShadowSliders, DraggingXRightMovesTheShadowRightInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        // This view stands alone with no delegate attached, so dragging has to work without one.
        TextShadowView view(SharedManager::shared());
        view.setLayoutDirection(direction);
        view.resize(420, 160);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        FloatSlider* x = view.sliderShadowX();
        x->setValue(0);
        // The knob of 0 is at the middle of the symmetric range.
        const QPoint knob(x->width() / 2, x->height() / 2);
        QTest::mousePress(x, Qt::LeftButton, {}, knob);
        // The drag goes 60 pixels to the right in six moves of 10, starting on the knob.
        for (int step = 1; step <= 6; ++step) QTest::mouseMove(x, knob + QPoint(10 * step, 0));
        QTest::mouseRelease(x, Qt::LeftButton, {}, knob + QPoint(60, 0));
        // Qt mirrors a horizontal slider in a right-to-left layout, where a drag to the right
        // would lower the value and leave it below 0. A value above 0 in both passes shows that X
        // is kept from mirroring, while Y takes the view's direction.
        EXPECT_GT(x->value(), 0);
        EXPECT_EQ(view.sliderShadowY()->layoutDirection(), direction);
    }
}

}  // namespace
