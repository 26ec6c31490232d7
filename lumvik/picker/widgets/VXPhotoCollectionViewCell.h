#pragma once
// The grid cell, painted by an item delegate: the thumbnail filling the square (or the
// placeholder while it comes, or the camera picture), a video's duration on a strip with the
// video icon, and, when selected, a frame in the selection colour with the order badge (no
// badge in single-selection mode). The one cell that pops after a tap is drawn a little larger.
// GUI thread.

#include <QStyledItemDelegate>

#include "lumvik/picker/widgets/PickerGridModel.h"

namespace lumvik {

class VXPhotoCollectionViewCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    VXPhotoCollectionViewCell(const PickerGridModel& model, const PickerController& controller,
                              QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The pop of a tapped cell: scale 1 → 1.05 → 1 as progress runs from 0 to 1.
    void setPop(int row, double progress) {
        popRow_ = row;
        popProgress_ = progress;
    }

    // Paints one cell into rect (also used by the benchmark and the screenshots).
    void paintCell(QPainter* painter, const QRect& rect, const PickerController::Cell& cell) const;

  private:
    const PickerGridModel& model_;
    const PickerController& controller_;
    int popRow_ = -1;
    double popProgress_ = 0;
};

}  // namespace lumvik
