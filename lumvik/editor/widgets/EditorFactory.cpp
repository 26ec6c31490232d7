#include "lumvik/editor/widgets/EditorFactory.h"

#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

// The parts of the screen the program's editor is made with, in the order they get its calls.
static std::vector<EditorPartInstaller> standardParts() {
    std::vector<EditorPartInstaller> installers;
    installers.push_back(installCanvas);
    return installers;
}

QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent) {
    EditorWidgetServices services;
    services.installers = standardParts();
    return new EditorWidget(std::move(project), isTemplate, std::move(services), parent);
}

}  // namespace lumvik
