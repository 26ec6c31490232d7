#include "lumvik/shell/browser/TabTemplateBrowser.h"

namespace lumvik {

TabTemplateBrowser::TabTemplateBrowser(const TemplateManager& catalogue, QObject* parent)
    : QObject(parent), catalogue_(catalogue) {}

void TabTemplateBrowser::loadCategory(int index) {
    if (index < 0 || index >= categoryCount()) return;
    cloneProjects_.clear();
    categoryIndex_ = index;
    // The strip starts again at the category's first template.
    templateIndex_ = 0;
    for (const ProjectPtr& made : category(index).makeProjects()) {
        // A template that cannot be read keeps its place (an empty item), so the indices stay
        // those of the catalogue.
        if (!made) {
            cloneProjects_.append(nullptr);
            continue;
        }
        Dictionary form;
        {
            std::lock_guard lock(made->mutex());
            form = made->toDictionary();
        }
        cloneProjects_.append(Project::initWithDictionary(form));
    }
    emit categoryLoaded();
    emit templateIndexChanged();
}

void TabTemplateBrowser::updateTemplateIndex(std::optional<int> centred) {
    // Between items the last resting place still holds.
    if (!centred || *centred == templateIndex_) return;
    templateIndex_ = *centred;
    emit templateIndexChanged();
}

bool TabTemplateBrowser::canApply() const {
    return templateIndex_ >= 0 && templateIndex_ < cloneProjects_.size();
}

bool TabTemplateBrowser::done() {
    if (!canApply()) return false;
    if (auto editor = delegate.lock()) editor->applyTemplate(categoryIndex_, templateIndex_);
    emit dismissRequested();
    return true;
}

void TabTemplateBrowser::cancel() {
    emit dismissRequested();
}

}  // namespace lumvik
