/*
 * Builds the picker's widgets and serves as the screen its PickerController drives: the controller
 * calls the setters, grid updates and popup methods here, while title clicks, album choices and
 * menu actions go back to it. The controller exists first, because the model and the grid hold
 * references to it. Resizes of the grid and of the window arrive through eventFilter and keep item
 * sizes and the album popup in step. The popup and the asset preview can live outside this
 * widget's child tree, so their lifetimes are handled explicitly.
 */
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "lumvik/picker/VXBundle.h"
#include "lumvik/picker/widgets/BusyIndicator.h"
#include "lumvik/picker/widgets/PickerGridModel.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/QtCameraSource.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXAssetPreviewViewController.h"

namespace lumvik {

// Fields not set here keep the defaults of VXPhotosPickerConfigure. Single selection also removes
// the order badge from the cells.
VXPhotosPickerConfigure VXPhotosPickerView::editorConfiguration() {
    VXPhotosPickerConfigure configure;
    configure.numberOfColumn = 4;
    configure.singleSelectedMode = true;
    configure.usedCameraButton = false;
    configure.allowedLivePhotos = false;
    return configure;
}

// Builds the view in code with the default configuration. A parent, when given, owns the result;
// otherwise the caller has to delete it.
VXPhotosPickerView* VXPhotosPickerView::loadFromNib(QWidget* parent, Services services) {
    return new VXPhotosPickerView(VXPhotosPickerConfigure(), parent, services);
}

VXPhotosPickerView::VXPhotosPickerView(const VXPhotosPickerConfigure& configure, QWidget* parent,
                                       Services services)
    : QWidget(parent) {
    controller_ = std::make_unique<PickerController>(services.library, services.access);
    controller_->configure = configure;
    // None of the child widgets exist yet, so neither setScreen nor setCamera may call back into
    // the setters of this screen.
    controller_->setScreen(this);
    // A camera passed in stays the caller's and must outlive its use by the controller; only the
    // fallback is owned here.
    if (!services.camera) {
        ownCamera_ = std::make_unique<QtCameraSource>();
        services.camera = ownCamera_.get();
    }
    controller_->setCamera(services.camera);
    model_ = new PickerGridModel(*controller_, this);

    // Its own background under the title and the notice, whatever its host paints beneath
    // (the editor's panels are dark): the texts keep their contrast.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    titleView_ = new QWidget(this);
    titleView_->setObjectName("titleView");
    titleView_->setCursor(Qt::PointingHandCursor);
    // The title is a plain widget without a click signal, so its mouse releases are picked up in
    // eventFilter.
    titleView_->installEventFilter(this);
    auto* titleLayout = new QVBoxLayout(titleView_);
    titleLayout->setContentsMargins(12, 6, 12, 6);
    titleLayout->setSpacing(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleLabel_ = new QLabel(titleView_);
    QFont titleFont = titleLabel_->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);
    popArrowImageView_ = new QLabel(titleView_);
    titleRow->addStretch();
    titleRow->addWidget(titleLabel_);
    titleRow->addWidget(popArrowImageView_);
    titleRow->addStretch();
    titleLayout->addLayout(titleRow);
    subTitleStackView_ = new QWidget(titleView_);
    auto* hintRow = new QHBoxLayout(subTitleStackView_);
    hintRow->setContentsMargins(0, 0, 0, 0);
    subTitleLabel_ = new QLabel(subTitleStackView_);
    QFont hintFont = subTitleLabel_->font();
    hintFont.setPixelSize(12);
    subTitleLabel_->setFont(hintFont);
    subTitleLabel_->setStyleSheet("color: #8a8a90;");
    hintRow->addStretch();
    hintRow->addWidget(subTitleLabel_);
    hintRow->addStretch();
    titleLayout->addWidget(subTitleStackView_);
    layout->addWidget(titleView_);

    grid_ = new PickerGridView(*controller_, *model_, this);
    // The stretch of 1 gives the grid all the height that the title and the notice leave over.
    layout->addWidget(grid_, 1);
    noticeLabel_ = new QLabel(this);
    noticeLabel_->setWordWrap(true);
    noticeLabel_->setAlignment(Qt::AlignCenter);
    noticeLabel_->setContentsMargins(12, 4, 12, 4);
    noticeLabel_->setStyleSheet("color: #8a8a90; font-size: 12px;");
    noticeLabel_->hide();
    layout->addWidget(noticeLabel_);
    connect(grid_, &PickerGridView::contextMenuAsked, this, &VXPhotosPickerView::showContextMenu);

    // Starts as a child of the picker, but placeAlbumPopup may hand it over to the surrounding
    // window.
    albumPopView_ = new VXAlbumPopView(this);
    connect(albumPopView_, &VXAlbumPopView::rowChosen, this,
            [this](int row) { controller_->selectAlbum(row); });
    // The indicator, the empty state and the access message are children of the grid and in no
    // layout, so gridResized has to place them.
    indicator_ = new BusyIndicator(grid_);
    emptyView_ = new QWidget(grid_);
    auto* emptyLayout = new QVBoxLayout(emptyView_);
    emptyImageView_ = new QLabel(emptyView_);
    emptyImageView_->setAlignment(Qt::AlignCenter);
    emptyMessageLabel_ = new QLabel(emptyView_);
    emptyMessageLabel_->setAlignment(Qt::AlignCenter);
    emptyMessageLabel_->setStyleSheet("color: #8a8a90;");
    emptyLayout->addStretch();
    emptyLayout->addWidget(emptyImageView_);
    emptyLayout->addWidget(emptyMessageLabel_);
    emptyLayout->addStretch();
    emptyView_->hide();
    accessLabel_ = new QLabel(grid_);
    accessLabel_->setWordWrap(true);
    accessLabel_->setAlignment(Qt::AlignCenter);
    accessLabel_->setMargin(24);
    accessLabel_->setStyleSheet("color: #6a6a70;");
    accessLabel_->hide();
    grid_->viewport()->installEventFilter(this);
    // Resizes of the grid reach gridResized through this filter, including those where the picker
    // itself keeps its size.
    grid_->installEventFilter(this);
}

VXPhotosPickerView::~VXPhotosPickerView() {
    // The window can outlive the picker, so it must stop sending events here.
    if (popupWindow_) popupWindow_->removeEventFilter(this);
    // Once moved to the window, the popup is no longer deleted with the picker's children. If the
    // window has already deleted it, the pointer is null and nothing happens.
    if (albumPopView_ && albumPopView_->parentWidget() != this) delete albumPopView_.data();
    grid_->stopPreview();
    // Detached so that the controller does not call into a screen that is being destroyed.
    controller_->setScreen(nullptr);
    // The preview is a top-level widget without a parent, so nothing else deletes it if the picker
    // goes while the menu is open.
    delete preview_;
}

void VXPhotosPickerView::startLoading() {
    makeUI();
    controller_->startLoading();
}

void VXPhotosPickerView::makeUI() {
    setTitle(controller_->title());
    updateUserInterfaceStyle();
}

// The drawn arrow takes the palette's colour at the moment of the call, so a later palette change
// shows in it only after another call.
void VXPhotosPickerView::updateUserInterfaceStyle() {
    // The arrow beside the title, drawn in the text colour; the grid takes the base colour.
    QImage arrow = VXBundle::imageNamed(QStringLiteral("pop_arrow"));
    if (arrow.isNull()) {
        QPixmap drawn(12, 8);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        painter.drawPolygon(QPolygonF{QPointF(1, 1), QPointF(11, 1), QPointF(6, 7)});
        popArrowImageView_->setPixmap(drawn);
    } else {
        popArrowImageView_->setPixmap(QPixmap::fromImage(arrow));
    }
}

// Resize events are only observed and passed on, so the grid and the window still handle them. The
// title's mouse release is consumed. A hidden popup is left alone, since opening it places it
// afresh.
bool VXPhotosPickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popupWindow_ && event->type() == QEvent::Resize && albumPopView_->isVisible())
        placeAlbumPopup();
    if (watched == grid_ && event->type() == QEvent::Resize) gridResized();
    if (watched == titleView_ && event->type() == QEvent::MouseButtonRelease) {
        controller_->titleTap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VXPhotosPickerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Covers the picker being its own window, where placeAlbumPopup installs no filter, and the
    // picker changing size inside an unchanged window.
    if (albumPopView_->isVisible()) placeAlbumPopup();
}

