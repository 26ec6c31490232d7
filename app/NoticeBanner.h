#pragma once
// How the program shows a notice the user did not ask for: a toast over the top of the main
// window, which never changes the window's layout; and the watch on the user's input that tells
// QuietNotice when the user is between actions. GUI thread.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "app/QuietNotice.h"

class QWidget;

namespace lumvik {

class ToastIndicatorView;

// Shows text in a banner over window's top edge for a few seconds (none without a window).
ToastIndicatorView* showNoticeBanner(QWidget* window, const QString& text);

// Watches the application's input events (install it on the application).
class InputActivity : public QObject {
  public:
    InputActivity();
    // Busy while a button is held, a modal box or a popup is open, or the work HUD is up.
    QuietNotice::Activity activity() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QElapsedTimer sinceInput_;  // started by the first input
};

}  // namespace lumvik
