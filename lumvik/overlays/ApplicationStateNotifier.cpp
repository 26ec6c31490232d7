/*
 * Turns Qt's application states into background and foreground notifications, sent in pairs and
 * only when the state crosses between the two.
 */
#include "lumvik/overlays/ApplicationStateNotifier.h"

#include <QGuiApplication>

namespace lumvik {

ApplicationStateNotifier& ApplicationStateNotifier::shared() {
    static ApplicationStateNotifier* notifier = [] {
        auto* made = new ApplicationStateNotifier;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // The first caller may be on another thread; after this move the connected states are
            // handled on the application's thread.
            made->moveToThread(app->thread());
            QObject::connect(app, &QGuiApplication::applicationStateChanged, made,
                             &ApplicationStateNotifier::setApplicationState);
        }
        return made;
    }();
    return *notifier;
}

void ApplicationStateNotifier::setApplicationState(Qt::ApplicationState state) {
    const bool background = state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
    // Hidden followed by Suspended is one stay in the background, so the second emits nothing.
    if (background == m_inBackground) return;
    m_inBackground = background;
    if (background) {
        emit willResignActive();
        emit didEnterBackground();
    } else {
        emit willEnterForeground();
        emit didBecomeActive();
    }
}

}  // namespace lumvik
