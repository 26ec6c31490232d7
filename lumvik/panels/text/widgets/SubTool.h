#pragma once
// The text panel's strip of sub-tools: one cell per title (its "pro_tool_<title>" image and its
// translated title), reporting a click to its SubToolDelegate with the title. The cell under the
// strip's own selection is drawn selected (white bold title, a bar under it). GUI thread.

#include <QStringList>
#include <QWidget>

#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

class QLabel;

namespace lumvik {

class SubToolDelegate {
  public:
    virtual ~SubToolDelegate() = default;
    virtual void selectSubTool(const QString& title) = 0;
};

class SubToolCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    SubToolCell(const QString& title, QWidget* parent = nullptr);
    QLabel* lbText() const { return lbText_; }
    QLabel* imgView() const { return imgView_; }
    QWidget* underView() const { return underView_; }
    void setCellSelected(bool selected) override;

  private:
    QLabel* lbText_;
    QLabel* imgView_;
    QWidget* underView_;
};

class SubTool : public QWidget {
    Q_OBJECT
  public:
    explicit SubTool(QWidget* parent = nullptr);
    void setDelegate(SubToolDelegate* delegate) { delegate_.set(delegate); }
    void setCategoryArray(const QStringList& titles);
    const QStringList& categoryArray() const { return categoryArray_; }
    int selectIndex() const { return selectIndex_; }
    CellStrip* collectionView() const { return collectionView_; }
    // Clicks the item of a title (for keyboard users and tests); false when there is none.
    bool tapTitle(const QString& title);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void reload();
    void tapped(int index);

    WeakDelegate<SubToolDelegate> delegate_;
    CellStrip* collectionView_;
    QStringList categoryArray_;
    int selectIndex_ = 0;
};

}  // namespace lumvik
