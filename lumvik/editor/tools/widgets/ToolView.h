#pragma once
// The tool bar: a horizontal strip of ToolViewCells, one per title. When every item fits at a
// width equal to the strip's height the items share the width; otherwise each is 1.6 heights
// wide and the strip scrolls (with the wheel too). A tap selects the item and hands its title to
// the delegate. GUI thread.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "lumvik/editor/tools/ToolViewDelegate.h"

class QScrollArea;

namespace lumvik {

class ToolViewCell;

class ToolView : public QWidget {
    Q_OBJECT
  public:
    explicit ToolView(QWidget* parent = nullptr);

    void setDelegate(ToolViewDelegate* delegate) { delegate_ = delegate; }
    // Replaces the items and lays the strip out again.
    void setTools(const QStringList& titles);
    const QStringList& toolArray() const { return toolArray_; }
    // Whether the items share the strip's width (no scrolling).
    bool bEmpty() const { return bEmpty_; }
    // Greys out the items for which enabled says no.
    void setEnabledRule(std::function<bool(const QString& title)> enabled);
    // Which item shows selected (none for an empty title), asked after each tap and on
    // refreshSelection(); without a rule the tapped item stays selected.
    void setSelectionRule(std::function<QString()> selected);
    void refreshSelection();
    ToolViewCell* cell(const QString& title) const;
    QList<ToolViewCell*> cells() const { return cells_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutCells();
    void cellTapped(ToolViewCell* cell);

    QScrollArea* scroll_ = nullptr;
    QWidget* strip_ = nullptr;
    QList<ToolViewCell*> cells_;
    QStringList toolArray_;
    bool bEmpty_ = false;
    ToolViewDelegate* delegate_ = nullptr;
    std::function<bool(const QString&)> enabled_;
    std::function<QString()> selected_;
};

}  // namespace lumvik
