#include "lumvik/editor/widgets/EditorFactory.h"

#include "lumvik/editor/timeline/widgets/RZTimelinePart.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/imports/widgets/ImportsInstaller.h"
#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/panels/TextPanelPart.h"
#include "lumvik/editor/panels/MediaPanels.h"

namespace lumvik {

// The parts of the screen the program's editor is made with, in the order they get its calls.
static std::vector<EditorPartInstaller> standardParts() {
    std::vector<EditorPartInstaller> installers;
    installers.push_back(installTimeline<EditorWidget>);
    installers.push_back(installTools());
    installers.push_back(installTextPanel());
    installers.push_back(installMediaPanels);
    installers.push_back(importsInstaller());
    installers.push_back(installCanvas);
    return installers;
}

QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent) {
    EditorWidgetServices services;
    services.installers = standardParts();
    return new EditorWidget(std::move(project), isTemplate, std::move(services), parent);
}

}  // namespace lumvik
