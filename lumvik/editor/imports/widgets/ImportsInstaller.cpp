/*
 * Assembles the services the imports need and gives them to an editor's controller. The installer
 * is a function kept until an editor exists; run with that editor, it makes a picker part, fills
 * each empty dialog, picker or trim slot with a real service, and returns the part.
 */
#include "lumvik/editor/imports/widgets/ImportsInstaller.h"

#include <QPointer>

#include "lumvik/editor/imports/widgets/ImportDialogBox.h"
#include "lumvik/editor/trim/widgets/TrimScreen.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

namespace lumvik {

namespace {

// The trim screen, modal over the editor.
class TrimScreenPresenter : public TrimPresenter {
  public:
    explicit TrimScreenPresenter(QWidget* parent) : parent_(parent) {}
    void presentTrim(platform::media::AssetPtr asset, double startTime, double duration,
                     std::function<void(double, double)> chosen) override {
        // With the parent gone, no screen opens and chosen is not called.
        if (!parent_) return;
        auto* screen = new TrimScreen(std::move(asset), startTime, duration, std::move(chosen),
                                      parent_->window());
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->open();
    }

  private:
    QPointer<QWidget> parent_;
};

}  // namespace

PickerViewMaker standardPickerView() {
    return [](const VXPhotosPickerConfigure& configure, VXPhotosPickerViewDelegate* delegate,
              std::function<void()> selectionLimit) -> QWidget* {
        VXPhotosPickerView* view = VXPhotosPickerView::loadFromNib();
        view->setDelegate(delegate);
        // The delegate, the limit callback and the configuration are all set before startLoading,
        // so that loading begins with them in place.
        view->didExceedMaximumNumberOfSelection = std::move(selectionLimit);
        view->configure() = configure;
        view->startLoading();
        return view;
    };
}

EditorPartInstaller importsInstaller(PickerViewMaker maker, ImportServices overrides) {
    return [maker, overrides](EditorWidget& editor) -> std::shared_ptr<EditorParts> {
        auto picker =
            std::make_shared<PickerPanelPart>(editor.controller(), editor.panelPlace(), maker);
        // A copy, because the installer can be run for more than one editor and each needs
        // services tied to its own widgets.
        ImportServices services = overrides;
        if (!services.dialogs) services.dialogs = std::make_shared<ImportDialogBox>(&editor);
        if (!services.picker) services.picker = picker;
        if (!services.trim) services.trim = std::make_shared<TrimScreenPresenter>(&editor);
        editor.controller().setImportServices(services);
        // The part is returned even when overrides supplied another picker: it still receives the
        // editor's tool changes, but with no view opened through it there is nothing to place.
        return picker;
    };
}

}  // namespace lumvik
