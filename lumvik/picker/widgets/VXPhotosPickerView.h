#pragma once
// The photo and video picker that the editor embeds: the focused album's title (a click opens
// the album popup), a hint line, the thumbnail grid, an indicator while albums load, and the
// empty and no-access states. Its logic is PickerController; this widget is the screen.
//
// Use: make it with a configuration (editorConfiguration() for the editor), set the delegate,
// call startLoading() once, put it into a layout. Each new selection reaches the delegate's
// didSelectAsset; Done and Cancel (doneButtonTap, cancelButtonTap) hand the selection over.
// The delegate is not owned: clear it (setDelegate(nullptr)) before it goes away.
//
// Threads: the GUI thread.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "lumvik/picker/PickerController.h"
#include "lumvik/picker/VXPhotosPickerViewDelegate.h"

namespace lumvik {

class PickerGridModel;
class PickerGridView;
class VXAlbumPopView;
class VXAssetPreviewViewController;
class BusyIndicator;

// What the picker reaches; null members take the real ones (the shared library, the library's
// folder check, this machine's camera).
struct PickerServices {
    platform::photos::PhotoLibrary* library = nullptr;
    PhotoAccess* access = nullptr;
    CameraSource* camera = nullptr;
};

class VXPhotosPickerView : public QWidget, public PickerScreen {
    Q_OBJECT
  public:
    using Services = PickerServices;

    explicit VXPhotosPickerView(const VXPhotosPickerConfigure& configure = {},
                                QWidget* parent = nullptr, Services services = Services());
    ~VXPhotosPickerView() override;

    // A picker with the default configuration (write configure() before startLoading).
    static VXPhotosPickerView* loadFromNib(QWidget* parent = nullptr,
                                           Services services = Services());
    // The editor's picker: four columns, single selection, no camera cell, no live photos.
    static VXPhotosPickerConfigure editorConfiguration();

    VXPhotosPickerConfigure& configure() { return controller_->configure; }
    void setDelegate(VXPhotosPickerViewDelegate* delegate) {
        controller_->selection().delegate = delegate;
    }
    VXPhotosPickerViewDelegate* delegate() const { return controller_->selection().delegate; }
    // Kept for the owner; the embedded picker never calls it.
    std::function<void()> didExceedMaximumNumberOfSelection;

    void startLoading();
    void doneButtonTap() { controller_->doneButtonTap(); }
    void donePicking() { controller_->donePicking(); }
    void cancelButtonTap() { controller_->cancelButtonTap(); }
    const std::vector<VXPHAsset>& selectedAssets() const {
        return controller_->selection().selectedAssets();
    }

    PickerController& controller() { return *controller_; }
    PickerGridView& collectionView() { return *grid_; }
    // Laid over the picker's whole window while it shows, so that every album row has room.
    VXAlbumPopView& albumPopView();
    QLabel& titleLabel() { return *titleLabel_; }
    QWidget& titleView() { return *titleView_; }
    QLabel& accessLabel() { return *accessLabel_; }
    QLabel& noticeLabel() { return *noticeLabel_; }
    bool isIndicatorSpinning() const;
    // The preview shown beside the context menu, while it shows.
    VXAssetPreviewViewController* assetPreview() const { return preview_; }

    // PickerScreen
    void setTitle(const QString& title) override;
    void setHint(const QString& hint, bool visible) override;
    void setIndicatorSpinning(bool spinning) override;
    void setEmptyState(bool visible, const QImage& image, const QString& message) override;
    void setAccessMessage(const QString& message) override;
    void setNotice(const QString& notice) override;
    void reloadGrid() override;
    void batchUpdate(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted,
                     const std::vector<IndexPath>& reloadedAfter) override;
    void reloadItems(const std::vector<IndexPath>& items) override;
    QPointF contentOffset() const override;
    void setContentOffset(QPointF offset) override;
    std::vector<IndexPath> visibleItems() const override;
    void popItem(IndexPath item) override;
    void fitAlbumPopup(double height) override;
    void reloadAlbumRows(const std::vector<int>& rows) override;
    void setAlbumCover(int row, const QImage& cover) override;
    bool isAlbumPopupShown() const override;
    void animateAlbumPopup(bool show, double seconds) override;
    void playPreview(IndexPath item, platform::media::AssetPtr movie, bool muted) override;
    void stopPreview(IndexPath item) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeUI();
    void updateUserInterfaceStyle();
    void showContextMenu(int row, QPoint globalPosition);
    void fillAlbumRow(int row);
    void placeAlbumPopup();
    void gridResized();

    std::unique_ptr<CameraSource> ownCamera_;
    std::unique_ptr<PickerController> controller_;
    PickerGridModel* model_ = nullptr;
    PickerGridView* grid_ = nullptr;
    QWidget* titleView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QWidget* subTitleStackView_ = nullptr;
    QLabel* subTitleLabel_ = nullptr;
    QLabel* popArrowImageView_ = nullptr;
    QPointer<VXAlbumPopView> albumPopView_;
    QPointer<QWidget> popupWindow_;  // the window the popup is laid over
    BusyIndicator* indicator_ = nullptr;
    QWidget* emptyView_ = nullptr;
    QLabel* emptyImageView_ = nullptr;
    QLabel* emptyMessageLabel_ = nullptr;
    QLabel* accessLabel_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    VXAssetPreviewViewController* preview_ = nullptr;
};

}  // namespace lumvik
