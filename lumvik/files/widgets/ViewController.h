#pragma once
// A screen of the file browser: a widget with a navigation item, a place in the navigation stack,
// and the shared helpers every screen uses (the activity indicator, the navigation item the bar
// actually shows, the error alert). GUI thread.

#include <QPointer>
#include <QWidget>

#include "lumvik/files/widgets/NavigationItem.h"

class QMessageBox;

namespace lumvik::files {

class NavigationController;

class ViewController : public QWidget {
    Q_OBJECT
  public:
    explicit ViewController(QWidget* parent = nullptr);

    NavigationItem* navigationItem() const { return navigationItem_; }
    // The stack this screen is in, directly or through the screens that embed it.
    NavigationController* navigationController() const;
    // The nearest screen that embeds this one.
    ViewController* parentViewController() const;
    // Embeds child over this screen's whole area.
    void addChildViewController(ViewController* child);

    // A centred spinner; at most one per screen.
    void showActivityIndicator();
    // Stops and fades the spinner out over 0.2 s; nothing when there is none.
    void hideActivityIndicator();
    QWidget* activityIndicator() const { return activityIndicator_; }

    // The navigation item the bar shows for this screen: its own when it is the top of the
    // stack, else its parent's; none outside a stack.
    NavigationItem* visibleNavigationItem() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    NavigationItem* navigationItem_;
    QPointer<QWidget> activityIndicator_;
};

// The browser's alert: title "Error", the description and one "OK" button; shown without
// blocking (window-modal over screen).
QMessageBox* showErrorAlert(const QString& description, QWidget* screen);

}  // namespace lumvik::files
