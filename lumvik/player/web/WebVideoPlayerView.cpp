#include "lumvik/player/web/WebVideoPlayerView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "platform/foundation/WebEngineRoom.h"

namespace lumvik::player {

WebVideoPlayerView::WebVideoPlayerView(std::shared_ptr<WebVideoPlayer> player, Overlay overlay,
                                       QWidget* parent)
    : QWidget(parent), player_(std::move(player)), overlay_(std::move(overlay)) {
    // A web view the player already has moves here from wherever it was shown. A new one is made
    // when this view is first shown: the web engine starts with the first page it shows, and
    // reserves more address space than the rest of the program uses.
    webView_ = dynamic_cast<QWidget*>(player_->existingWebView());
    if (webView_) webView_->setParent(nullptr);
    adoptWebView();
    setState(state_);
    QPointer<WebVideoPlayerView> self(this);
    stateSubscription_ = player_->statePublisher().subscribe([self](const WebVideoPlayerState& s) {
        // Delivered on the queue, as a later turn of the GUI thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, s] {
                if (self) self->setState(s);
            },
            Qt::QueuedConnection);
    });
}

WebVideoPlayerView::~WebVideoPlayerView() {
    stateSubscription_.cancel();
    // The last holder takes the player, and with it the web view, down while the web view is
    // still inside this view's window: no script is sent to a page about to go, and the web view
    // never becomes a window of its own only to be destroyed.
    if (player_.use_count() == 1) {
        player_.reset();
        return;
    }
    // A player never shown has no page to pause, and making one would start the web engine.
    if (player_->existingWebView()) player_->pause();
    // The web view stays with its player, which may show it elsewhere later.
    if (webView_ && webView_->parent() == this) {
        webView_->hide();
        webView_->setParent(nullptr);
    }
}

WebVideoPlayerView::Overlay WebVideoPlayerView::overlay(View idle, View ready, ErrorView error) {
    return [idle, ready, error](const WebVideoPlayerState& state) -> QWidget* {
        if (state.isIdle()) return idle ? idle() : nullptr;
        if (state.isReady()) return ready ? ready() : nullptr;
        return error && state.errorValue() ? error(*state.errorValue()) : nullptr;
    };
}

WebVideoPlayerView::Overlay WebVideoPlayerView::placeholder(View placeholder) {
    return overlay(placeholder, {}, [placeholder](const WebVideoPlayerError&) {
        return placeholder ? placeholder() : nullptr;
    });
}

void WebVideoPlayerView::setState(const WebVideoPlayerState& state) {
    if (shown_ && state_ == state) return;
    shown_ = true;
    state_ = state;
    delete overlayWidget_;
    overlayWidget_ = overlay_ && !unavailable_ ? overlay_(state_) : nullptr;
    if (overlayWidget_) {
        overlayWidget_->setParent(this);
        overlayWidget_->show();
        overlayWidget_->raise();
    }
    placeChildren();
    emit stateChanged();
}

void WebVideoPlayerView::adoptWebView() {
    if (!webView_ || webView_->parent()) return;
    webView_->setParent(this);
    webView_->lower();
    webView_->show();
    placeChildren();
}

void WebVideoPlayerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!webView_ && !unavailable_) makeWebView();
    adoptWebView();
}

void WebVideoPlayerView::makeWebView() {
    QString reason;
    if (!platform::foundation::webEngineCanStart(&reason) && !player_->existingWebView()) {
        // Said in the player's place, instead of the engine ending the program as it starts.
        unavailable_ = new QLabel(
            QCoreApplication::translate("WebVideoPlayer", "Videos cannot be shown here: %1")
                .arg(reason),
            this);
        unavailable_->setObjectName(QStringLiteral("webViewUnavailable"));
        unavailable_->setWordWrap(true);
        unavailable_->setAlignment(Qt::AlignCenter);
        unavailable_->setStyleSheet(
            QStringLiteral("QLabel { color: palette(text); padding: 12px; }"));
        delete overlayWidget_;
        overlayWidget_ = nullptr;
        unavailable_->show();
        placeChildren();
        return;
    }
    webView_ = dynamic_cast<QWidget*>(player_->webView());
    if (webView_ && webView_->parent() != this) webView_->setParent(nullptr);
}

void WebVideoPlayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void WebVideoPlayerView::placeChildren() {
    if (webView_ && webView_->parent() == this) webView_->setGeometry(rect());
    if (unavailable_) unavailable_->setGeometry(rect());
    if (!overlayWidget_) return;
    const QSize hint = overlayWidget_->sizeHint();
    int width = std::min(hint.width(), std::max(0, this->width() - 32));
    int height =
        overlayWidget_->hasHeightForWidth() ? overlayWidget_->heightForWidth(width) : hint.height();
    height = std::min(height, this->height());
    overlayWidget_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width,
                                height);
}

}  // namespace lumvik::player
