/*
 * Backs one list that shows either the categories, each by its first item, or the items of one
 * category. In both states cell 0 is a button picture, so catalogue entries start at cell 1. tap
 * moves between the states through isCategory and categoryIndex, which count and cellAt read, and
 * tells the caller what to do next.
 */
#include "lumvik/panels/media/BgPanelModel.h"

#include <algorithm>

namespace lumvik {

const QString BgPanelModel::addImage = QStringLiteral("bg_add.png");
const QString BgPanelModel::backImage = QStringLiteral("bg_back.png");

BgPanelModel::BgPanelModel(const BGManager& catalogue) : catalogue_(catalogue) {}

int BgPanelModel::count() const {
    if (isCategory) return int(catalogue_.categoryArray.size()) + 1;
    // A categoryIndex outside the catalogue leaves just the back cell.
    if (categoryIndex < 0 || categoryIndex >= catalogue_.categoryArray.size()) return 1;
    return int(catalogue_.categoryArray.at(categoryIndex).bgArray.size()) + 1;
}

BgPanelModel::Cell BgPanelModel::cellAt(int item) const {
    if (item == 0) return {ContentType::photo, isCategory ? addImage : backImage};
    const auto& categories = catalogue_.categoryArray;
    // Cell 3 of the category list stands for category 2 and its item 0; inside a category, cell 3
    // is its item 2.
    const int category = isCategory ? item - 1 : categoryIndex;
    const int position = isCategory ? 0 : item - 1;
    if (item < 0 || category < 0 || category >= categories.size()) return {};
    const QList<BGItem>& items = categories.at(category).bgArray;
    // A category without items shows an empty cell.
    if (position >= items.size()) return {};
    return {items.at(position).type, items.at(position).file};
}

BgPanelModel::Tap BgPanelModel::tap(int item) {
    Tap tap;
    if (item < 0 || item >= count()) return tap;
    if (isCategory) {
        if (item == 0) {
            tap.action = Tap::Action::openLibrary;
        } else {
            categoryIndex = item - 1;
            isCategory = false;
            tap.action = Tap::Action::showItems;
        }
        return tap;
    }
    if (item == 0) {
        isCategory = true;
        tap.action = Tap::Action::showCategories;
        return tap;
    }
    const Cell cell = cellAt(item);
    // An empty cell has nothing to choose.
    if (cell.file.isEmpty()) return tap;
    tap.action = Tap::Action::choose;
    tap.kind = cell.kind;
    tap.file = cell.file;
    tap.isAdd = isAdd;
    return tap;
}

QSizeF BgPanelModel::cellSize(QSizeF list, bool pad) {
    if (pad) {
        // A list 430 wide gives cells 100 wide and about 167 high.
        const double width = std::max(0.0, (list.width() - 30) * 0.25);
        return {width, width / 0.6};
    }
    return {0.6 * list.height(), list.height()};
}

}  // namespace lumvik
