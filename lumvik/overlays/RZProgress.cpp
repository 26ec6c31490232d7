/*
 * Shows and hides one progress HUD for the whole process. Public calls note their intent in flags
 * guarded by m_mutex, then queue a step to the application's thread, where windows are built,
 * faded and deleted. Because a step runs later than its call, it checks the flags again, so a
 * newer present can overrule an older dismiss. The window pointer and the fade animation are left
 * to those steps and are not covered by the lock.
 */
#include "lumvik/overlays/RZProgress.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QVariantAnimation>

#include "lumvik/overlays/RZProgressViewController.h"

namespace lumvik {

RZProgress::RZProgress() {
    // The first use may come from a worker thread; moving the object makes its queued steps run on
    // the application's thread. With no application object yet, it stays on the thread that
    // created it.
    if (auto* app = QCoreApplication::instance()) moveToThread(app->thread());
}

RZProgress& RZProgress::shared() {
    // Lives for the whole process; never destroyed, so no step can outlive it.
    static RZProgress* instance = new RZProgress;
    return *instance;
}

RZConfig& RZProgress::currentConfig() {
    static RZConfig config;
    return config;
}

void RZProgress::setHostWidget(QWidget* host) {
    shared().m_host = host;
}

bool RZProgress::isDismissing() const {
    std::lock_guard lock(m_mutex);
    return m_isDismissing;
}

bool RZProgress::isWaitingToShow() const {
    std::lock_guard lock(m_mutex);
    return m_isWaitingToShow;
}

void RZProgress::onMain(std::function<void()> step) {
    // Queued even when called on the main thread, so a step never runs inside its caller, and
    // steps run in the order they were posted.
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void RZProgress::presentHUD(bool animated) {
    shared().present(animated);
}

void RZProgress::present(bool animated) {
    {
        // A fade in progress is called off and a fresh window replaces the fading one; otherwise a
        // HUD that is already up is left as it is. m_hasWindow becomes true only in the queued
        // step, so two quick calls may both get past this point, and the second step then replaces
        // the first window.
        std::lock_guard lock(m_mutex);
        m_wantsShown = true;
        if (m_isDismissing)
            m_isDismissing = false;  // the running fade-out leaves the window alone
        else if (m_hasWindow)
            return;
    }
    presentOnMain(animated);
}

void RZProgress::presentOnMain(bool animated) {
    onMain([this, animated] {
        RZProgressViewController* previous = m_hudWindow;
        // An animation stopped before its end does not emit finished, so the old fade cannot
        // remove the new window.
        if (m_fadeOut) m_fadeOut->stop();
        // Stored before the old window is deleted, since the handler in makeWindow ignores any
        // window that is no longer m_hudWindow and so leaves the new one's state alone.
        m_hudWindow = makeWindow();
        {
            std::lock_guard lock(m_mutex);
            m_hasWindow = true;
        }
        if (previous) {
            previous->resignPresentation();
            delete previous;
        }
        m_hudWindow->present(animated ? currentConfig().fadeInAnimationDuration : 0);
    });
}

RZProgressViewController* RZProgress::makeWindow() {
    QWidget* host = m_host;
    // May still be null, when no window of the application is active.
    if (!host) host = QApplication::activeWindow();
    auto* window = new RZProgressViewController(currentConfig(), host);
    connect(window, &RZProgressViewController::aboutToBeDestroyed, this, [this, window] {
        // Gone with its host: nothing is up any more (unless another HUD has taken its place).
        if (m_hudWindow && m_hudWindow.data() != window) return;
        m_hudWindow = nullptr;
        std::lock_guard lock(m_mutex);
        m_hasWindow = false;
        m_isDismissing = false;
    });
    return window;
}

void RZProgress::presentAfterDelay(double delay, bool animated) {
    RZProgress& self = shared();
    {
        std::lock_guard lock(self.m_mutex);
        // A dismiss that comes before the timer fires clears this flag, and the delayed show is
        // then dropped.
        self.m_isWaitingToShow = true;
    }
    self.onMain([&self, delay, animated] {
        // Started from a queued step so that the timer runs on this object's thread, whose event
        // loop it needs, and not on the caller's. The delay is in seconds: 0.25 becomes 250 ms.
        QTimer::singleShot(int(delay * 1000), &self, [&self, animated] {
            if (!self.isWaitingToShow()) return;
            self.present(animated);
        });
    });
}

void RZProgress::dismissHUD(bool animated) {
    RZProgress& self = shared();
    {
        std::lock_guard lock(self.m_mutex);
        // Calls off a delayed show as well as the HUD that is up.
        self.m_isWaitingToShow = false;
        self.m_wantsShown = false;
    }
    self.onMain([&self, animated] {
        {
            // A present that came after this dismiss keeps the HUD up.
            std::lock_guard lock(self.m_mutex);
            // For example, dismiss then present in a row: present sees m_hasWindow still true and
            // returns without queuing anything, so this check is what keeps the window.
            if (self.m_wantsShown) return;
        }
        if (animated) {
            self.fadeOut();
        } else {
            {
                std::lock_guard lock(self.m_mutex);
                self.m_isDismissing = false;
            }
            // Must come before removeWindow, which clears the pointer that stopIndicator works
            // through.
            self.stopIndicator();
            self.removeWindow();
        }
    });
}

void RZProgress::fadeOut() {
    if (!m_hudWindow) return;
    {
        std::lock_guard lock(m_mutex);
        // Set for the length of the fade, so that present() knows the window is on its way out and
        // builds another.
        m_isDismissing = true;
    }
    if (m_fadeOut) m_fadeOut->stop();
    m_hudWindow->setOpacity(1);
    auto* fade = new QVariantAnimation(this);
    m_fadeOut = fade;
    fade->setDuration(int(currentConfig().fadeOutAnimationDuration * 1000));
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    // A guarded copy of the window being faded: it turns null if that window is deleted, and a
    // replacement is not faded by mistake.
    QPointer<RZProgressViewController> window = m_hudWindow;
    connect(fade, &QVariantAnimation::valueChanged, this, [this, window](const QVariant& value) {
        // present() clears the flag at once, while its step that stops the animation is still
        // queued; values arriving in between are ignored.
        if (window && isDismissing()) window->setOpacity(value.toDouble());
    });
    connect(fade, &QVariantAnimation::finished, this, [this] {
        {
            std::lock_guard lock(m_mutex);
            // The same check at the end of the fade: a present that came during it has cleared the
            // flag, and the window is then left for that step to replace.
            if (!m_isDismissing) return;
            m_isDismissing = false;
        }
        stopIndicator();
        removeWindow();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void RZProgress::removeWindow() {
    if (m_fadeOut) m_fadeOut->stop();
    RZProgressViewController* window = m_hudWindow;
    // The pointer and flag are cleared first, and the lock is released before the delete, because
    // the window's aboutToBeDestroyed handler takes the same lock.
    m_hudWindow = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_hasWindow = false;
    }
    if (!window) return;
    window->resignPresentation();
    delete window;
}

void RZProgress::stopIndicator() {
    if (!m_hudWindow) return;
    // Stops the kind in force now, which may not be the kind the HUD was built with.
    if (currentConfig().hudType == HudType::radial) {
        RZRotationView* ring = m_hudWindow->rotationView();
        ring->radialLayer()->removeAnimation(ring->rotationAnimationKey);
    } else {
        m_hudWindow->indicator()->activityIndicatorView()->stopAnimating();
    }
}

void RZProgress::setPercent(qint64 percent) {
    RZProgress& self = shared();
    // Off the object's thread the call posts itself there and returns, so the label is touched on
    // that thread alone.
    if (QThread::currentThread() != self.thread()) {
        self.onMain([percent] { setPercent(percent); });
        return;
    }
    // With no HUD up the number is dropped, not kept for the next one.
    if (!self.m_hudWindow) return;
    // Where the sign stands is the language's: after the number in English, before it (to its
    // left, as Arabic writes it) in Arabic.
    //: The export's progress in percent; %1 is the number.
    self.m_hudWindow->percentLabel()->setText(tr("%1%").arg(percent));
}

}  // namespace lumvik
