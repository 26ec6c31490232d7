/*
 * Keeps the bar's buttons as weak pointers, emits changed() after each setter, and drops deleted
 * actions when the lists are read back.
 */
#include "lumvik/files/widgets/NavigationItem.h"

namespace lumvik::files {

void NavigationItem::setTitle(const QString& title) {
    title_ = title;
    emit changed();
}

void NavigationItem::setLeftBarButtonItems(const QList<QAction*>& items) {
    left_.clear();
    for (QAction* a : items) left_ << a;
    emit changed();
}

void NavigationItem::setRightBarButtonItems(const QList<QAction*>& items) {
    right_.clear();
    for (QAction* a : items) right_ << a;
    emit changed();
}

QAction* NavigationItem::rightBarButtonItem() const {
    const auto items = rightBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

QList<QAction*> NavigationItem::compact(const QList<QPointer<QAction>>& list) {
    QList<QAction*> out;
    // An action deleted by its owner leaves a null QPointer here, so skipping it keeps callers
    // from getting a dangling pointer.
    for (const auto& a : list)
        if (a) out << a.data();
    return out;
}

}  // namespace lumvik::files