void VXPhotosPickerView::gridResized() {
    // The grid's items follow its size, whatever takes room beside it (the notice under it
    // comes and goes); the indicator and states cover the grid.
    const int scrollBar = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSizeF before = controller_->thumbnailSize();
    // The order of these conditions matters: sizeGridItems updates the controller's thumbnail
    // size, which is then compared with the one read before. The scroll bar's width is taken off
    // whether or not the bar shows, so a width of 415 with a bar of 15 gives 400 for the items. A
    // grid no wider than the bar is skipped, and an unchanged size causes no relayout.
    if (grid_->width() > scrollBar &&
        controller_->sizeGridItems(grid_->width() - scrollBar, grid_->height()) &&
        controller_->thumbnailSize() != before)
        grid_->relayout();
    emptyView_->setGeometry(grid_->rect());
    accessLabel_->setGeometry(grid_->rect());
    indicator_->move((grid_->width() - indicator_->width()) / 2, 40);
}

VXAlbumPopView& VXPhotosPickerView::albumPopView() {
    return *albumPopView_;
}

bool VXPhotosPickerView::isIndicatorSpinning() const {
    return indicator_->isAnimating();
}

void VXPhotosPickerView::setTitle(const QString& title) {
    titleLabel_->setText(title);
}

void VXPhotosPickerView::setHint(const QString& hint, bool visible) {
    subTitleLabel_->setText(hint);
    // Hiding the whole row, not just its text, lets the layout close the gap under the title.
    subTitleStackView_->setVisible(visible);
}

