#pragma once
// The timeline as a part of the editor screen: makes the timeline widget in its place, gives it the
// controller as its delegate, and answers the controller's timeline calls (reload, select, drop the
// selection, follow playback). GUI thread.
//
//     installers.push_back(installTimeline<EditorWidget>);

#include <QFrame>
#include <QPointer>
#include <memory>

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"

namespace lumvik {

class EditController;

class RZTimelinePart : public EditorParts {
  public:
    explicit RZTimelinePart(RZTimelineWidget* widget) : widget_(widget) {}

    RZTimelineWidget* widget() const { return widget_; }

    void attachProject(const ProjectPtr& project) override;
    void reloadTimeline() override;
    void timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) override;
    void timelineDropSelection() override;
    void timelineScrollTo(double offsetX) override;

  private:
    QPointer<RZTimelineWidget> widget_;
};

// Fills place with the timeline of controller's project.
std::shared_ptr<RZTimelinePart> installTimeline(QWidget* place, EditController& controller);

// The installer of the editor screen (an EditorPartInstaller): the timeline in its place.
template <typename Editor>
std::shared_ptr<RZTimelinePart> installTimeline(Editor& editor) {
    return installTimeline(editor.timelinePlace(), editor.controller());
}

}  // namespace lumvik
