// The simple panels with real clicks and keys: what each reports to its delegate, and the
// geometry of the ratio and swatch cells.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSlider>
#include <QTest>

#include "lumvik/panels/simple/RatioBox.h"
#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/simple/widgets/ColorView.h"
#include "lumvik/panels/simple/widgets/GradientView.h"
#include "lumvik/panels/simple/widgets/RatioView.h"
#include "lumvik/panels/simple/widgets/SliderPanels.h"
#include "lumvik/panels/simple/widgets/SwatchCells.h"

using namespace lumvik;

namespace {

// Records every report of every simple panel.
struct Recorder : ColorViewDelegate,
                  GradientDelegate,
                  RatioViewDelegate,
                  OpacityViewDelegate,
                  VolumeViewDelegate,
                  FontSizeViewDelegate,
                  BlurViewDelegate {
    // All delegates write to one list, so a test can check the order of reports across panels and
    // also that nothing else was reported. Numbers go through arg, which keeps six significant
    // digits: a float 0.1 prints as 0.1 and compares as text.
    void stickerColorChosen(const QString& hex) override { calls << "color " + hex; }
    void stickerGradientChosen(const GradientItem& item) override {
        calls << "gradient " + item.start + " " + item.end;
    }
    void ratioChosen(int index) override { calls << QString("ratio %1").arg(index); }
    void opacityChanged(float value) override { calls << QString("opacity %1").arg(value); }
    void volumeChanged(float value) override { calls << QString("volume %1").arg(value); }
    void fontSizeChanged(double value) override { calls << QString("size %1").arg(value); }
    void stickerScaleChanged(float value) override { calls << QString("scale %1").arg(value); }
    void blurChanged(float value) override { calls << QString("blur %1").arg(value); }
    QStringList calls;
};

// Real clicks need a panel that is laid out and exposed, so tests call this before they touch a
// cell. It returns void because ASSERT macros can only be used in such functions.
void show(QWidget& panel, int width, int height) {
    panel.resize(width, height);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
}

TEST(RatioBox, FitsTheRatioInNineTenthsOfTheRoot) {
    struct Case {
        double width, height, root, boxWidth, boxHeight;
    };
    // The longer side gets 0.9 of the root and the other follows from the ratio: 90 x 9 / 16 =
    // 50.625. A ratio with a zero side gives an empty box in place of a division by zero.
    for (const Case& c : {Case{16, 9, 100, 90, 50.625}, Case{9, 16, 100, 50.625, 90},
                          Case{1, 1, 100, 90, 90}, Case{4, 0, 100, 0, 0}}) {
        const QSizeF box = ratioBoxSize(c.width, c.height, c.root);
        EXPECT_DOUBLE_EQ(box.width(), c.boxWidth);
        EXPECT_DOUBLE_EQ(box.height(), c.boxHeight);
    }
    EXPECT_DOUBLE_EQ(listCellSide(true, 1024, 70), 248.5);
    // With false the width plays no part: the side is the 70 passed last.
    EXPECT_DOUBLE_EQ(listCellSide(false, 1024, 70), 70);
}

TEST(ColorView, ATapReportsTheSwatchColourAndChecksItAlone) {
    Recorder recorder;
    ColorView view({"#ff0000", "#00ff00", ""});
    view.setDelegate(&recorder);
    show(view, 375, 70);
    const auto& cells = view.collectionView()->cells();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0]->height(), cells[0]->width()) << "square swatches";
    EXPECT_EQ(static_cast<ColorCell*>(cells[2])->color(), QColor(Qt::white));
    // The order matters for the checks below: cell 1 is checked first, so finding it unchecked
    // later proves that the second tap cleared it.
    QTest::mouseClick(cells[1], Qt::LeftButton);
    QTest::mouseClick(cells[0], Qt::LeftButton);
    EXPECT_EQ(recorder.calls, (QStringList{"color #00ff00", "color #ff0000"}));
    EXPECT_TRUE(static_cast<ColorCell*>(cells[0])->isChecked());
    EXPECT_FALSE(static_cast<ColorCell*>(cells[1])->isChecked());
}

