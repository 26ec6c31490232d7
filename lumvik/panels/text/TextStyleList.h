#pragma once
// The text style panel without a display: the style categories of the text-animation catalogue,
// fresh copies of the chosen category's styles, what a preview shows, what a tap reports to the
// editor and which value the speed slider takes then. GUI thread.

#include <QList>
#include <QString>
#include <optional>

#include "lumvik/model/Project.h"
#include "lumvik/panels/text/TextStlDelegate.h"
#include "lumvik/store/AnimManagers.h"

namespace lumvik {

class TextStyleList {
  public:
    explicit TextStyleList(const TextAnimManager& catalogue) : catalogue_(catalogue) {}

    // A tap adds a new text instead of restyling the selected one (nothing turns it on).
    bool addType = false;
    // The text whose words and font the previews show instead of the style's own (nothing sets
    // it); only used while addType is false.
    TextInfoPtr inputText;
    int categoryIndex = 0;  // the last tapped category

    int categoryCount() const { return static_cast<int>(catalogue_.categories.size()); }
    QString categoryTitle(int index) const;

    // Replaces the styles by copies (through the dictionary form) of the category's; an index
    // out of range leaves no styles.
    void loadStyles(int index);
    int styleCount() const { return static_cast<int>(styleList_.size()); }
    const QList<ProjectPtr>& styleList() const { return styleList_; }

    // The style a preview at index shows, its first text taking inputText's words and font when
    // set; null out of range.
    ProjectPtr styleForDisplay(int index);

    // A tap on the style at index: its first text layer goes to the delegate (applyTextAnimation,
    // or addStyledText with addType). Returns the duration of that layer's first animation
    // record for the speed slider, or nullopt when the slider keeps its value (no text layer, no
    // animation record).
    std::optional<double> tap(int index, TextStlDelegate* delegate);

  private:
    const TextAnimManager& catalogue_;
    QList<ProjectPtr> styleList_;
};

// The preview cells a panel has started, each listed once, so that clearing the panel stops
// every one of them. GUI thread.
template <typename Cell>
class PreviewCellList {
  public:
    // Lists cell unless it is listed already; true when it was added.
    bool remember(Cell* cell) {
        if (!cell || cells_.contains(cell)) return false;
        cells_.append(cell);
        return true;
    }
    void forget(Cell* cell) { cells_.removeAll(cell); }
    // Calls stop on every listed cell, then empties the list.
    template <typename Stop>
    void stopAll(Stop stop) {
        const QList<Cell*> cells = std::exchange(cells_, {});
        for (Cell* cell : cells) stop(cell);
    }
    const QList<Cell*>& cells() const { return cells_; }

  private:
    QList<Cell*> cells_;
};

}  // namespace lumvik
