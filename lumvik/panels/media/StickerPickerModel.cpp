/*
 * Pairs a fixed list of titles with the catalogue's categories by position and turns the chosen
 * category into one-layer projects. loadCategory fills the list that stickerAt and previewFile
 * then read. The static functions work out cell sizes and touch no state.
 */
#include "lumvik/panels/media/StickerPickerModel.h"

#include <cmath>

#include <QtGlobal>
#include <algorithm>

namespace lumvik {

// The order is a contract: a title's position is the index loadCategory uses in the catalogue, so
// moving one here opens another category.
const QStringList& StickerPickerModel::allTitles() {
    // Keys of the string tables: the screen shows them through catalogueText.
    static const char* const keys[] = {
        QT_TRANSLATE_NOOP("Catalogue", "منوعات"),  QT_TRANSLATE_NOOP("Catalogue", "حروف 1"),
        QT_TRANSLATE_NOOP("Catalogue", "حروف 2"),  QT_TRANSLATE_NOOP("Catalogue", "مخطوطات"),
        QT_TRANSLATE_NOOP("Catalogue", "زخارف"),   QT_TRANSLATE_NOOP("Catalogue", "ايقونات"),
        QT_TRANSLATE_NOOP("Catalogue", "ورد"),     QT_TRANSLATE_NOOP("Catalogue", "ورد ذهبي"),
        QT_TRANSLATE_NOOP("Catalogue", "بالونات"), QT_TRANSLATE_NOOP("Catalogue", "دخان"),
        QT_TRANSLATE_NOOP("Catalogue", "فرش"),     QT_TRANSLATE_NOOP("Catalogue", "اشكال هندسية"),
        QT_TRANSLATE_NOOP("Catalogue", "قصاصات"),  QT_TRANSLATE_NOOP("Catalogue", "تواصل اجتماعي"),
        QT_TRANSLATE_NOOP("Catalogue", "صوتيات"),
    };
    static const QStringList titles = [] {
        QStringList list;
        for (const char* key : keys) list.append(QString::fromUtf8(key));
        return list;
    }();
    return titles;
}

StickerPickerModel::StickerPickerModel(const StickerManager& catalogue) : catalogue_(catalogue) {
    // Counted once, at construction: with 12 categories the first 12 titles are shown, and a
    // category beyond the titles cannot be loaded.
    const qsizetype shown = std::min(allTitles().size(), catalogue_.categoryArray.size());
    categoryArray_ = allTitles().mid(0, shown);
}

void StickerPickerModel::loadCategory(int index) {
    stickerList_.clear();
    // Recorded even when the index has no category, so loadedCategory can name a position whose
    // list is empty.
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

// Takes 30 off for the gaps: a grid 330 wide gives cells of 100.
double StickerPickerModel::gridCellSide(double gridWidth) {
    return std::max(0.0, (gridWidth - 30) / 3);
}

QSizeF StickerPickerModel::stripCellSize(double stripHeight) {
    return {2 * stripHeight, stripHeight};
}

QSizeF StickerPickerModel::categoryCellSize(QSizeF strip, int count, double least) {
    const QSizeF cell(std::max(least, stripCellSize(strip.height()).width()), strip.height());
    // Titles that all fit need no cut, and a width of 0 must not reach the division below.
    if (cell.width() <= 0 || count * cell.width() <= strip.width()) return cell;
    // Only wider, so that the last cell in view shows exactly half: a title is centred in its
    // cell, so however short, it is cut through its middle, a sign that more follow.
    const double inView = strip.width() / cell.width();
    const double whole = std::floor(inView), part = inView - whole;
    if (whole < 1) return cell;
    // Rounds the count in view down to the nearest half, which can only widen the cells: a strip
    // 350 wide with cells of 80 holds 4.375, so 3.5 are shown at 100 each. Exactly 4 also becomes
    // 3.5, while 4.5 stays.
    const double shown = part >= 0.5 ? whole + 0.5 : whole - 0.5;
    // With 1.2 cells in view the count would be 0.5, a cell twice as wide as the strip, so the
    // plain size is kept.
    if (shown < 1) return cell;
    return {strip.width() / shown, strip.height()};
}

}  // namespace lumvik
