/*
 * Draws a single line of text that is cut again at each paint for the width the widget has then,
 * and makes the hairline used as a separator.
 */
#include "lumvik/files/widgets/ElidedLabel.h"

#include <QPainter>
#include <QTextOption>

#include "lumvik/files/ThumbnailGenerator.h"

namespace lumvik::files {

ElidedLabel::ElidedLabel(const QString& text, int pixelSize, Qt::TextElideMode mode,
                         QWidget* parent)
    : QWidget(parent), text_(text), mode_(mode) {
    QFont f = font();
    f.setPixelSize(pixelSize);
    setFont(f);
    // Ignored lets a layout make the label narrower than its text, which is what brings the
    // ellipsis into play; the height stays at the font's line height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The size hint depends on the text, so layouts must be told as well as the drawing.
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text_, mode_, width());
}

QSize ElidedLabel::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(text_), fontMetrics().height());
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QTextOption option(Qt::AlignCenter);
    // The direction comes from the text, not from the widget's layout direction.
    option.setTextDirection(text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(rect()), shownText(), option);
}

QWidget* makeSeparatorView(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, separatorGray());
    line->setPalette(pal);
    return line;
}

}  // namespace lumvik::files
