/*
 * Hosts a photo picker view inside the editor's panel place. Opening makes the view and puts it
 * there hidden; switching to the picker tool then sizes the place and shows it. From then on an
 * event filter on the place watches for another panel or a close and lets the view go. A flag
 * marks the part's own changes, so that the filter doesn't take them for someone else's.
 */
#include "lumvik/editor/imports/widgets/PickerPanelPart.h"

#include <QChildEvent>
#include <QFrame>
#include <QResizeEvent>

#include "lumvik/editor/EditController.h"
#include "lumvik/panels/base/widgets/PanelHost.h"

namespace lumvik {

PickerPanelPart::PickerPanelPart(EditController& controller, QFrame* panelPlace,
                                 PickerViewMaker maker)
    : controller_(&controller), panelPlace_(panelPlace), maker_(std::move(maker)) {
    if (!panelPlace_) return;
    panelPlace_->installEventFilter(this);
    // The editor caps the panel area as the window changes; the picker shown keeps to the cap.
    connect(PanelHost::in(panelPlace_), &PanelHost::heightLimitChanged, this, [this] {
        // A view opened but not yet shown is skipped, as showTool places it later.
        if (pickerView_ && pickerView_->isVisible()) place();
    });
}

PickerPanelPart::~PickerPanelPart() {
    if (panelPlace_) panelPlace_->removeEventFilter(this);
    // The place, as parent, may already have deleted the view; the pointer is then null and the
    // delete does nothing.
    delete pickerView_.data();
}

void PickerPanelPart::open(const VXPhotosPickerConfigure& configure,
                           VXPhotosPickerViewDelegate* delegate,
                           std::function<void()> selectionLimit) {
    // A second open while a view exists is ignored: the first view keeps its configuration and
    // delegate.
    if (pickerView_ || !maker_ || !panelPlace_) return;
    QWidget* view = maker_(configure, delegate, std::move(selectionLimit));
    if (!view) return;
    pickerView_ = view;
    view->setObjectName(QStringLiteral("pickerView"));
    // Reparenting sends the place a ChildAdded event, which the filter must not act on.
    placing_ = true;
    view->setParent(panelPlace_);
    placing_ = false;
}

void PickerPanelPart::showTool(ToolType tool) {
    if (tool != ToolType::picker) {
        if (pickerView_) remove(true);
        return;
    }
    if (!pickerView_ || !panelPlace_) return;
    place();
    pickerView_->show();
    pickerView_->raise();
}

void PickerPanelPart::place() {
    // 450 high, or what the panel area may take, laid out at once. A panel's closing animation
    // ends first, or its last steps would shrink the area under the picker.
    PanelHost* host = PanelHost::in(panelPlace_);
    const int height = host->fitHeight(panelHeight);
    placing_ = true;
    // Run under the flag, since an animation ending at height 0 would look like a close and remove
    // the picker being placed.
    host->finishAnimation();
    panelPlace_->setFixedHeight(height);
    pickerView_->setGeometry(0, 0, panelPlace_->width(), height);
    placing_ = false;
}

void PickerPanelPart::openPhotoPicker(ToolType pickType) {
    if (controller_) controller_->openPhotoPicker(pickType);
}

void PickerPanelPart::close() {
    remove(true);
}

void PickerPanelPart::remove(bool closePlace) {
    QWidget* view = pickerView_;
    // Cleared before the view is hidden, so isShown is already false and the filter ignores events
    // that follow, including the resize to 0 below.
    pickerView_ = nullptr;
    if (view) {
        view->hide();
        // Deferred, because the removal can start inside an event still being delivered.
        view->deleteLater();
    }
    if (closePlace && panelPlace_) {
        placing_ = true;
        panelPlace_->setFixedHeight(0);
        placing_ = false;
    }
}

bool PickerPanelPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panelPlace_ && pickerView_ && !placing_) {
        if (event->type() == QEvent::ChildAdded) {
            // Another panel takes the place: it sets the height it needs.
            auto* child = static_cast<QChildEvent*>(event)->child();
            // The height is left alone here; setting it to 0 would collapse the panel that just
            // arrived.
            if (child != pickerView_ && child->isWidgetType()) remove(false);
        } else if (event->type() == QEvent::Resize &&
                   static_cast<QResizeEvent*>(event)->size().height() == 0) {
            remove(false);
        } else if (event->type() == QEvent::Resize) {
            // Only the width follows the place; the height stays as place set it.
            pickerView_->setGeometry(0, 0, panelPlace_->width(), pickerView_->height());
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumvik
