/*
 * Paints the category chips and the movie cells, with the drawing helpers they need. CategoryCell
 * works out its square, title and selection bar from the chip size, and both wantedWidth() and
 * paintEvent() take their font from titleFont() so that measuring and drawing agree. TemplateCell
 * makes its player only after play() has returned and keeps just the newest frame; generation_
 * tells a delayed start whether it is still wanted.
 */
#include "lumvik/shell/GalleryCells.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"

namespace lumvik {

void drawAspectFill(QPainter& painter, const QRectF& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    QSizeF source = image.size();
    // Finds the largest part of the image that has the shape of rect: for a 100 × 50 rect and a
    // 200 × 200 image, cover is 200 × 100 and the cut starts at (0, 50).
    const QSizeF cover = rect.size().scaled(source, Qt::KeepAspectRatio);  // of the source
    const QRectF cut((source.width() - cover.width()) / 2, (source.height() - cover.height()) / 2,
                     cover.width(), cover.height());
    painter.drawImage(rect, image, cut);
}

void drawAspectFit(QPainter& painter, const QRectF& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    const QSizeF shown = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(rect.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                      image);
}

// The clip stays on the painter after the return, so what the caller draws next gets the rounded
// corners too.
void beginRoundedCell(QPainter& painter, const QRect& rect) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect), 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(rect, QColor(40, 40, 46));
}

void drawFocusRing(QPainter& painter, const QRect& rect) {
    painter.setClipping(false);
    painter.setPen(QPen(Global::themeColor, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
}

CategoryCell::CategoryCell(QWidget* parent)
    : QAbstractButton(parent), bounce_(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    bounce_->setDuration(200);
    bounce_->setKeyValueAt(0, 1.0);
    bounce_->setKeyValueAt(0.5, 0.9);
    bounce_->setKeyValueAt(1, 1.0);
    connect(bounce_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scale_ = value.toDouble();
        update();
    });
}

void CategoryCell::configure(int index, const Category& category) {
    categoryIndex_ = index;
    title_ = catalogueText(category.category);
    symbol_ = category.symbol;
    color_ = category.color;
    setAccessibleName(title_);
    setToolTip(title_);
    update();
}

void CategoryCell::setSelectedState(bool selected) {
    if (selected && !selected_) bounce_->start();
    selected_ = selected;
    update();
}

void CategoryCell::setChipSize(QSizeF chip) {
    chip_ = chip;
    update();
}

QFont CategoryCell::titleFont(QSizeF chip) const {
    const double side = chip.width();
    const double titleHeight = std::max(0.0, chip.height() - side - 6);
    QFont font = this->font();
    // A 70 × 100 chip leaves 24 for the title, and 0.22 of its side is 15.4, so the font is 15
    // pixels high. It does not go below 8, even with no room for a title.
    font.setPixelSize(std::max(8, int(std::min(titleHeight, side * 0.22))));
    return font;
}

int CategoryCell::wantedWidth(QSizeF chip) const {
    const double title = QFontMetricsF(titleFont(chip)).horizontalAdvance(title_) + 4;
    // Between one and two chip widths: with a chip 70 wide, a title that needs 104 gets 104, while
    // one that needs 200 gets 140 and is elided in paintEvent().
    return int(std::ceil(std::max(chip.width(), std::min(title, 2 * chip.width()))));
}

void CategoryCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = chip_.isEmpty() ? QSizeF(width(), height()) : chip_;
    const double side = std::min<double>(size.width(), width());
    const double titleHeight = std::max(0.0, height() - side - 6);
    // The square in the middle of a cell that its title widened.
    QRectF chip((width() - side) / 2, 0, side, side);
    // Scaling about the chip's centre makes the bounce shrink it in place; restore() keeps the
    // title and the bar at full size.
    painter.save();
    painter.translate(chip.center());
    painter.scale(scale_, scale_);
    painter.translate(-chip.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(chip, 10, 10);
    QFont symbolFont = font();
    symbolFont.setPixelSize(std::max(8, int(side * 0.4)));
    painter.setFont(symbolFont);
    painter.setPen(Qt::white);
    painter.drawText(chip, Qt::AlignCenter, symbol_);
    painter.restore();

    const QFont title = titleFont(QSizeF(side, size.height()));
    painter.setFont(title);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF titleRect(0, side, width(), titleHeight);
    painter.drawText(titleRect, Qt::AlignCenter,
                     QFontMetrics(title).elidedText(title_, Qt::ElideRight, width()));
    if (selected_) {
        // The bar takes the lowest 4 of the 6 pixels that titleHeight leaves free, so 2 remain
        // between it and the title.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(61, 188, 183));
        painter.drawRoundedRect(QRectF(chip.left() + side * 0.2, height() - 4, side * 0.6, 4), 2,
                                2);
    }
}

TemplateCell::TemplateCell(PreviewPlayerFactory players, QWidget* parent)
    : QAbstractButton(parent), players_(std::move(players)) {
    setCursor(Qt::PointingHandCursor);
}

TemplateCell::~TemplateCell() {
    stop();
}

void TemplateCell::play(const ProjectPtr& project) {
    stop();
    const std::optional<QString> movie =
        project ? Global::resourcePath(project->thumbVideo) : std::nullopt;
    setAccessibleName(project ? project->thumbVideo : QString());
    if (!movie || !players_) return;
    // Calling play() for A and at once for B queues two starts, but the stop() in the second call
    // has raised generation_, so the start for A returns without making a player.
    const int generation = generation_;
    QTimer::singleShot(0, this, [this, generation, path = *movie] {
        if (generation != generation_) return;
        player_ = players_();
        if (!player_) return;
        connect(player_.get(), &PreviewCellPlayer::frameReady, this, [this](const QImage& frame) {
            frame_ = frame;
            update();
        });
        player_->setSource(path);
        player_->play();
    });
}

// Counts up even without a player, to cancel a start that is still queued. frame_ is kept, so the
// cell shows its last picture until a new one comes.
void TemplateCell::stop() {
    ++generation_;
    if (!player_) return;
    player_->pause();
    player_.reset();
}

void TemplateCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginRoundedCell(painter, rect());
    if (!frame_.isNull()) {
        drawAspectFill(painter, QRectF(rect()), frame_);
        // Sent at each paint that has a frame, not just the first.
        emit frameShown();
    }
    if (hasFocus()) drawFocusRing(painter, rect());
}

}  // namespace lumvik
