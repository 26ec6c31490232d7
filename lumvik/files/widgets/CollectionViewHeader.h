#pragma once
// The sort header above a directory list: a two-segment control, "Name" and "Date", 160 points
// wide and centred. GUI thread.

#include <QWidget>
#include <functional>

#include "lumvik/files/DirectoryContentViewModel.h"

class QToolButton;

namespace lumvik::files {

class CollectionViewHeader : public QWidget {
    Q_OBJECT
  public:
    explicit CollectionViewHeader(QWidget* parent = nullptr);

    std::function<void(SortMode)> sortModeChangeAction = [](SortMode) {};
    void setSelectedSegment(int index);
    int selectedSegment() const;
    QToolButton* segment(int index) const { return index == 0 ? name_ : date_; }

  private:
    void handleSegmentedControlValueChanged(int index);
    QToolButton* name_;
    QToolButton* date_;
};

}  // namespace lumvik::files
