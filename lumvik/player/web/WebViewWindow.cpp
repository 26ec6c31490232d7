#include "lumvik/player/web/WebViewWindow.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include "lumvik/player/web/WebEngineSetup.h"
#include "platform/foundation/WebEngineRoom.h"

namespace lumvik::player {

namespace {

// What Qt's own OpenGL contexts draw with here; empty when it has none.
QByteArray openGLRenderer() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) return {};
    const auto* name =
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}

}  // namespace

bool isSoftwareRenderer(const QByteArray& renderer) {
    const QByteArray name = renderer.toLower();
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (name.contains(software)) return true;
    return name.isEmpty();
}

void prepareWindowForWebViews(QWidget* window) {
    if (!window || !platform::foundation::webEngineCanStart()) return;
    // The offscreen platform composes nothing through OpenGL and re-creates no window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (isSoftwareRenderer(openGLRenderer())) {
        drawWebViewsInSoftware();
        return;
    }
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
