#include "lumvik/shell/Navigator.h"

#include <QStackedWidget>

namespace lumvik {

Navigator::Navigator(QStackedWidget* stack, QObject* parent)
    : QObject(parent), stack_(stack), root_(stack->currentWidget()) {}

void Navigator::push(QWidget* screen) {
    if (!screen) return;
    if (screen->metaObject()->indexOfSignal("finished()") >= 0)
        connect(screen, SIGNAL(finished()), this, SLOT(screenFinished()));
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
    screen->setFocus();
    emit topChanged(screen);
}

void Navigator::pop() {
    QWidget* screen = top();
    if (!screen || screen == root_) return;
    disconnect(screen, nullptr, this, nullptr);
    stack_->removeWidget(screen);
    screen->hide();
    screen->deleteLater();
    stack_->setCurrentIndex(stack_->count() - 1);
    emit topChanged(top());
}

QWidget* Navigator::top() const {
    return stack_->count() ? stack_->widget(stack_->count() - 1) : nullptr;
}

int Navigator::depth() const {
    return std::max(0, stack_->count() - 1);
}

bool Navigator::requestClose() {
    QWidget* screen = top();
    if (auto* guard = dynamic_cast<CloseGuard*>(screen)) return guard->requestClose();
    // Screens from folders below the shell cannot name CloseGuard; they offer the call by name.
    if (screen && screen->metaObject()->indexOfMethod("requestClose()") >= 0) {
        bool mayClose = true;
        QMetaObject::invokeMethod(screen, "requestClose", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, mayClose));
        return mayClose;
    }
    return true;
}

void Navigator::screenFinished() {
    // Only the screen on top may leave; an older one finishing late changes nothing.
    if (sender() == top()) pop();
}

}  // namespace lumvik
