/*
 * Passes the controller's timeline calls on to the widget's model and builds that widget in its
 * place. The part only watches the widget through a guarded pointer, so calls that come after the
 * widget is deleted do nothing.
 */
#include "lumvik/editor/timeline/widgets/RZTimelinePart.h"

#include <QVBoxLayout>

#include "lumvik/editor/EditController.h"

namespace lumvik {

// Only sets the project; no reload is started here.
void RZTimelinePart::attachProject(const ProjectPtr& project) {
    if (widget_) widget_->timeline().project = project;
}

void RZTimelinePart::reloadTimeline() {
    if (widget_) widget_->timeline().reload();
}

void RZTimelinePart::timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) {
    if (widget_) widget_->timeline().select(layer, content);
}

void RZTimelinePart::timelineDropSelection() {
    if (widget_) widget_->timeline().dropSelection();
}

void RZTimelinePart::timelineScrollTo(double offsetX) {
    if (widget_) widget_->timeline().setContentOffset(offsetX);
}

std::shared_ptr<RZTimelinePart> installTimeline(QWidget* place, EditController& controller) {
    // The ruler, the background strip and three rows of items; one row where an open panel needs
    // the room (the rows pan).
    place->setMinimumHeight(int(RZTimelineView::overlayY + RZTimelineView::rowPitch));
    place->setMaximumHeight(int(RZTimelineView::overlayY + 3 * RZTimelineView::rowPitch));
    // The parent owns the widget; the returned part does not keep it alive.
    auto* widget = new RZTimelineWidget(place);
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    widget->timeline().project = controller.project();
    // A plain pointer without ownership, which the widget's destructor clears before it stops the
    // scroller.
    widget->timeline().delegate = &controller;
    return std::make_shared<RZTimelinePart>(widget);
}

}  // namespace lumvik
