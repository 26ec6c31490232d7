#include "lumvik/editor/canvas/TextViewStyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/text/TextMeasure.h"
#include "lumvik/text/TextRasteriser.h"

namespace lumvik {

namespace {

Qt::Alignment alignmentOf(AlignmentType type) {
    switch (type) {
        case AlignmentType::center:
            return Qt::AlignHCenter;
        case AlignmentType::right:
            return Qt::AlignRight;
        case AlignmentType::left:
            break;
    }
    return Qt::AlignLeft;
}

// The room the widest line leaves at each side of a raster of the text's alignment and paddings,
// in raster points: the fixed margin less the paddings is shared by the alignment.
double sideRoomOf(const TextInfo& text) {
    const double lp = text.leftPadding, rp = text.rightPadding;
    const double free = textRasterMargin - lp - rp;
    double left = lp;
    if (text.alignment == AlignmentType::right) left += free;
    if (text.alignment == AlignmentType::center) left += free / 2;
    return std::max(0.0, std::min(left, textRasterMargin - left));
}

}  // namespace

void TextViewStyle::applyTo(QTextDocument& document, const QString& text) const {
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(alignment);
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    if (document.toPlainText() != text) document.setPlainText(text);
    document.setTextWidth(size.width());
    QTextCharFormat format;
    format.setFont(font);
    // The picture under the layout shows the letters; the layout places the caret on them.
    format.setForeground(Qt::transparent);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    // One row of the picture per line.
    block.setLineHeight(rowHeight, QTextBlockFormat::FixedHeight);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    all.mergeBlockFormat(block);
}

std::optional<TextViewStyle> styleTextView(const TextInfo& text, double canvasHeight) {
    const double u450 = textRenderFontSize;
    // The layer's height on screen is its scale of the canvas's height, as its frame's is.
    const double onScreen = text.transInfo->scale * canvasHeight;
    const QSizeF raster = text.textSize(u450);
    if (!(raster.height() > 0) || !(onScreen > 0) || !std::isfinite(onScreen)) return std::nullopt;
    const double m = onScreen / raster.height();
    const std::optional<QFont> font = textraster::makeFont(text.textFont, u450 * m);
    if (!font) return std::nullopt;
    std::optional<QImage> picture = drawTextPicture(text, m);
    if (!picture) return std::nullopt;

    TextViewStyle style;
    style.font = *font;
    style.factor = m;
    style.alignment = alignmentOf(text.alignment);
    style.opacity = text.opacity;
    style.size = raster * m;
    style.picture = std::move(*picture);
    style.caret = Global::colorFromHex(text.textColor);
    style.rowHeight = style.size.height() / textraster::splitLines(text.text).size();
    style.sideRoom = sideRoomOf(text) * m;
    return style;
}

}  // namespace lumvik
