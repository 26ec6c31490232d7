#include "lumvik/shell/ProjectCell.h"

#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "lumvik/global/Global.h"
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
    project_ = project;
    const QString thumbnail = Global::documentsPath(project ? project->thumbImage : QString());
    // The grid refills every cell each time it is shown: read the picture again only when it
    // is another file, or the same file written anew.
    const QDateTime written =
        Global::isFile(thumbnail) ? QFileInfo(thumbnail).lastModified() : QDateTime();
    if (thumbnail != imagePath_ || written != imageWritten_) {
        image_ = written.isValid() ? QImage(thumbnail) : QImage();
        imagePath_ = thumbnail;
        imageWritten_ = written;
    }
    setText(project ? project->createTime : QString());
    setAccessibleName(text());
    update();
}

void ProjectCell::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const QRect corner(width() - deleteButton_->width() - 6, 6, deleteButton_->width(),
                       deleteButton_->height());
    deleteButton_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), corner));
}

void ProjectCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginRoundedCell(painter, rect());
    const int titleHeight = fontMetrics().height() + 12;
    const QRectF picture(0, 0, width(), height() - titleHeight);
    drawAspectFill(painter, picture, image_);
    const QRectF title(0, height() - titleHeight, width(), titleHeight);
    painter.fillRect(title, QColor(20, 20, 24));
    painter.setPen(Qt::white);
    painter.drawText(title, Qt::AlignCenter, text());
    if (hasFocus()) drawFocusRing(painter, rect());
}

}  // namespace lumvik
