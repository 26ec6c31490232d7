#pragma once
// A stack of screens under a bar that shows the top screen's title and buttons, with a back
// button below the first screen. GUI thread.

#include <QList>
#include <QWidget>

class QStackedWidget;
class QHBoxLayout;
class QToolButton;

namespace lumvik::files {

class ElidedLabel;

class ViewController;

class NavigationController : public QWidget {
    Q_OBJECT
  public:
    explicit NavigationController(QWidget* parent = nullptr);

    // Takes ownership of screen; it becomes the top of the stack.
    void pushViewController(ViewController* screen, bool animated);
    // Removes and frees the top screen; the first screen stays.
    void popViewController(bool animated);
    // Replaces the whole stack (an empty list frees every screen).
    void setViewControllers(const QList<ViewController*>& screens, bool animated);
    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    // The bar's button showing text, for keyboard-free automation and tests.
    QToolButton* barButton(const QString& text) const;
    QString barTitle() const;

  signals:
    void stackChanged();

  private:
    void updateBar();
    void fill(QHBoxLayout* layout, const QList<QAction*>& actions, bool withBack);

    QWidget* bar_;
    QHBoxLayout* leftLayout_;
    QHBoxLayout* rightLayout_;
    ElidedLabel* title_;
    QStackedWidget* stack_;
};

}  // namespace lumvik::files
