#include "app/NoticeBanner.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
#include "lumvik/overlays/ToastIndicatorView.h"

namespace lumvik {

namespace {

// Long enough to read a sentence; the banner is wide enough for it on two lines, and grows
// taller for a longer one.
constexpr double noticeSeconds = 5;
constexpr double noticeWidth = 380;

}  // namespace

ToastIndicatorView* showNoticeBanner(QWidget* window, const QString& text) {
    if (!window) return nullptr;
    auto* banner = new ToastIndicatorView(text, std::nullopt, window);
    banner->setObjectName(QStringLiteral("noticeBanner"));
    banner->maximumAreaWidth = noticeWidth;
    // A notice is read whole, however many lines it takes.
    banner->fitHeightToTitle();
    banner->presentSide = ToastIndicatorPresentSide::top;
    banner->present(ToastIndicatorHaptic::none, {}, noticeSeconds);
    return banner;
}

InputActivity::InputActivity() = default;

QuietNotice::Activity InputActivity::activity() const {
    QuietNotice::Activity now;
    const RZProgressViewController* hud = RZProgress::shared().hudWindow();
    now.busy = QGuiApplication::mouseButtons() != Qt::NoButton ||
               QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
               (hud && hud->isVisible());
    if (sinceInput_.isValid()) now.secondsSinceInput = double(sinceInput_.elapsed()) / 1000;
    return now;
}

bool InputActivity::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::NativeGesture:
            sinceInput_.start();
            break;
        case QEvent::MouseMove:
            // A drag; a pointer only passing over the window is no action.
            if (QGuiApplication::mouseButtons() != Qt::NoButton) sinceInput_.start();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumvik
