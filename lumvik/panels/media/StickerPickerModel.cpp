#include "lumvik/panels/media/StickerPickerModel.h"

#include <algorithm>

namespace lumvik {

const QStringList& StickerPickerModel::allTitles() {
    static const QStringList titles = {
        QStringLiteral("منوعات"),  QStringLiteral("حروف 1"),        QStringLiteral("حروف 2"),
        QStringLiteral("مخطوطات"), QStringLiteral("زخارف"),         QStringLiteral("ايقونات"),
        QStringLiteral("ورد"),     QStringLiteral("ورد ذهبي"),      QStringLiteral("بالونات"),
        QStringLiteral("دخان"),    QStringLiteral("فرش"),           QStringLiteral("اشكال هندسية"),
        QStringLiteral("قصاصات"),  QStringLiteral("تواصل اجتماعي"), QStringLiteral("صوتيات"),
    };
    return titles;
}

StickerPickerModel::StickerPickerModel(const StickerManager& catalogue) : catalogue_(catalogue) {
    const qsizetype shown = std::min(allTitles().size(), catalogue_.categoryArray.size());
    categoryArray_ = allTitles().mid(0, shown);
}

void StickerPickerModel::loadCategory(int index) {
    stickerList_.clear();
    loadedCategory_ = index;
    if (index < 0 || index >= categoryArray_.size()) return;
    for (const QVariant& layer : catalogue_.categoryArray.at(index).dictArray) {
        ProjectPtr project = Project::initWithMediaLayerDictionary(layer.toMap());
        project->ratioIndex = 1;
        stickerList_.append(project);
    }
}

QString StickerPickerModel::previewFile(int item) const {
    const MediaInfoPtr sticker = stickerAt(item);
    if (!sticker || sticker->contents.isEmpty()) return {};
    return sticker->contents.first()->fileName;
}

MediaInfoPtr StickerPickerModel::stickerAt(int item) const {
    if (item < 0 || item >= stickerList_.size()) return nullptr;
    const ProjectPtr& project = stickerList_.at(item);
    return project->overlayArray.isEmpty() ? nullptr : project->overlayArray.first();
}

double StickerPickerModel::gridCellSide(double gridWidth) {
    return std::max(0.0, (gridWidth - 30) / 3);
}

QSizeF StickerPickerModel::stripCellSize(double stripHeight) {
    return {2 * stripHeight, stripHeight};
}

}  // namespace lumvik
