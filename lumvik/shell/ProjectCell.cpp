/*
 * Paints a picture band above a title strip, with the delete button floating in the upper trailing
 * corner. titleHeight divides the cell for both painting and pictureSize, so a thumbnail decoded
 * at that size fits its band. The owner calls configure first and then setThumbnail, since a
 * change of project drops the old picture.
 */
#include "lumvik/shell/ProjectCell.h"

#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "lumvik/shell/GalleryCells.h"

namespace lumvik {

ProjectCell::ProjectCell(QWidget* parent)
    : QAbstractButton(parent), deleteButton_(new QToolButton(this)) {
    setCursor(Qt::PointingHandCursor);
    deleteButton_->setText(QStringLiteral("✕"));
    deleteButton_->setAccessibleName(tr("Delete"));
    deleteButton_->setToolTip(tr("Delete"));
    deleteButton_->setAutoRaise(true);
    deleteButton_->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: rgba(0,0,0,120); border-radius: 14px; "
        "font-weight: bold; }"));
    deleteButton_->setFixedSize(28, 28);
    connect(deleteButton_, &QToolButton::clicked, this, [this] {
        if (project_) emit deleteRequested(project_);
    });
}

void ProjectCell::configure(const ProjectPtr& project) {
    // The same project keeps its picture; configuring with null in between forces it out.
    if (project != project_) image_ = QImage();
    project_ = project;
    setText(project ? project->createTime : QString());
    setAccessibleName(text());
    update();
}

void ProjectCell::setThumbnail(const QImage& image) {
    // Equal keys mean the same image data, and two null images match as well, so repeated calls
    // while scrolling cost no repaint.
    if (image.cacheKey() == image_.cacheKey()) return;
    image_ = image;
    update();
}

int ProjectCell::titleHeight() const {
    return fontMetrics().height() + 12;
}

QSize ProjectCell::pictureSize() const {
    // A 180x150 cell with a 30-high title at ratio 2 gives 360x240; a cell shorter than its title
    // gives height 0.
    return (QSizeF(width(), std::max(0, height() - titleHeight())) * devicePixelRatioF()).toSize();
}

void ProjectCell::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // In a cell 180 wide the button starts at x 146, or at 6 when mirrored right to left.
    const QRect corner(width() - deleteButton_->width() - 6, 6, deleteButton_->width(),
                       deleteButton_->height());
    deleteButton_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), corner));
}

void ProjectCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginRoundedCell(painter, rect());
    const QRectF picture(0, 0, width(), height() - titleHeight());
    // Whole: a project may be wide, square or tall, and its picture is all of its first frame.
    drawAspectFit(painter, picture, image_);
    const QRectF title(0, height() - titleHeight(), width(), titleHeight());
    painter.fillRect(title, QColor(20, 20, 24));
    painter.setPen(Qt::white);
    painter.drawText(title, Qt::AlignCenter, text());
    if (hasFocus()) drawFocusRing(painter, rect());
}

}  // namespace lumvik