TEST(GradientView, ATapReportsTheGradient) {
    Recorder recorder;
    GradientView view({{"#111111", "#222222"}, {"#333333", "#444444"}});
    view.setDelegate(&recorder);
    show(view, 375, 70);
    // The second gradient is tapped so that a report of a fixed first entry would fail. Both
    // colours arrive as the catalogue's own strings, while the cell holds them parsed for drawing.
    QTest::mouseClick(view.collectionView()->cells()[1], Qt::LeftButton);
    EXPECT_EQ(recorder.calls, QStringList{"gradient #333333 #444444"});
    auto* cell = static_cast<GradientCell*>(view.collectionView()->cells()[0]);
    EXPECT_EQ(cell->startColor(), QColor("#111111"));
}

TEST(RatioView, CellsDrawTheirBoxAndATapReportsThePosition) {
    Recorder recorder;
    // The second entry is the place of a catalogue entry that is no ratio: it refuses taps.
    RatioView view({{"16:9", 16, 9}, {"broken", 0, 0}, {"1:1", 1, 1}});
    view.setDelegate(&recorder);
    show(view, 375, 80);
    const auto& cells = view.collectionView()->cells();
    ASSERT_EQ(cells.size(), 3);
    // The unusable entry keeps its cell, only disabled. Dropping it would move 1:1 to position 1,
    // and the delegate, which receives nothing but a position, would pick the wrong ratio.
    EXPECT_FALSE(cells[1]->isEnabled());
    QTest::mouseClick(cells[1], Qt::LeftButton);
    auto* wide = static_cast<RatioCell*>(cells[0]);
    const QRectF root = wide->rootRect();
    const QRectF box = wide->ratioBox();
    // 16:9 is wider than high, so the width takes the full 0.9 and the height 9 / 16 of that. The
    // sizes are measured against the cell's real root, since its size depends on the layout.
    EXPECT_DOUBLE_EQ(box.width(), 0.9 * root.height());
    EXPECT_DOUBLE_EQ(box.height(), 0.9 * root.height() * 9 / 16);
    EXPECT_DOUBLE_EQ(box.center().x(), root.center().x());
    QTest::mouseClick(cells[2], Qt::LeftButton);
    // The list holds a single entry, which also proves that the click on the disabled cell
    // reported nothing.
    EXPECT_EQ(recorder.calls, QStringList{"ratio 2"});
}

// Panels are seeded from the layer being edited. If setValue reported back, merely opening a panel
// would count as an edit by the user.
TEST(SliderPanels, SeedingIsSilentAndUserValuesAreReported) {
    Recorder recorder;
    OpacityView opacity;
    VolumeView volume;
    BlurView blur;
    opacity.setDelegate(&recorder);
    volume.setDelegate(&recorder);
    blur.setDelegate(&recorder);
    opacity.setValue(0.5f);
    volume.setValue(7);  // clamped
    EXPECT_FLOAT_EQ(opacity.value(), 0.5f);
    EXPECT_FLOAT_EQ(volume.value(), 1);
    EXPECT_TRUE(recorder.calls.isEmpty());
    // A slider reports only when its value changes, so each key leads away from the seeded value:
    // opacity from 0.5 to the top, volume from 1 to the bottom. Keys are sent straight to the
    // slider, so the panels need not be shown.
    QTest::keyClick(opacity.opacitySlider(), Qt::Key_End);
    QTest::keyClick(volume.volumeSlider(), Qt::Key_Home);
    QTest::keyClick(blur.blurSlider(), Qt::Key_End);
    EXPECT_EQ(recorder.calls, (QStringList{"opacity 1", "volume 0", "blur 1"}));
}

// One slider with one range, 0.1 to 3, serves both uses; isSticker decides which delegate method
// hears of a change.
TEST(SliderPanels, TheSizePanelScalesAStickerOrSizesAText) {
    Recorder recorder;
    FontSizeView size;
    size.setDelegate(&recorder);
    EXPECT_FLOAT_EQ(size.minimum(), 0.1f);
    EXPECT_FLOAT_EQ(size.maximum(), 3);
    QTest::keyClick(size.sizeSlider(), Qt::Key_End);
    // The flag is read when the value changes, so it can be switched on a living panel. Setting it
    // reports nothing by itself, as the two entries below show.
    size.isSticker = true;
    QTest::keyClick(size.sizeSlider(), Qt::Key_Home);
    EXPECT_EQ(recorder.calls, (QStringList{"size 3", "scale 0.1"}));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The platform is read when the application object is built, so it must be set before that. A
    // value already in the environment wins, which lets the tests run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets cannot exist without the application, so it is built before the tests run and
    // outlives them. GoogleTest has taken its own flags out of argv by then.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
