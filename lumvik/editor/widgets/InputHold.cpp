#include "lumvik/editor/widgets/InputHold.h"

#include <QEvent>
#include <QTimer>

namespace lumvik {

namespace {

class Hold : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void holdInput(QWidget* box, int milliseconds) {
    if (!box) return;
    // The filters go with the hold: once it is deleted the box answers as usual.
    auto* hold = new Hold(box);
    hold->setObjectName(QStringLiteral("inputHold"));
    box->installEventFilter(hold);
    for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(hold);
    QTimer::singleShot(milliseconds, hold, &QObject::deleteLater);
}

bool inputHeld(const QWidget* box) {
    return box &&
           box->findChild<QObject*>(QStringLiteral("inputHold"), Qt::FindDirectChildrenOnly);
}

}  // namespace lumvik
