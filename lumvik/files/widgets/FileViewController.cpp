/*
 * Lays out a file's picture, name and attribute rows once in the constructor, from a view model
 * that does not change afterwards. Only the picture is redone: updatePicture runs on each resize
 * and when the cache announces this file's thumbnail. It shows the thumbnail if the cache has one
 * and a generic icon otherwise.
 */
#include "lumvik/files/widgets/FileViewController.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "lumvik/files/Paths.h"
#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/ElidedLabel.h"
#include "lumvik/files/widgets/Icons.h"

namespace lumvik::files {

FileViewController::FileViewController(FileViewModel viewModel, QWidget* parent)
    : ViewController(parent), viewModel_(std::move(viewModel)) {
    setObjectName("fileInfo");
    image_ = new QLabel(this);
    image_->setObjectName("infoImage");
    image_->setAlignment(Qt::AlignCenter);
    image_->setMinimumSize(80, 80);
    // With the size hint ignored, a new pixmap cannot change the layout. Otherwise a large picture
    // could push the screen wider, and that resize would ask for a larger picture still.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* titleView = new QWidget(this);
    titleView->setFixedHeight(42);
    auto* titleBox = new QVBoxLayout(titleView);
    titleBox->setContentsMargins(10, 0, 10, 0);
    titleBox->setSpacing(0);
    title_ = new ElidedLabel(viewModel_.title(), 23, Qt::ElideRight, titleView);
    title_->setObjectName("infoTitle");
    titleBox->addWidget(makeSeparatorView(titleView));
    titleBox->addStretch();
    titleBox->addWidget(title_);
    titleBox->addStretch();
    titleBox->addWidget(makeSeparatorView(titleView));

    auto* attributes = new QWidget(this);
    attributes->setObjectName("attributes");
    auto* grid = new QGridLayout(attributes);
    grid->setContentsMargins(0, 16, 0, 17);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    const QString grey = QStringLiteral("color: rgb(%1,%2,%3); font-size: 15px;")
                             .arg(separatorGray().red())
                             .arg(separatorGray().green())
                             .arg(separatorGray().blue());
    int row = 0;
    for (const FileAttributeViewModel& a : viewModel_.items()) {
        auto* name = new QLabel(a.attributeName, attributes);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setStyleSheet(grey);
        auto* value = new QLabel(a.attributeValue, attributes);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setStyleSheet("color: black; font-size: 15px;");
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        names_ << name;
        values_ << value;
        ++row;
    }
    // Equal stretch shares the spare width between the columns, so right-aligned names and
    // left-aligned values meet near the middle.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(image_, 1);
    box->addWidget(titleView);
    box->addWidget(attributes);

    navigationItem()->setTitle(viewModel_.title());
    // The cache is shared and announces thumbnails of other files too, so the path is compared.
    // Passing this as context ends the connection when the screen is destroyed.
    connect(ThumbnailCache::shared(), &ThumbnailCache::thumbnailReady, this,
            [this](const QString& path) {
                if (path == localPath(viewModel_.item().url)) updatePicture();
            });
}

// The constructor sets no picture; the first one comes from the resize event Qt sends before a
// widget is first shown.
void FileViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    updatePicture();
}

void FileViewController::updatePicture() {
    // The picture fills the image area less 20 points a side and 19 above and below.
    const QSizeF box(qMax(2, image_->width() - 40), qMax(2, image_->height() - 38));
    const qreal dpr = devicePixelRatioF();
    if (viewModel_.item().type == ItemType::file) {
        // Sizes are rounded down to 8 points so resizing does not make a new picture each pixel.
        const QSizeF size(std::floor(box.width() / 8) * 8, std::floor(box.height() / 8) * 8);
        const QImage thumbnail = ThumbnailCache::shared()->thumbnail(
            viewModel_.typeProvider(), localPath(viewModel_.item().url),
            viewModel_.item().attributes.modificationDate.value_or(QDateTime()), size, dpr);
        // A null image means there is no thumbnail to show now. The icon below stands in, and
        // thumbnailReady brings control back here.
        if (!thumbnail.isNull()) {
            image_->setPixmap(QPixmap::fromImage(thumbnail));
            return;
        }
    }
    const QImage& icon =
        viewModel_.item().type == ItemType::directory ? genericFolderIcon() : genericDocumentIcon();
    // The icons are square, so the shorter side counts: a box of 380 by 462 gives 380. At a pixel
    // ratio of 2 the icon is scaled to 760 pixels, and setting the ratio on it makes it show at
    // 380 points.
    const QSizeF side = QSizeF(qMin(box.width(), box.height()), qMin(box.width(), box.height()));
    QImage shown =
        icon.scaled((side * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(dpr);
    image_->setPixmap(QPixmap::fromImage(shown));
}

}  // namespace lumvik::files
