/*
 * Draws the media panels' cells and runs their movies through a CellPreview. Selection is kept in
 * CollectionCell, and the cells that draw it override setCellSelected to store the flag and then
 * restyle or repaint. A background cell switches between two ways of showing an item: a still is
 * painted by the cell with the video view hidden, a movie plays in the video view. Its showItem
 * starts with clear(), so a cell can be given one item after another.
 */
#include "lumvik/panels/media/widgets/MediaCells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "platform/foundation/RegularFile.h"

namespace lumvik {

using platform::media::VideoGravity;

namespace {
// Beside a sticker category's title, on each side.
constexpr int kTitlePadding = 8;
}  // namespace

StickerCateCell::StickerCateCell(QWidget* parent)
    : CollectionCell(parent), label_(new QLabel(this)) {
    label_->setAlignment(Qt::AlignCenter);
    label_->setFont(titleFont());
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAutoFillBackground(true);
    // Sets the unselected colours, which the label would otherwise lack until the first selection
    // change.
    setCellSelected(false);
}

void StickerCateCell::setCellSelected(bool selected) {
    CollectionCell::setCellSelected(selected);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, selected ? Global::themeColor : QColor(Qt::transparent));
    palette.setColor(QPalette::WindowText, selected ? Qt::black : Qt::white);
    label_->setPalette(palette);
    // A style sheet of the screen around would win over the palette.
    label_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                              .arg(palette.color(QPalette::WindowText).name(),
                                   palette.color(QPalette::Window).name(QColor::HexArgb)));
}

QFont StickerCateCell::titleFont() {
    return Global::font(QStringLiteral("Zarid Sans Regular"), 11);
}

int StickerCateCell::widthFor(const QStringList& titles) {
    const QFontMetricsF metrics(titleFont());
    double widest = 0;
    for (const QString& title : titles) widest = std::max(widest, metrics.horizontalAdvance(title));
    // Rounded up so that the widest title is not cut for a fraction of a point: 41.2 gives 42 + 16
    // = 58. An empty list gives just the padding, 16.
    return int(std::ceil(widest)) + 2 * kTitlePadding;
}

void StickerCateCell::setText(const QString& text) {
    text_ = text;
    // The accessible name and text_ keep the whole title even when the label shows a cut one.
    setAccessibleName(text);
    fitText();
}

void StickerCateCell::fitText() {
    // The strip's one size, never a smaller one: a title too long for its cell is cut.
    label_->setText(
        QFontMetrics(label_->font())
            .elidedText(text_, Qt::ElideRight, std::max(0, width() - 2 * kTitlePadding)));
}

void StickerCateCell::resizeEvent(QResizeEvent*) {
    label_->setGeometry(rect());
    fitText();
}

// videoView_ is declared before preview_, which needs it here. At destruction preview_ goes first
// and stops while the view, a child of the widget, still exists.
PreviewCollectionCell::PreviewCollectionCell(QWidget* parent)
    : CollectionCell(parent), videoView_(new VideoPlayerView(this)), preview_(videoView_) {
    // Taps pass through the movie to the cell.
    videoView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreviewCollectionCell::resizeEvent(QResizeEvent*) {
    videoView_->setGeometry(rect());
}

void StickerCell::playPreview(const QString& fileName) {
    preview_.play(fileName, VideoGravity::resizeAspect);
}

StickerAnimItemCell::StickerAnimItemCell(QWidget* parent) : PreviewCollectionCell(parent) {
    setCellSelected(false);
}

void StickerAnimItemCell::showAnimation(const QString& previewFile) {
    // An empty name means no preview, so a movie left from an earlier item is stopped.
    if (previewFile.isEmpty()) {
        preview_.stop();
        return;
    }
    preview_.play(previewFile, VideoGravity::resizeAspect);
}

void StickerAnimItemCell::setCellSelected(bool selected) {
    CollectionCell::setCellSelected(selected);
    update();
}

void StickerAnimItemCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
}

BGItemCell::BGItemCell(QWidget* parent) : PreviewCollectionCell(parent) {
    // Hidden until a movie is shown, because the still is painted only while the view is not
    // visible.
    videoView_->hide();
}

void BGItemCell::resizeEvent(QResizeEvent*) {
    // The movie sits inside the border, rounded as the cell is.
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    videoView_->setGeometry(inner);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, inner.width(), inner.height()), 4, 4);
    // The mask is in the view's own coordinates, so its path starts at 0, 0: a 100 by 100 cell
    // gives a 96 by 96 mask.
    videoView_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void BGItemCell::clear() {
    preview_.stop();
    image_ = QImage();
    update();
}

void BGItemCell::showItem(ContentType kind, const QString& fileName) {
    clear();
    if (fileName.isEmpty()) {
        // An item that names nothing: an empty cell.
        videoView_->hide();
        return;
    }
    if (kind == ContentType::photo) {
        videoView_->hide();
        // A still that is not found or is not a regular file leaves image_ null, and the cell
        // paints no picture.
        if (const auto path = Global::resourcePath(fileName);
            path && platform::isRegularFile(*path))
            image_ = QImage(*path);
        update();
        return;
    }
    videoView_->show();
    // The movie starts after the current event, and only if the cell is still there.
    QPointer<BGItemCell> self(this);
    QTimer::singleShot(0, this, [self, fileName] {
        // By then the cell may have been given a still or an empty item, which hides the view, or
        // its panel may be hidden; then no movie starts.
        if (self && self->videoView_->isVisible())
            self->preview_.play(fileName, VideoGravity::resizeAspectFill);
    });
}

void BGItemCell::setCellSelected(bool selected) {
    CollectionCell::setCellSelected(selected);
    update();
}

void BGItemCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 5, 5);
    if (!image_.isNull() && !videoView_->isVisible()) {
        painter.setClipPath(clip);
        // Cropped to fill, centred.
        const QSizeF target = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        // A 400 by 200 image in a 100 by 100 cell scales to 200 by 100 and is placed at x -50, so
        // 50 points are cut from each side.
        const QRectF place((width() - target.width()) / 2, (height() - target.height()) / 2,
                           target.width(), target.height());
        painter.drawImage(place, image_);
        // The clip is lifted so that it does not trim the border drawn next.
        painter.setClipping(false);
    }
    if (isSelected()) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // A 2 point pen is centred on its path, so with the path 1 point in, the border fills the
        // outer 2 points that resizeEvent leaves free around the movie.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    }
}

}  // namespace lumvik
