/*
 * Rebuilds one category's templates as a list of its own and answers for positions in it;
 * loadStyles must run first, as until then the list is empty and lookups give null or an empty
 * name.
 */
#include "lumvik/panels/media/StickerAnimModel.h"

#include <algorithm>

namespace lumvik {

StickerAnimModel::StickerAnimModel(const StickerAnimManager& catalogue) : catalogue_(catalogue) {}

void StickerAnimModel::loadStyles(int index) {
    // Cleared before the check, so a wrong index does not leave the previous category's templates.
    styleList_.clear();
    if (index < 0 || index >= catalogue_.categories.size()) return;
    for (const ProjectPtr& preset : catalogue_.categories.at(index).templates)
        styleList_.append(Project::initWithDictionary(preset->toDictionary()));
}

MediaInfoPtr StickerAnimModel::templateLayer(int item) const {
    if (item < 0 || item >= styleList_.size()) return nullptr;
    const ProjectPtr& project = styleList_.at(item);
    return project->overlayArray.isEmpty() ? nullptr : project->overlayArray.first();
}

QString StickerAnimModel::previewFile(int item) const {
    const MediaInfoPtr layer = templateLayer(item);
    return layer ? layer->thumb : QString();
}

// Takes 25 off for the gaps: a list 325 wide gives cells of 100, and one under 25 gives 0.
double StickerAnimModel::cellSide(double listWidth) {
    return std::max(0.0, (listWidth - 25) / 3);
}

}  // namespace lumvik