void VXPhotosPickerView::setIndicatorSpinning(bool spinning) {
    if (spinning)
        indicator_->startAnimating();
    else
        indicator_->stopAnimating();
}

void VXPhotosPickerView::setEmptyState(bool visible, const QImage& image, const QString& message) {
    emptyImageView_->setPixmap(QPixmap::fromImage(image));
    // A null image hides its label, so the message alone is centred. The view is raised because it
    // shares the grid as parent with the viewport and the access message, and the last one raised
    // lies on top.
    emptyImageView_->setVisible(!image.isNull());
    emptyMessageLabel_->setText(message);
    emptyView_->setVisible(visible);
    if (visible) emptyView_->raise();
}

void VXPhotosPickerView::setAccessMessage(const QString& message) {
    accessLabel_->setText(message);
    accessLabel_->setVisible(!message.isEmpty());
    if (!message.isEmpty()) accessLabel_->raise();
}

void VXPhotosPickerView::setNotice(const QString& notice) {
    noticeLabel_->setText(notice);
    noticeLabel_->setVisible(!notice.isEmpty());
}

void VXPhotosPickerView::reloadGrid() {
    model_->reload();
}

void VXPhotosPickerView::batchUpdate(const std::vector<IndexPath>& deleted,
                                     const std::vector<IndexPath>& inserted,
                                     const std::vector<IndexPath>& reloadedAfter) {
    model_->batchUpdate(deleted, inserted, reloadedAfter);
}

void VXPhotosPickerView::reloadItems(const std::vector<IndexPath>& items) {
    model_->reloadItems(items);
}

QPointF VXPhotosPickerView::contentOffset() const {
    return grid_->contentOffset();
}

void VXPhotosPickerView::setContentOffset(QPointF offset) {
    grid_->setContentOffset(offset);
}

std::vector<IndexPath> VXPhotosPickerView::visibleItems() const {
    std::vector<IndexPath> items;
    for (int row : grid_->visibleRows()) items.push_back(controller_->pathForRow(row));
    return items;
}

void VXPhotosPickerView::popItem(IndexPath item) {
    grid_->pop(controller_->rowForPath(item));
}

void VXPhotosPickerView::fitAlbumPopup(double height) {
    albumPopView_->setPopupHeight(height);
}

// Fills the texts and the checkmark of an item that must already be in the list, as item(row) is
// used unchecked. The identifier is what lets the popup recognise the album again after its rows
// are rebuilt. The cover is not touched; setAlbumCover supplies it separately.
void VXPhotosPickerView::fillAlbumRow(int row) {
    QListWidget* table = albumPopView_->tableView();
    const PickerAlbums::PopupRow content = controller_->albumRow(row);
    QListWidgetItem* item = table->item(row);
    item->setData(VXCollectionTableViewCell::identifierRole, content.identifier);
    item->setText(content.title);
    item->setData(VXCollectionTableViewCell::countRole, content.countText);
    item->setData(VXCollectionTableViewCell::checkedRole, content.checked);
}

void VXPhotosPickerView::reloadAlbumRows(const std::vector<int>& rows) {
    QListWidget* table = albumPopView_->tableView();
    // An empty list means all rows. A differing count also forces a full rebuild, because the
    // given row numbers no longer fit the items: with 3 items, 4 albums and rows {1}, all 4 are
    // laid out again. Otherwise only the named rows are refilled in place, and numbers out of
    // range are skipped.
    if (rows.empty() || table->count() != controller_->albumCount()) {
        albumPopView_->replaceRows(controller_->albumCount(),
                                   [this](QListWidgetItem&, int row) { fillAlbumRow(row); });
        return;
    }
    for (int row : rows)
        if (row >= 0 && row < table->count()) fillAlbumRow(row);
}

void VXPhotosPickerView::setAlbumCover(int row, const QImage& cover) {
    // item() returns null for a row out of range, so a cover arriving after the list got shorter
    // is dropped.
    if (QListWidgetItem* item = albumPopView_->tableView()->item(row))
        item->setData(VXCollectionTableViewCell::coverRole, cover);
}

