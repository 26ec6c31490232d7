#include "lumvik/shell/Navigator.h"

#include <QStackedWidget>

namespace lumvik {

Navigator::Navigator(QStackedWidget* stack, QObject* parent)
    : QObject(parent), stack_(stack), root_(stack->currentWidget()) {}

void Navigator::push(QWidget* screen) {
    if (!screen) return;
    if (screen->metaObject()->indexOfSignal("finished()") >= 0)
        connect(screen, SIGNAL(finished()), this, SLOT(screenFinished()));
    if (screen->metaObject()->indexOfSignal("closeSettled(bool)") >= 0)
        connect(screen, SIGNAL(closeSettled(bool)), this, SLOT(screenCloseSettled(bool)));
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
    screen->setFocus();
    emit topChanged(screen);
}

void Navigator::pop() {
    QWidget* screen = top();
    if (!screen || screen == root_) return;
    disconnect(screen, nullptr, this, nullptr);
    if (closeAsked_ == screen) closeAsked_.clear();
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
    closeAsked_ = screen;
    bool mayClose = true;
    if (auto* guard = dynamic_cast<CloseGuard*>(screen)) {
        QPointer<Navigator> self(this);
        QPointer<QWidget> asked(screen);
        mayClose = guard->requestClose([self, asked](bool settled) {
            if (self && asked) self->closeSettled(asked, settled);
        });
    } else if (screen && screen->metaObject()->indexOfMethod("requestClose()") >= 0) {
        // Screens from folders below the shell cannot name CloseGuard; they offer the call by name.
        QMetaObject::invokeMethod(screen, "requestClose", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, mayClose));
    }
    if (mayClose) closeAsked_.clear();
    return mayClose;
}

void Navigator::screenCloseSettled(bool mayClose) {
    closeSettled(qobject_cast<QWidget*>(sender()), mayClose);
}

void Navigator::closeSettled(QWidget* screen, bool mayClose) {
    // Only the answer to the last close counts: a screen leaving by its back button later must
    // not end the program.
    if (!screen || screen != closeAsked_) return;
    closeAsked_.clear();
    if (mayClose) emit closeApproved();
}

void Navigator::screenFinished() {
    // Only the screen on top may leave; an older one finishing late changes nothing.
    if (sender() == top()) pop();
}

}  // namespace lumvik
