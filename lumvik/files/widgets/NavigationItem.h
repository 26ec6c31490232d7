#pragma once
// What the navigation bar shows for a screen: its title and its left and right buttons. GUI thread.

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>

namespace lumvik::files {

class NavigationItem : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QList<QAction*> leftBarButtonItems() const { return compact(left_); }
    QList<QAction*> rightBarButtonItems() const { return compact(right_); }
    void setLeftBarButtonItems(const QList<QAction*>& items);
    void setRightBarButtonItems(const QList<QAction*>& items);
    QAction* rightBarButtonItem() const;
    void setRightBarButtonItem(QAction* item) {
        setRightBarButtonItems(item ? QList<QAction*>{item} : QList<QAction*>{});
    }

  signals:
    void changed();

  private:
    static QList<QAction*> compact(const QList<QPointer<QAction>>& list);
    QString title_;
    QList<QPointer<QAction>> left_;
    QList<QPointer<QAction>> right_;
};

}  // namespace lumvik::files
