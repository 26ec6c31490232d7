#pragma once
// The picker as a dialog of its own, around the same picker view: Done and Cancel buttons, and
// what a screen of its own adds: in single-selection mode a pick closes the dialog and is then
// reported; a reached limit, unreadable library folders and a missing or refused camera are
// reported to the delegate and the closures. Done and Cancel report without closing; whoever
// opened the dialog closes it. Nothing in the program opens it. GUI thread.

#include <QDialog>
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

class VXPhotosPickerViewController : public QDialog {
    Q_OBJECT
  public:
    explicit VXPhotosPickerViewController(const VXPhotosPickerConfigure& configure = {},
                                          QWidget* parent = nullptr,
                                          PickerServices services = PickerServices());
    ~VXPhotosPickerViewController() override;

    VXPhotosPickerViewControllerDelegate* delegate = nullptr;  // not owned
    std::function<void(VXPhotosPickerViewController*)> didExceedMaximumNumberOfSelection;
    std::function<void(VXPhotosPickerViewController*)> handleNoAlbumPermissions;
    std::function<void(VXPhotosPickerViewController*)> handleNoCameraPermissions;
    std::function<void(const std::vector<VXPHAsset>&)> completionWithVXPHAssets;
    std::function<void()> didCancel;

    VXPhotosPickerView& pickerView() { return *view_; }
    // Starts the picker the first time the dialog shows.
    void showEvent(QShowEvent* event) override;

  private:
    // The view's delegate: passes everything on, with the dialog's own steps.
    struct Forwarder : VXPhotosPickerViewDelegate {
        VXPhotosPickerViewController* owner = nullptr;
        void finishWithPHAssets(const std::vector<platform::photos::AssetPtr>& assets) override;
        void finishWithVXPHAssets(const std::vector<VXPHAsset>& assets) override;
        void didCancel() override;
        bool canSelectAsset(const platform::photos::AssetPtr& asset) override;
        void didSelectAsset(const VXPHAsset& asset) override;
    };

    Forwarder forwarder_;
    VXPhotosPickerView* view_;
    bool started_ = false;
};

}  // namespace lumvik
