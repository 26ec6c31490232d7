#include "lumvik/player/web/WebViewWindow.h"

#include <QGuiApplication>
#include <QOpenGLWidget>

#include "platform/foundation/WebEngineRoom.h"

namespace lumvik::player {

void prepareWindowForWebViews(QWidget* window) {
    if (!window || !platform::foundation::webEngineCanStart()) return;
    // The offscreen platform composes nothing through OpenGL and re-creates no window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    // A hidden OpenGL widget makes the window composite through OpenGL from its creation, as a
    // web view would; hidden, it never makes a context of its own.
    auto* surface = new QOpenGLWidget(window);
    surface->setObjectName(QStringLiteral("webViewSurface"));
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    surface->setFocusPolicy(Qt::NoFocus);
    surface->setGeometry(0, 0, 0, 0);
    surface->hide();
}

}  // namespace lumvik::player
