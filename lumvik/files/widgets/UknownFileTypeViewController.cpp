/*
 * Places an icon and an elided name below it by hand on each resize, without a layout.
 */
#include "lumvik/files/widgets/UknownFileTypeViewController.h"

#include <QLabel>

#include "lumvik/files/widgets/ElidedLabel.h"
#include "lumvik/files/widgets/Icons.h"

namespace lumvik::files {

UknownFileTypeViewController::UknownFileTypeViewController(const QString& fileName, QWidget* parent)
    : ViewController(parent), fileName_(fileName) {
    setObjectName("unknownFileViewer");
    imageView_ = new QLabel(this);
    imageView_->setAlignment(Qt::AlignCenter);
    label_ = new ElidedLabel(fileName_, 23, Qt::ElideRight, this);
    label_->setObjectName("fileName");
}

void UknownFileTypeViewController::resizeEvent(QResizeEvent* event) {
    // The base class re-centres the activity indicator, which would otherwise stay at its old
    // place.
    ViewController::resizeEvent(event);
    // The icon spans the width less 70 points a side (square, at most 280), 50 points above centre.
    const int side = qBound(40, qMin(width() - 140, 280), 400);
    imageView_->setGeometry((width() - side) / 2, height() / 2 - 50 - side / 2, side, side);
    // The icon is scaled in device pixels and then marked with the ratio: at ratio 2 a side of 280
    // becomes 560 pixels that still cover 280 points, so it stays sharp.
    const qreal dpr = devicePixelRatioF();
    QPixmap icon = QPixmap::fromImage(genericDocumentIcon())
                       .scaled(qRound(side * dpr), qRound(side * dpr), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    icon.setDevicePixelRatio(dpr);
    imageView_->setPixmap(icon);
    label_->setGeometry(20, imageView_->geometry().bottom() + 20, width() - 40,
                        label_->sizeHint().height());
}

}  // namespace lumvik::files