bool VXPhotosPickerView::isAlbumPopupShown() const {
    return albumPopView_->show();
}

void VXPhotosPickerView::animateAlbumPopup(bool show, double seconds) {
    // The popup needs its window, size and panel area before the opening animation starts. While
    // it is shown, resizes keep it placed, so repeated calls and closing skip this.
    if (show && !albumPopView_->show()) placeAlbumPopup();
    albumPopView_->animatePopup(show, seconds);
}

void VXPhotosPickerView::placeAlbumPopup() {
    // The picker may be a short strip of its window (the editor's panel): the popup covers the
    // window, and its panel starts at the grid and rises as far as it needs.
    QWidget* over = window();
    // The picker may have moved to another window since the last opening, so the filter and the
    // popup move along. The first call comes through here as well. When the picker is itself the
    // window, resizeEvent does the filter's work.
    if (popupWindow_ != over) {
        if (popupWindow_) popupWindow_->removeEventFilter(this);
        popupWindow_ = over;
        if (over != this) over->installEventFilter(this);
        albumPopView_->setParent(over == this ? this : over);
        // A child that was explicitly hidden does not appear just because its new parent is shown.
        albumPopView_->hide();
    }
    albumPopView_->setGeometry(over->rect());
    // The popup fills the window from (0, 0), so the grid's position mapped to the window is also
    // its position in the popup. A grid starting at y 400 gives an area starting at 400.
    albumPopView_->setPanelArea(QRect(grid_->mapTo(over, QPoint(0, 0)), grid_->size()));
    // As a child of the window, the popup would inherit the window's direction, which can differ
    // from the picker's.
    albumPopView_->setLayoutDirection(layoutDirection());
}

void VXPhotosPickerView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The popup may belong to the window, so hiding the picker alone would leave it standing. The
    // check covers a popup already deleted together with that window.
    if (albumPopView_) albumPopView_->hideNow();
}

void VXPhotosPickerView::playPreview(IndexPath item, platform::media::AssetPtr movie, bool muted) {
    grid_->playPreview(controller_->rowForPath(item), std::move(movie), muted);
}

// The path is ignored: the grid's stopPreview takes no row and ends whatever preview it runs.
void VXPhotosPickerView::stopPreview(IndexPath) {
    grid_->stopPreview();
}

// Opens a menu with one checkable action and the asset's preview next to it. popup() returns at
// once, so the lambdas outlive this call: they capture the item's path by value and reach the
// picker through a guarded pointer.
void VXPhotosPickerView::showContextMenu(int row, QPoint globalPosition) {
    const IndexPath path = controller_->pathForRow(row);
    const auto menu = controller_->contextMenu(path);
    if (!menu) return;
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = popup->addAction(menu->title);
    action->setCheckable(true);
    action->setChecked(menu->selected);
    QPointer<VXPhotosPickerView> self(this);
    connect(action, &QAction::triggered, this, [self, path] {
        if (self) self->controller_->contextMenuAction(path);
    });
    // The preview stands beside the menu: a desktop menu holds actions only.
    delete preview_;
    // Created without a parent to be a window of its own. preview_ is its only owner, so the one
    // left from an earlier menu is deleted before the pointer is overwritten.
    preview_ = new VXAssetPreviewViewController(nullptr);
    preview_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    preview_->setAsset(menu->asset);
    // An asset without a pixel size leaves the fresh preview's preferred size invalid, and a 320
    // square stands in.
    const QSize size = preview_->preferredContentSize().isValid() ? preview_->preferredContentSize()
                                                                  : QSize(320, 320);
    preview_->resize(size);
    // Placed left of the pointer with a gap of 12 and centred on its height: a click at (500, 300)
    // with a 400x300 preview gives (88, 150). A click at x 300 would give -112, so the preview
    // goes to the right of the menu instead; with a menu 150 wide that is x 462. The top never
    // goes above 0.
    QPoint at = globalPosition - QPoint(size.width() + 12, size.height() / 2);
    if (at.x() < 0) at.setX(globalPosition.x() + popup->sizeHint().width() + 12);
    preview_->move(at.x(), std::max(0, at.y()));
    preview_->show();
    // Clearing the pointer along with deleteLater keeps the destructor and the next menu from
    // deleting the same preview again.
    connect(popup, &QMenu::aboutToHide, this, [self] {
        if (self && self->preview_) {
            self->preview_->deleteLater();
            self->preview_ = nullptr;
        }
    });
    popup->popup(globalPosition);
}

}  // namespace lumvik
