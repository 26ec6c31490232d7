#pragma once
// A text view that puts the caret where the user tapped or long-pressed, with nothing selected.
// Nothing in the editor makes one yet; it is part of the editor's toolkit. GUI thread.

#include <QTextEdit>

namespace lumvik {

class MyTextView : public QTextEdit {
    Q_OBJECT
  public:
    explicit MyTextView(QWidget* parent = nullptr);

    // A tap or long press at a point of the view; only an ended gesture moves the caret.
    void textViewTapped(const QPoint& at, bool ended);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace lumvik
