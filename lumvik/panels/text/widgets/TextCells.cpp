/*
 * Draws the three kinds of small selectable cell and makes swatches in bulk. Each cell keeps its
 * own selected flag, set through setCellSelected. The swatch shows it by rewriting its frame's
 * style sheet, while the letter and pattern cells ask for a repaint and draw their border last,
 * over the content.
 */
#include "lumvik/panels/text/widgets/TextCells.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "lumvik/global/Global.h"
#include "lumvik/panels/text/TextPatterns.h"

namespace lumvik {

TextSubColorCell::TextSubColorCell(const QString& hex, QWidget* parent)
    : QWidget(parent), colorView_(new QFrame(this)), hex_(hex) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colorView_);
    restyle();
}

void TextSubColorCell::setCellSelected(bool selected) {
    selected_ = selected;
    restyle();
}

void TextSubColorCell::restyle() {
    colorView_->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 4px; "
                                             "border: %2px solid white; }")
                                  .arg(Global::colorFromHex(hex_).name())
                                  .arg(selected_ ? 1 : 0));
}

TextSubStyleCell::TextSubStyleCell(const QString& textColor, const QString& strokeColor,
                                   double strokeWidth, QWidget* parent)
    : QWidget(parent),
      fill_(Global::colorFromHex(textColor)),
      stroke_(Global::colorFromHex(strokeColor)),
      strokeWidth_(strokeWidth) {}

void TextSubStyleCell::setCellSelected(bool selected) {
    selected_ = selected;
    update();
}

double TextSubStyleCell::strokePixels() const {
    // The sign is dropped and the width scales with the cell: a width of -4 in a cell 60 high
    // gives 4 / 100 * 60 * 0.6 = 1.44 pixels.
    return std::abs(strokeWidth_) / 100.0 * height() * 0.6;
}

void TextSubStyleCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(40, 40, 46));
    QFont font = Global::font(QStringLiteral("Arial"), 10);
    font.setPixelSize(std::max(8, static_cast<int>(height() * 0.6)));
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf8("ع"));
    const QRectF box = path.boundingRect();
    // addText places the baseline at the origin, so the letter is centred by the box of its actual
    // outline.
    path.translate(rect().center() - box.center());
    // A negative width in the text system means fill and outline together: both are drawn.
    painter.fillPath(path, fill_);
    // Zero has to be skipped, because a pen of width 0 still draws a line one pixel wide. The pen
    // is centred on the outline, so half its width covers the edge of the fill.
    if (strokeWidth_ != 0) painter.strokePath(path, QPen(stroke_, strokePixels()));
    if (selected_) {
        // The rectangle is drawn 1 pixel inside the cell so that a pen 2 wide is not cut at the
        // edges.
        painter.setPen(QPen(Global::themeColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

PatternCell::PatternCell(const QString& name, QWidget* parent) : QWidget(parent) {
    if (const std::optional<QString> path = TextPatterns::imagePath(name)) image_ = QImage(*path);
}

void PatternCell::setCellSelected(bool selected) {
    selected_ = selected;
    update();
}

void PatternCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.setClipPath(clip);
    // The image is stretched to the whole cell whatever its proportions.
    if (!image_.isNull()) painter.drawImage(QRectF(rect()), image_);
    if (selected_) {
        // The clip is lifted so that it does not trim the border at the rounded corners.
        painter.setClipping(false);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
}

QList<QWidget*> makeSwatches(const QStringList& colors) {
    // The cells have no parent yet; whoever receives the list must give them an owner. They keep
    // the order of colors, so a cell's index finds its colour.
    QList<QWidget*> cells;
    for (const QString& color : colors) cells.append(new TextSubColorCell(color));
    return cells;
}

QSize swatchSize(int rowHeight) {
    // The fraction is cut off: a row height of 56 gives 33, 46 gives 27, and very low rows give at
    // least 8.
    const int side = std::max(8, static_cast<int>(rowHeight * 0.6));
    return {side, side};
}

}  // namespace lumvik
