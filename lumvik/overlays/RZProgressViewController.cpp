/*
 * Covers a host widget with a dimming view that holds one indicator, a percentage and a message,
 * and swallows the input that reaches it. The constructor builds both indicators, picks one and
 * leaves the widget hidden. present() then shows it and takes the focus, and resignPresentation()
 * hides it and hands the focus back. An event filter on the host keeps the geometry in step, and
 * each resize places the parts again through setupConstraints().
 */
#include "lumvik/overlays/RZProgressViewController.h"

#include <QApplication>
#include <QEvent>
#include <QPropertyAnimation>

#include "lumvik/overlays/RZProgressLayout.h"

namespace lumvik {
namespace {

QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = QApplication::font();
    font.setPixelSize(17);
    label->setFont(font);
    return label;
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        // Qt sends this to the focus widget before it tries shortcuts. Once accepted, the key
        // arrives as a plain key press, which event() swallows too.
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The labels are created as children of m_background, so that member must stay declared before
// them: members initialise in declaration order.
RZProgressViewController::RZProgressViewController(const RZConfig& config, QWidget* host)
    : QWidget(host),
      m_config(config),
      m_message(config.message),
      m_background(new RZProgressBackgroundView(config, this)),
      m_indicator(new RZActivityIndicatorView(config, this)),
      m_rotationView(new RZRotationView(config, this)),
      m_messageLabel(makeLabel(m_background)),
      m_percentLabel(makeLabel(m_background)),
      m_opacity(new QGraphicsOpacityEffect(this)) {
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // Both indicators exist; the one not named stays off screen.
    m_indicator->hide();
    m_rotationView->hide();
    addIndicatorView();
    if (host) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    hide();
}

RZProgressViewController::~RZProgressViewController() {
    emit aboutToBeDestroyed();
}

void RZProgressViewController::addIndicatorView() {
    m_shown = m_config.hudType == HudType::radial ? static_cast<RZProgressBaseView*>(m_rotationView)
                                                  : static_cast<RZProgressBaseView*>(m_indicator);
    // Sharing a parent with the labels lets raise() order them: the indicator lands on top here,
    // and setupConstraints() lifts the percentage over it. setParent() also hides a widget, hence
    // the show().
    m_shown->setParent(m_background);
    m_shown->show();
    // A new indicator starts without a percentage; a resize later keeps the one shown.
    m_percentLabel->setText(QString());
    setupConstraints();
}

void RZProgressViewController::setupConstraints() {
    m_percentLabel->raise();
    const QFontMetrics metrics(m_messageLabel->font());
    // The 300 pixels match the message width in layoutProgressHUD(), so change both together.
    m_messageLabel->setText(metrics.elidedText(m_message, Qt::ElideRight, 300));
    m_messageLabel->setAccessibleName(m_message);
    const RZProgressLayout layout = layoutProgressHUD(m_config, size());
    m_background->setGeometry(rect());
    m_shown->setGeometry(layout.indicator.toRect());
    m_percentLabel->setGeometry(layout.percent.toRect());
    m_messageLabel->setGeometry(layout.message.toRect());
}

void RZProgressViewController::resizeEvent(QResizeEvent*) {
    setupConstraints();
}

void RZProgressViewController::present(double fadeInSeconds) {
    // With no window to cover there is nothing to show; the HUD still counts as up.
    if (!parentWidget()) return;
    // Read before setFocus() below, which would make the HUD itself the focus widget.
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        m_previousFocus = window->focusWidget();
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
    if (fadeInSeconds > 0) {
        setOpacity(0);
        auto* fade = new QPropertyAnimation(m_opacity, "opacity", this);
        fade->setDuration(int(fadeInSeconds * 1000));
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        setOpacity(1);
    }
}

void RZProgressViewController::resignPresentation() {
    // Read before hide(), which takes the focus away. If the focus had already moved elsewhere, it
    // stays there.
    const bool hadFocus = hasFocus();
    hide();
    // The previous widget may have been deleted, which clears the QPointer, or be the HUD itself
    // if present() ran while it held the focus.
    if (hadFocus && m_previousFocus && m_previousFocus != this)
        m_previousFocus->setFocus(Qt::OtherFocusReason);
}

bool RZProgressViewController::event(QEvent* event) {
    // The host's input ends here while the HUD covers it.
    if (isInputEvent(event->type())) {
        // An event left ignored could be offered to the parent next, which is the covered host.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool RZProgressViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child the host adds later must not land above the HUD.
        if (event->type() == QEvent::ChildAdded && isVisible()) raise();
    }
    // The base class returns false, so the host still handles these events itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumvik
