#include "lumvik/editor/widgets/EditorFactory.h"

#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent) {
    return new EditorWidget(std::move(project), isTemplate, {}, parent);
}

}  // namespace lumvik
