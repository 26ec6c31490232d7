#include "lumvik/player/web/WebVideoPlayerView.h"

#include <QPointer>

namespace lumvik::player {

WebVideoPlayerView::WebVideoPlayerView(std::shared_ptr<WebVideoPlayer> player, Overlay overlay,
                                       QWidget* parent)
    : QWidget(parent), player_(std::move(player)), overlay_(std::move(overlay)) {
    webView_ = dynamic_cast<QWidget*>(player_->webView());
    // Showing the web view here moves it from wherever it was shown.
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
    player_->pause();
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
    overlayWidget_ = overlay_ ? overlay_(state_) : nullptr;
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
    adoptWebView();
}

void WebVideoPlayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void WebVideoPlayerView::placeChildren() {
    if (webView_ && webView_->parent() == this) webView_->setGeometry(rect());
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
