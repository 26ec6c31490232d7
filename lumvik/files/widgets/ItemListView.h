#pragma once
// The directory list's view: one column of 64-point rows, the lines of empty rows under the last
// one, and the edit mode that shifts rows to show their checkmarks (over 0.2 s when animated).
// The arrow keys move the current row and Return activates it. GUI thread.

#include <QListView>
#include <QVariantAnimation>

namespace lumvik::files {

class ItemListView : public QListView {
    Q_OBJECT
  public:
    explicit ItemListView(QWidget* parent = nullptr);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    // The current shift of every row's content, 0 to 38 points.
    qreal editShiftValue() const { return shift_; }
    // The rectangle of a row, for automation and tests.
    QRect rowRect(int row) const;
    // Draws row's checkmark over 0.2 s; checkProgress is how much of it shows (0 to 1).
    void animateCheck(int row);
    qreal checkProgress(int row) const;
    // The row the keyboard is on, when the list has the keyboard; else -1.
    int highlightedRow() const;

  signals:
    void rowActivated(int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool editing_ = false;
    qreal shift_ = 0;
    QVariantAnimation animation_;
    int checkRow_ = -1;
    QVariantAnimation checkAnimation_;
};

}  // namespace lumvik::files
