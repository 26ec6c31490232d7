/*
 * Draws the duration panel's pieces and turns mouse events into signals. A pin and the base line
 * report a left release inside their bounds, the pin only when it has a layer. A range handle
 * reports horizontal steps while dragged but does not move itself: its owner answers by calling
 * centerAt. Pin colour and selection both pass through restyle, which rebuilds the style sheets
 * from the stored state.
 */
#include "lumvik/panels/media/widgets/DurationParts.h"

#include <QMouseEvent>
#include <QPainter>

#include "lumvik/global/Global.h"
#include "lumvik/panels/media/DurationLayout.h"

namespace lumvik {

namespace {

// The picture's background for a layer kind; an invalid colour leaves it as it was.
QColor pinBackground(MediaType type) {
    switch (type) {
        case MediaType::overlay:
        case MediaType::music:
            return QColor(72, 76, 95, 128);
        case MediaType::mask:
            return QColor(222, 71, 131);
        case MediaType::margin:
            return QColor(75, 183, 93);
        case MediaType::text:
            return QColor(108, 106, 234, 128);
        case MediaType::bg:
        case MediaType::sticker:
            // These kinds yield the invalid colour, so setBaseInfo keeps the background the pin
            // already had.
            break;
    }
    return {};
}

}  // namespace

PinView::PinView(QSizeF size, QWidget* parent)
    : QWidget(parent),
      imageView_(new QLabel(this)),
      labelView_(new QLabel(imageView_)),
      line_(new QWidget(this)) {
    const int w = int(size.width());
    const int h = int(size.height());
    resize(w, h);
    imageView_->setGeometry(0, 0, w, w);
    imageView_->setScaledContents(true);
    labelView_->setGeometry(0, 0, w, w);
    labelView_->setAlignment(Qt::AlignCenter);
    labelView_->setText(QStringLiteral("T"));
    QFont font = labelView_->font();
    font.setPixelSize(13);
    labelView_->setFont(font);
    // The stem hangs centred under the square picture: a 30 by 50 pin has a 30 by 30 picture and a
    // stem at x 14, y 30, 2 wide and 20 tall.
    line_->setGeometry(w / 2 - 1, w, 2, h - w);
    line_->setStyleSheet(QStringLiteral("background: white;"));
    restyle();
}

void PinView::setBaseInfo(const BaseInfoPtr& layer) {
    baseInfo_ = layer;
    // Cleared before the null check, so a pin that loses its layer shows no old picture, though
    // its letter and colour stay.
    imageView_->clear();
    if (!layer) return;
    if (layer->mediaType != MediaType::bg)
        labelView_->setText(DurationLayout::pinLetter(layer->mediaType));
    if (const QColor color = pinBackground(layer->mediaType); color.isValid()) background_ = color;
    if (layer->mediaType == MediaType::sticker && !layer->contents.isEmpty()) {
        const QImage thumb = layer->contents.first()->thumbnail();
        // A sticker without a thumbnail just keeps the plain background.
        if (!thumb.isNull()) imageView_->setPixmap(QPixmap::fromImage(thumb));
    }
    restyle();
}

void PinView::setSelected(bool selected) {
    selected_ = selected;
    restyle();
}

void PinView::restyle() {
    imageView_->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid white;"
                                             " border-radius: 7px; }")
                                  .arg(background_.name(QColor::HexArgb)));
    // The letter is a child of the picture, whose QLabel rule would reach it too; its own sheet
    // keeps it transparent and without the picture's border.
    labelView_->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent;"
                                             " border: %1px solid white; border-radius: 7px; }")
                                  .arg(selected_ ? 1 : 0));
}

void PinView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes this widget the one that gets the release.
    event->accept();
}

void PinView::mouseReleaseEvent(QMouseEvent* event) {
    // Sliding off the pin before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        baseInfo_)
        emit pinTapped(this);
}

BaseLine::BaseLine(QWidget* parent) : QWidget(parent), line_(new QWidget(this)) {
    line_->setStyleSheet(QStringLiteral("background: lightgray;"));
    // The stripe lets the mouse through, so a tap on it counts as a tap on the base line.
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BaseLine::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void BaseLine::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit baseLineTapped();
}

// The widget spans the stripe (5 points above and below the thumb) and the label under it.
static constexpr double thumbLeft = 30 - RangeThumb::side / 2;
static constexpr double thumbTop = 5;

RangeThumb::RangeThumb(QWidget* parent) : QWidget(parent), timeLabel_(new QLabel(this)) {
    // 60 wide for the label and 5 + 25 + 5 + 15 = 50 tall. The thumb's centre is at x 30, y 17.5
    // inside the widget.
    resize(60, int(thumbTop + side + 5 + 15));
    timeLabel_->setGeometry(int(thumbLeft + side / 2 - 30), int(thumbTop + side + 5), 60, 15);
    timeLabel_->setAlignment(Qt::AlignCenter);
    timeLabel_->setFont(Global::font(QStringLiteral("Arial"), 9));
    timeLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    timeLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RangeThumb::centerAt(QPointF center) {
    center_ = center;
    // Only the widget's position is rounded; center_ keeps the exact point. A centre of (100, 40)
    // puts the corner at (70, 22.5), which rounds to (70, 23).
    move(QPointF(center.x() - thumbLeft - side / 2, center.y() - thumbTop - side / 2).toPoint());
}

void RangeThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(thumbLeft + side / 2 - 2, thumbTop - 5, 4, side + 10), Qt::white);
}

void RangeThumb::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    panning_ = true;
    // Global, because the handle moves under the pointer during the drag and local positions would
    // shift with it.
    lastX_ = event->globalPosition().x();
}

void RangeThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) return;
    const double x = event->globalPosition().x();
    const double dx = x - lastX_;
    lastX_ = x;
    if (dx != 0) emit panned(dx);
}

void RangeThumb::mouseReleaseEvent(QMouseEvent* event) {
    if (!panning_ || event->button() != Qt::LeftButton) return;
    // The last stretch of movement is sent before panEnded, so the owner finishes with the final
    // position.
    mouseMoveEvent(event);
    panning_ = false;
    emit panEnded();
}

}  // namespace lumvik
