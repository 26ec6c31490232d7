/*
 * Lets QTextEdit handle a mouse release first, then for the left button takes focus and sets a
 * bare caret there, so a selection made by dragging ends cleared too.
 */
#include "lumvik/editor/tools/widgets/MyTextView.h"

#include <QMouseEvent>

namespace lumvik {

MyTextView::MyTextView(QWidget* parent) : QTextEdit(parent) {}

void MyTextView::textViewTapped(const QPoint& at, bool ended) {
    if (!ended) return;
    setFocus(Qt::MouseFocusReason);
    QTextCursor cursor = cursorForPosition(at);
    cursor.clearSelection();
    setTextCursor(cursor);
}

void MyTextView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) textViewTapped(event->position().toPoint(), true);
}

}  // namespace lumvik
