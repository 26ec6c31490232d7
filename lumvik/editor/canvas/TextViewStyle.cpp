#include "lumvik/editor/canvas/TextViewStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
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

// A pattern named as the pattern panel names it: as given, else with ".png".
QImage patternImage(const QString& name) {
    for (const QString& type : {QString(), QStringLiteral("png")})
        if (const std::optional<QString> path = Global::resourcePath(name, type))
            if (QImage image(*path); !image.isNull()) return image;
    return {};
}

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

double fittingHeight(const TextViewStyle& style, const QString& text) {
    QTextDocument document;
    style.applyTo(document, text);
    return document.documentLayout()->documentSize().height();
}

}  // namespace

QPen TextViewStyle::strokePen() const {
    if (strokeAttribute == 0) return Qt::NoPen;
    QPen pen(strokeColor, std::abs(strokeAttribute) / 100.0 * font.pixelSize());
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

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
    format.setForeground(fill);
    format.setTextOutline(strokePen());
    QTextBlockFormat block;
    block.setAlignment(alignment);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    all.mergeBlockFormat(block);
}

std::optional<TextViewStyle> styleTextView(const TextInfo& text, double canvasHeight) {
    const double u450 = textRenderFontSize;
    // The layer's height on screen is its scale of the canvas's height, as its frame's is.
    const double onScreen = text.transInfo->scale * canvasHeight;
    const double rasterHeight = text.textSize(u450).height();
    if (!(rasterHeight > 0)) return std::nullopt;
    const double m = onScreen / rasterHeight;
    const std::optional<QFont> font = textraster::makeFont(text.textFont, u450 * m);
    if (!font) return std::nullopt;

    TextViewStyle style;
    style.font = *font;
    style.factor = m;
    style.fill = QBrush(Global::colorFromHex(text.textColor));
    if (text.textStrokeWidth > 0) {
        style.strokeColor = Global::colorFromHex(text.textStrokeColor);
        style.strokeAttribute = int(m * -text.textStrokeWidth);
    }
    if (text.textShadowX > 0.1 || text.textShadowY > 0.1) {
        style.hasShadow = true;
        style.shadowColor = Global::colorFromHex(text.textShadowColor);
        style.shadowOffset = {m * text.textShadowX, m * -text.textShadowY};
    }
    style.alignment = alignmentOf(text.alignment);
    style.opacity = text.opacity;

    double width = 0;
    for (const QString& line : textraster::splitLines(text.text))
        width = std::max(width, 1.75 * u450 * m + textraster::advance(*font, line));
    style.size = {width, 0};
    style.size.setHeight(fittingHeight(style, text.text));

    // Stricter than the raster, which draws the gradient unless all three stops are black.
    const QLatin1String black("#000000");
    if (text.startColor != black && text.middleColor != black && text.endColor != black) {
        style.fill = makeGradientImage(
            Global::colorFromHex(text.startColor), Global::colorFromHex(text.middleColor),
            Global::colorFromHex(text.endColor), style.size.width(), style.size.height());
    } else if (!text.textPattern.isEmpty()) {
        if (const QImage pattern = patternImage(text.textPattern); !pattern.isNull())
            style.fill = QBrush(pattern);
    }
    return style;
}

}  // namespace lumvik
