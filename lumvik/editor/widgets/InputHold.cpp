#include "lumvik/editor/widgets/InputHold.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

namespace lumvik {

namespace {

// How often the hold looks whether the GUI thread is free, and the longest it stays deaf on a
// machine too busy ever to let it see that.
constexpr int tickMs = 50;
constexpr int longestHoldMs = 5000;

// The moment counts from the box's first drawing, not its opening, and only while the GUI thread
// is free to take input: a thread busy before the box is drawn, or during the moment, would
// otherwise use the moment up while the clicks made meanwhile, meant for what was there before,
// wait in the queue to answer the box. A press is taken as made no earlier than the last moment
// the thread was seen free.
class Hold : public QObject {
  public:
    Hold(QWidget* box, int milliseconds) : QObject(box), milliseconds_(milliseconds) {
        ticker_.setInterval(tickMs);
        ticker_.setTimerType(Qt::PreciseTimer);
        connect(&ticker_, &QTimer::timeout, this, &Hold::tick);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (!drawn_.isValid()) {
                    drawn_.start();
                    ticker_.start();
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
                if (held()) return true;
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool held() const {
        if (!drawn_.isValid()) return true;
        return freeAt_ < milliseconds_ && drawn_.elapsed() < longestHoldMs;
    }
    void tick() {
        const qint64 now = drawn_.elapsed();
        // A tick much later than due says the thread was busy: input handled now may have been
        // made any time since the previous one.
        if (now - lastTick_ <= 2 * tickMs) freeAt_ = now;
        lastTick_ = now;
        if (!held()) {
            ticker_.stop();
            // The filters go with the hold: once it is deleted the box answers as usual.
            deleteLater();
        }
    }

    const int milliseconds_;
    QElapsedTimer drawn_;
    QTimer ticker_;
    qint64 lastTick_ = 0, freeAt_ = 0;
};

}  // namespace

void holdInput(QWidget* box, int milliseconds) {
    if (!box) return;
    // The filters go with the hold: once it is deleted the box answers as usual.
    auto* hold = new Hold(box, milliseconds);
    hold->setObjectName(QStringLiteral("inputHold"));
    box->installEventFilter(hold);
    for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(hold);
    // A box drawn already is drawn again, so that the moment starts.
    box->update();
}

bool inputHeld(const QWidget* box) {
    return box &&
           box->findChild<QObject*>(QStringLiteral("inputHold"), Qt::FindDirectChildrenOnly);
}

}  // namespace lumvik
