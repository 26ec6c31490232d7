#pragma once
// The picker as a dialog of its own, around the same picker view: Done and Cancel buttons, and
// what a screen of its own adds: in single-selection mode a pick closes the dialog and is then
// reported; a reached limit, unreadable library folders and a missing or refused camera are
// reported to the delegate and the closures; what the user does is told to a log delegate.
// Done and Cancel report without closing; whoever opened the dialog closes it (the custom
// dialog's own action closes it too). Nothing in the program opens it. GUI thread.

#include <QDialog>
#include <QUrl>
#include <functional>

#include "lumvik/picker/widgets/VXPhotosPickerView.h"

namespace lumvik {

class VXPhotosPickerViewController;

// The view's requirements, with the controller given where the dialog reports to its owner.
class VXPhotosPickerViewControllerDelegate : public VXPhotosPickerViewDelegate {
  public:
    virtual void didExceedMaximumNumberOfSelection(VXPhotosPickerViewController*) {}
    virtual void handleNoAlbumPermissions(VXPhotosPickerViewController*) {}
    virtual void handleNoCameraPermissions(VXPhotosPickerViewController*) {}
};

// What the user does in the dialog, for a log. Every requirement defaults to nothing.
class VXPhotosPickerLogDelegate {
  public:
    virtual ~VXPhotosPickerLogDelegate() = default;
    // After a tap on the camera cell was handled.
    virtual void cameraCellTapped(VXPhotosPickerViewController*) {}
    // Before a deselection, with the tapped item.
    virtual void assetDeselected(VXPhotosPickerViewController*, int /*row*/) {}
    // Before a selection is tried (also one then refused), with the tapped item; item 1 after
    // a captured asset was selected.
    virtual void assetSelected(VXPhotosPickerViewController*, int /*row*/) {}
    // Before the album of a popup row is shown.
    virtual void albumSelected(VXPhotosPickerViewController*, const QString& /*title*/,
                               int /*row*/) {}
};

class VXPhotosPickerViewController : public QDialog {
    Q_OBJECT
  public:
    explicit VXPhotosPickerViewController(const VXPhotosPickerConfigure& configure = {},
                                          QWidget* parent = nullptr,
                                          PickerServices services = PickerServices());
    ~VXPhotosPickerViewController() override;

    // A dialog that hands Done's library assets, or the picker's assets, to completion and
    // Cancel to didCancel (either may be empty).
    static VXPhotosPickerViewController* withPHAssets(
        std::function<void(const std::vector<platform::photos::AssetPtr>&)> completion,
        std::function<void()> didCancel, const VXPhotosPickerConfigure& configure = {},
        QWidget* parent = nullptr, PickerServices services = PickerServices());
    static VXPhotosPickerViewController* withVXPHAssets(
        std::function<void(const std::vector<VXPHAsset>&)> completion,
        std::function<void()> didCancel, const VXPhotosPickerConfigure& configure = {},
        QWidget* parent = nullptr, PickerServices services = PickerServices());

    VXPhotosPickerViewControllerDelegate* delegate = nullptr;  // not owned
    VXPhotosPickerLogDelegate* logDelegate = nullptr;          // not owned
    // The veto on a new selection; asked instead of the delegate when set.
    std::function<bool(const platform::photos::AssetPtr&)> canSelectAsset;
    std::function<void(VXPhotosPickerViewController*)> didExceedMaximumNumberOfSelection;
    std::function<void(VXPhotosPickerViewController*)> handleNoAlbumPermissions;
    std::function<void(VXPhotosPickerViewController*)> handleNoCameraPermissions;
    // After the custom dialog's own action has closed it.
    std::function<void()> dismissCompletion;
    // Done: after the delegate, the picker's assets, then the library assets.
    std::function<void(const std::vector<platform::photos::AssetPtr>&)> completionWithPHAssets;
    std::function<void(const std::vector<VXPHAsset>&)> completionWithVXPHAssets;
    std::function<void()> didCancel;
    // Opens a folder for the user (the system's file manager by default).
    std::function<bool(const QUrl&)> openFolder;

    VXPhotosPickerView& pickerView() { return *view_; }
    // Starts the picker the first time the dialog shows.
    void showEvent(QShowEvent* event) override;

  public slots:
    // Which photos the picker may show are the files of the library's folders: the first one
    // opens, for the user to add or take away photos there.
    void limitButtonTap();

  private:
    // The view's delegate: passes everything on, with the dialog's own steps.
    struct Forwarder : VXPhotosPickerViewDelegate {
        VXPhotosPickerViewController* owner = nullptr;
        void finishWithPHAssets(const std::vector<platform::photos::AssetPtr>& assets) override;
        void finishWithVXPHAssets(const std::vector<VXPHAsset>& assets) override;
        void didCancel() override;
        void didSelectAsset(const VXPHAsset& asset) override;
    };

    Forwarder forwarder_;
    VXPhotosPickerView* view_;
    bool started_ = false;
};

// The dialog with one more action, for a button of its own: it cancels (telling the delegate,
// not the cancel closure), closes, and once closed tells the delegate and dismissCompletion.
class CustomPhotoPickerViewController : public VXPhotosPickerViewController {
    Q_OBJECT
  public:
    using VXPhotosPickerViewController::VXPhotosPickerViewController;

  public slots:
    void customAction();
};

}  // namespace lumvik
