#pragma once
// A category tab of the template browser: the category's name, with a bar under it while the
// tab is selected. Thin widget; GUI thread.

#include <QAbstractButton>

namespace lumvik {

class TabCategoryCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TabCategoryCell(const QString& title, QWidget* parent = nullptr);
    QString title() const { return text(); }
    void setSelectedState(bool selected);
    bool isSelectedState() const { return selected_; }
    // Whether the bar under the title shows (exactly while selected).
    bool underBarVisible() const { return selected_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool selected_ = false;
};

}  // namespace lumvik
