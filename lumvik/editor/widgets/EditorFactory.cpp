#include "lumvik/editor/widgets/EditorFactory.h"

#include "lumvik/editor/DeferredThumbnails.h"
#include "lumvik/editor/timeline/widgets/RZTimelinePart.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/imports/widgets/ImportsInstaller.h"
#include "lumvik/editor/canvas/widgets/CanvasPart.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/editor/panels/TextPanelPart.h"
#include "lumvik/editor/panels/MediaPanels.h"

namespace lumvik {

TextPanelAndCanvas textPanelAndCanvas() {
    // The canvas is installed after the text panel and finds it here.
    auto panelPart = std::make_shared<std::weak_ptr<EditorParts>>();
    TextPanelAndCanvas pair;
    pair.textPanel = [panelPart, install = installTextPanel()](EditorWidget& editor) {
        std::shared_ptr<EditorParts> part = install(editor);
        *panelPart = part;
        return part;
    };
    pair.canvas = [panelPart](EditorWidget& editor) {
        std::shared_ptr<EditorParts> part = installCanvas(editor);
        auto* canvas = dynamic_cast<CanvasPart*>(part.get());
        TextEditView* panel = textPanelOf(panelPart->lock());
        // A sub-tool chosen in the text panel takes the keyboard from the text typed in place.
        if (canvas && canvas->view() && panel)
            QObject::connect(panel, &TextEditView::endCanvasTyping, canvas->view(),
                             &EditView::endTyping);
        return part;
    };
    return pair;
}

// The parts of the screen the program's editor is made with, in the order they get its calls.
static std::vector<EditorPartInstaller> standardParts() {
    const TextPanelAndCanvas textAndCanvas = textPanelAndCanvas();
    std::vector<EditorPartInstaller> installers;
    installers.push_back(installTimeline<EditorWidget>);
    installers.push_back(installTools());
    installers.push_back(textAndCanvas.textPanel);
    installers.push_back(installMediaPanels);
    installers.push_back(importsInstaller());
    installers.push_back(textAndCanvas.canvas);
    return installers;
}

QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent) {
    EditorWidgetServices services;
    services.installers = standardParts();
    services.laterThumbnails = DeferredThumbnails::shared();
    return new EditorWidget(std::move(project), isTemplate, std::move(services), parent);
}

void remakePendingThumbnails(const QList<std::shared_ptr<Project>>& projects) {
    DeferredThumbnails::shared()->remakePending(projects);
}

bool finishThumbnails(std::chrono::milliseconds bound) {
    return DeferredThumbnails::shared()->finish(bound);
}

}  // namespace lumvik
