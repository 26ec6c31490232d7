// The in-place text's style: the rasteriser's look scaled to the layer's height on screen.

#include <gtest/gtest.h>

#include <QTextDocument>

#include "CanvasTestSupport.h"
#include "lumvik/editor/canvas/TextViewStyle.h"
#include "lumvik/text/TextMeasure.h"
#include "lumvik/text/TextRasteriser.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The canvas height at which the text is drawn at m on-screen points per raster point.
double canvasHeightFor(const TextInfo& text, double m) {
    return m * text.textSize(textRenderFontSize).height() / text.transInfo->scale;
}

TEST(TextViewStyle, StrokeIsTheIntegerPartOfTheScaledNegatedWidth) {
    auto text = placedText("Stroke", 0, 0, 0.2);
    text->textStrokeColor = "#ff0000";
    struct Case {
        double width;
        int attribute;
    };
    for (const Case c : {Case{0.3, 0}, Case{1, -2}, Case{2.6, -5}, Case{-3, 0}}) {
        text->textStrokeWidth = c.width;
        const auto style = styleTextView(*text, canvasHeightFor(*text, 2));
        ASSERT_TRUE(style);
        EXPECT_NEAR(style->factor, 2, 1e-9);
        EXPECT_EQ(style->strokeAttribute, c.attribute) << c.width;
        EXPECT_EQ(style->strokePen().style() == Qt::NoPen, c.attribute == 0) << c.width;
    }
    text->textStrokeWidth = 1;
    const auto style = styleTextView(*text, canvasHeightFor(*text, 2));
    EXPECT_DOUBLE_EQ(style->strokePen().widthF(), 0.02 * style->font.pixelSize());
    EXPECT_EQ(style->strokePen().color(), QColor("#ff0000"));
}

TEST(TextViewStyle, GradientFillsOnlyWhenNoStopIsBlack) {
    auto text = placedText("Fill", 0, 0, 0.2);
    text->textColor = "#00ff00";
    struct Case {
        QString start, middle, end;
        bool gradient;
    };
    const Case cases[] = {
        {"#ff0000", "#00ff00", "#0000ff", true},
        {"#ff0000", "#000000", "#0000ff", false},
        {"#000000", "#000000", "#000000", false},
        {"#000000", "#ffffff", "#ffffff", false},
    };
    for (const Case& c : cases) {
        text->startColor = c.start;
        text->middleColor = c.middle;
        text->endColor = c.end;
        const auto style = styleTextView(*text, 500);
        ASSERT_TRUE(style);
        EXPECT_EQ(style->fill.style() == Qt::TexturePattern, c.gradient) << c.middle.toStdString();
        if (!c.gradient) {
            EXPECT_EQ(style->fill.color(), QColor("#00ff00"));
        }
    }
}

TEST(TextViewStyle, SizeShadowAlignmentAndOpacityFollowTheLayer) {
    auto text = placedText("Wide line\nab", 0, 0, 0.1);
    text->alignment = AlignmentType::center;
    text->opacity = 0.5;
    text->textShadowColor = "#112233";
    text->textShadowX = 3;
    text->textShadowY = 2;
    const auto style = styleTextView(*text, canvasHeightFor(*text, 0.1));
    ASSERT_TRUE(style);
    const double m = style->factor;
    EXPECT_NEAR(m, 0.1, 1e-9);
    EXPECT_NEAR(style->size.width(), 1.75 * 450 * m + textraster::advance(style->font, "Wide line"),
                1e-6);
    // Two lines of about the layer's height on screen between them.
    EXPECT_NEAR(style->size.height(), text->textSize(450).height() * m,
                0.25 * style->size.height());
    EXPECT_TRUE(style->hasShadow);
    EXPECT_EQ(style->shadowColor, QColor("#112233"));
    EXPECT_NEAR(style->shadowOffset.x(), 3 * m, 1e-12);
    EXPECT_NEAR(style->shadowOffset.y(), -2 * m, 1e-12);
    EXPECT_EQ(style->alignment, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(style->opacity, 0.5);

    QTextDocument document;
    style->applyTo(document, text->text);
    EXPECT_EQ(document.toPlainText(), text->text);
    EXPECT_EQ(document.blockCount(), 2);

    text->textShadowX = 0.1;
    text->textShadowY = 0.05;
    EXPECT_FALSE(styleTextView(*text, 500)->hasShadow);
    // No size on screen, no font: the view keeps its look.
    text->transInfo->scale = 0;
    EXPECT_FALSE(styleTextView(*text, 500));
}

}  // namespace
