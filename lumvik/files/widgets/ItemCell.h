#pragma once
// The row of a directory list, drawn in place: checkmark (in edit mode), icon or thumbnail, name,
// date and accessory, over a hairline. The row's content shifts 38 points right in edit mode to
// show the checkmark. Thumbnails come from the shared cache; rows repaint when one arrives.
// GUI thread.

#include <QStyledItemDelegate>
#include <functional>
#include <utility>

#include "lumvik/files/DirectoryContentViewModel.h"

namespace lumvik::files {

class ItemListView;

class ItemCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int rowHeight = 64;
    static constexpr int editShift = 38;

    ItemCell(ItemListView* list, std::function<ItemViewModel(int)> rowData,
             std::function<bool(int)> isSelected);

    // Called with the row when a file's detail accessory is clicked.
    std::function<void(int row)> tapAction;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the accessory of a row drawn in rect sits.
    QRect accessoryRect(const QRect& rowRect) const;
    QRect iconRect(const QRect& rowRect) const;
    QRect visualRect(const QRect& rowRect, const QRect& logical) const;
    // True once after a click went to an accessory: the list then does not treat it as a row tap.
    bool takeAccessoryClick() { return std::exchange(accessoryClicked_, false); }

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    ItemListView* list_;
    std::function<ItemViewModel(int)> rowData_;
    std::function<bool(int)> isSelected_;
    bool accessoryClicked_ = false;
};

}  // namespace lumvik::files
