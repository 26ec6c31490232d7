// The in-place text's style: the rasteriser's drawing and an editable layout of the same words,
// scaled to the layer's box on screen.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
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

TEST(TextViewStyle, ThePictureAndTheLinesFillTheLayersBoxOnScreen) {
    auto text = placedText("Wide line\nab", 0, 0, 0.1);
    text->alignment = AlignmentType::center;
    text->opacity = 0.5;
    text->textColor = "#112233";
    const auto style = styleTextView(*text, canvasHeightFor(*text, 0.1));
    ASSERT_TRUE(style);
    EXPECT_NEAR(style->factor, 0.1, 1e-9);
    const QSizeF box = text->textSize(textRenderFontSize) * 0.1;
    EXPECT_NEAR(style->size.width(), box.width(), 1e-6);
    EXPECT_NEAR(style->size.height(), box.height(), 1e-6);
    EXPECT_NEAR(style->picture.width(), box.width(), 1);
    EXPECT_NEAR(style->picture.height(), box.height(), 1);
    EXPECT_EQ(style->alignment, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(style->opacity, 0.5);
    EXPECT_EQ(style->caret, QColor("#112233"));

    // One row of the picture per line, its letters left to the picture.
    QTextDocument document;
    style->applyTo(document, text->text);
    EXPECT_EQ(document.toPlainText(), text->text);
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_NEAR(document.documentLayout()->documentSize().height(), box.height(), 1);
    QTextCursor letter(&document);
    letter.setPosition(1);
    EXPECT_EQ(letter.charFormat().foreground().color().alpha(), 0);

    // No size on screen: the view keeps its look.
    text->transInfo->scale = 0;
    EXPECT_FALSE(styleTextView(*text, 500));
}

}  // namespace
