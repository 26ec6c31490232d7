#pragma once
// A container of pins that, when a pin is tapped among pins standing within 22 points of it,
// spreads that cluster side by side (25 points apart) and fades the other pins out; a lone pin's
// tap selects its layer through the delegate. Nothing in the editor makes one; the harness and
// the tests do. GUI thread.

#include <QList>
#include <QWidget>

#include "lumvik/model/Project.h"
#include "lumvik/panels/media/DurationViewDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"

namespace lumvik {

class PinView;

class PinRootView : public QWidget {
    Q_OBJECT
  public:
    explicit PinRootView(QWidget* parent = nullptr);

    void setDelegate(PinRootViewDelegate* delegate) { delegate_.set(delegate); }
    ProjectPtr project = Project::init();
    // Adds a pin (made by the caller at its place) to the view and the list.
    void addPin(PinView* pin);
    const QList<PinView*>& pinArray() const { return pinArray_; }
    // The fan-out's length in milliseconds (0 places the pins at once).
    int animationMs = 300;

    void pinTapped(PinView* pin);

  private:
    void fanOutPins(const QList<int>& cluster);

    WeakDelegate<PinRootViewDelegate> delegate_;
    QList<PinView*> pinArray_;
};

}  // namespace lumvik
