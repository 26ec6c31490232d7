#pragma once
// Helpers of the media panels' widget tests and harness: the editor screen over a shipped
// template with the media panels installed, frames of its preview, and mouse drags.

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "lumvik/editor/panels/MediaPanels.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::testing {

// The editor screen with the tool bar (which hosts the panels) and the media panels.
inline std::unique_ptr<EditorWidget> editorWithMediaPanels(ProjectPtr project,
                                                           std::shared_ptr<ProjectStore> store,
                                                           MediaPanels** panels) {
    EditorWidgetServices services;
    services.store = std::move(store);
    services.installers.push_back(installTools());
    services.installers.push_back([panels](EditorWidget& editor) {
        auto part = std::make_shared<MediaPanels>(editor, SharedManager::shared());
        *panels = part.get();
        return part;
    });
    return std::make_unique<EditorWidget>(std::move(project), false, std::move(services));
}

// The panel shown in the editor's panel area, its height animation finished.
inline QWidget* shownPanel(EditorWidget& editor) {
    PanelHost* host = PanelHost::in(editor.panelPlace());
    host->finishAnimation();
    return host->shownPanel();
}

// The preview's frame once it shows the editor's time (a copy), or a null image on time-out.
inline QImage previewFrameAt(EditorWidget& editor, double seconds, int timeoutMs = 20000) {
    EditController& controller = editor.controller();
    // The preview is built off the GUI thread: the frame of the project as it is now comes from
    // the build under way, once it has ended. An edit posts its build for the next turn of the
    // loop, so that turn comes first: before it, no build is under way yet.
    QCoreApplication::sendPostedEvents();
    if (!QTest::qWaitFor([&] { return !controller.building(); }, timeoutMs)) return {};
    // A frame drawn after this call: the time is nudged when the editor stands there already.
    const double target = controller.seekTime() == seconds ? seconds + 0.0005 : seconds;
    platform::media::Player* player = editor.videoView()->player();
    const platform::media::PixelBufferPtr before = player ? player->currentFrame() : nullptr;
    controller.seekPreview(target);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(20);
        player = editor.videoView()->player();
        if (!player || !player->currentFrame() || player->currentFrame() == before) continue;
        if (std::abs(player->currentFrameTime().seconds() - target) < 0.02)
            return player->currentFrame()->wrap().copy();
    }
    return {};
}

// How many pixels differ by more than a little between two frames of one size.
inline int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); row += 2)
        for (int column = 0; column < x.width(); column += 2) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                24)
                ++count;
        }
    return count;
}

// A left-button drag inside widget, in steps, with real mouse events.
// The screen positions are those of the widget where the drag starts, as a real mouse's are.
// beforeRelease runs with the button still down, after the last move.
inline void drag(QWidget* widget, QPointF from, QPointF to, int steps = 4,
                 const std::function<void()>& beforeRelease = {}) {
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    auto send = [widget, origin](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, origin + at, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::LeftButton);
    if (beforeRelease) beforeRelease();
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace lumvik::testing
