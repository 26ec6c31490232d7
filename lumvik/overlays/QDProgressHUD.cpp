/*
 * Shows one process-wide status box over a host widget, with a spinner, a progress ring or an
 * image and an optional text. The static show and dismiss calls queue steps on the GUI thread: a
 * show step fills the box and fades it in, perhaps after a grace time, and a dismissal waits out
 * its delay, fades out and takes the views off the host. m_backgroundAlpha holds the appearance
 * aimed at, 0 or 1, and the finishing steps check it to learn whether a later call has overtaken
 * them. Show steps first cancel the timers still pending.
 */
#include "lumvik/overlays/QDProgressHUD.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QVariantAnimation>

#include "lumvik/overlays/Haptics.h"
#include "lumvik/overlays/IndefiniteAnimatedView.h"
#include "lumvik/overlays/ProgressAnimatedView.h"
#include "lumvik/overlays/QDProgressHUDBundle.h"
#include "lumvik/overlays/QDProgressHUDViews.h"

namespace lumvik {
bool& QDProgressHUD::runsInApplicationFlag() {
    static bool runs = true;
    return runs;
}

bool QDProgressHUD::runsInApplication() {
    return runsInApplicationFlag();
}

QDProgressHUD& QDProgressHUD::shared() {
    static QDProgressHUD* instance = [] {
        QDProgressHUD* made = nullptr;
        auto make = [&made] { made = new QDProgressHUD; };
        QCoreApplication* app = QCoreApplication::instance();
        // Widgets must be made on the GUI thread, so a first call from another thread waits here
        // until that thread's event loop has run make. The GUI thread must not be waiting for the
        // caller meanwhile.
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, make, Qt::BlockingQueuedConnection);
        else
            make();
        return made;
    }();
    return *instance;
}

QDProgressHUD::QDProgressHUD()
    : m_infoImage(qdBundleImage("info")),
      m_successImage(qdBundleImage("success")),
      m_errorImage(qdBundleImage("error")) {
    m_font = QApplication::font();
    m_font.setPixelSize(15);
    m_graceTimer.setSingleShot(true);
    m_graceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_graceTimer, &QTimer::timeout, this, [this] { fadeIn(m_graceDuration); });
    m_fadeOutTimer.setSingleShot(true);
    m_fadeOutTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fadeOutTimer, &QTimer::timeout, this, [] { dismiss(); });
    ensureViews();
}

// Builds the views when there is no control view and otherwise returns at once. The control view
// is a child of its host while shown and is destroyed with it, so the steps below call this before
// they touch a view.
void QDProgressHUD::ensureViews() {
    if (m_controlView) return;
    if (m_appearance) {
        m_appearance->stop();
        delete m_appearance;
        // The completion is dropped, not run: it belonged to views that are gone.
        m_appearanceDone = {};
    }
    m_backgroundAlpha = 0;
    m_controlView = new QDControlView;
    m_hudViewWidget = new QWidget(m_controlView);
    m_backgroundView = new QDDimmingView(m_hudViewWidget);
    m_hudView = new QDBoxView(m_hudViewWidget);
    m_statusLabel = new QLabel(m_hudView);
    m_imageView = new QLabel(m_hudView);
    m_spinner = new IndefiniteAnimatedView(m_hudView);
    m_ringView = new ProgressAnimatedView(m_hudView);
    m_backgroundRingView = new ProgressAnimatedView(m_hudView);
    m_controlView->hide();
    // This covers the children too, so presses on the box reach the control view, which reports
    // them.
    m_hudViewWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hudViewWidget->setAccessibleName("QDProgressHUD");
    m_status.clear();
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_backgroundRingView->setStrokeEnd(1);
    m_spinner->hide();
    m_ringView->hide();
    m_backgroundRingView->hide();
    m_imageView->hide();
    m_hudView->effect()->setOpacity(0);
    connect(m_controlView, &QDControlView::touchedDown, this,
            &QDProgressHUD::controlViewDidReceiveTouchEvent);
    refreshSpinner();
}

void QDProgressHUD::onMain(std::function<void()> step) {
    // Queued even when the caller is on the GUI thread: steps run in the order of the calls, but
    // isVisible() right after a show() still gives the old answer.
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

// Class operations.

void QDProgressHUD::show(const std::optional<QString>& status) {
    showProgress(qdNoProgress, status);
}

void QDProgressHUD::showProgress(float progress, const std::optional<QString>& status) {
    QDProgressHUD& hud = shared();
    hud.onMain([&hud, progress, status] { hud.showProgressStatus(status, progress); });
}

void QDProgressHUD::showImageWith(QImage QDProgressHUD::*field,
                                  const std::optional<QString>& status) {
    // Image and duration are read at the call, so a setting changed before the queued step runs
    // doesn't affect this show.
    const QImage image = this->*field;
    const double duration = displayDuration(status);
    onMain([this, image, status, duration] { showImageStatus(image, status, duration); });
}

void QDProgressHUD::showInfo(const std::optional<QString>& status) {
    shared().showImageWith(&QDProgressHUD::m_infoImage, status);
    if (shared().m_hapticsEnabled) playNotificationHaptic(HapticKind::warning);
}

void QDProgressHUD::showSuccess(const std::optional<QString>& status) {
    shared().showImageWith(&QDProgressHUD::m_successImage, status);
    if (shared().m_hapticsEnabled) playNotificationHaptic(HapticKind::success);
}

void QDProgressHUD::showError(const std::optional<QString>& status) {
    shared().showImageWith(&QDProgressHUD::m_errorImage, status);
    if (shared().m_hapticsEnabled) playNotificationHaptic(HapticKind::error);
}

void QDProgressHUD::showImage(const QImage& image, const std::optional<QString>& status) {
    QDProgressHUD& hud = shared();
    const double duration = displayDuration(status);
    hud.onMain([&hud, image, status, duration] { hud.showImageStatus(image, status, duration); });
}

void QDProgressHUD::dismiss(double delay, std::function<void()> completion) {
    QDProgressHUD& hud = shared();
    hud.onMain([&hud, delay, completion = std::move(completion)] {
        hud.dismissAfterDelay(delay, completion);
    });
}

// Works at once rather than queued, so it belongs on the GUI thread. A show that is still queued
// runs afterwards and puts its own status in place of this one.
void QDProgressHUD::setStatus(const std::optional<QString>& status) {
    QDProgressHUD& hud = shared();
    hud.ensureViews();
    hud.m_status = status.value_or(QString());
    hud.layoutHudContents();
}

void QDProgressHUD::endActivity() {
    QDProgressHUD& hud = shared();
    // Two spinner shows need two calls: the count goes 2, 1, 0 and only the last dismisses. A
    // count already at 0 dismisses as well. The count rises when the queued show step runs, not
    // when show() is called.
    if (hud.m_activityCount > 0) --hud.m_activityCount;
    if (hud.m_activityCount == 0) dismiss();
}

bool QDProgressHUD::isVisible() {
    // This is the aim, not the animated opacity: true from the start of a fade-in, false from the
    // start of a fade-out and during a grace time.
    return shared().m_backgroundAlpha > 0;
}

double QDProgressHUD::displayDuration(const std::optional<QString>& status) {
    const QDProgressHUD& hud = shared();
    return qdDisplayDuration(status, hud.m_minimumDismissTimeInterval,
                             hud.m_maximumDismissTimeInterval);
}

// The show and dismiss steps, on the GUI thread.

void QDProgressHUD::showProgressStatus(const std::optional<QString>& status, float progress) {
    ensureViews();
    if (m_fadeOutTimer.isActive()) {
        m_activityCount = 0;
        m_fadeOutTimer.stop();
    }
    m_graceTimer.stop();
    // A show after a dismissal whose delay is still running stays up.
    qDeleteAll(m_dismissDeadlines);
    // Deleted deadlines never fire, so the completions given to those dismissals are not called.
    m_dismissDeadlines.clear();
    attachOverlay();
    m_imageView->hide();
    m_shownImage = QImage();
    m_imageView->clear();
    m_status = status.value_or(QString());
    m_progress = progress;
    if (progress >= 0) {
        detachSpinner();
        refreshRings();
        m_backgroundRingView->show();
        m_ringView->show();
        m_ringView->setStrokeEnd(progress);
        // Progress 0 begins an activity and later values only move the ring, so a run of 0, 0.4
        // and 1 is balanced by one endActivity.
        if (progress == 0) ++m_activityCount;
    } else {
        resetRings();
        refreshSpinner();
        m_spinner->show();
        ++m_activityCount;
    }
    // The grace time only holds back a box that isn't up yet. A dismissal within it stops the
    // timer, and the box is then never shown.
    if (m_graceTimeInterval > 0 && m_backgroundAlpha == 0) {
        // Cleared so that a duration left by an earlier image doesn't dismiss this show.
        m_graceDuration.reset();
        m_graceTimer.start(int(m_graceTimeInterval * 1000));
    } else {
        fadeIn(std::nullopt);
    }
}

void QDProgressHUD::showImageStatus(const QImage& image, const std::optional<QString>& status,
                                    double duration) {
    ensureViews();
    m_fadeOutTimer.stop();
    m_graceTimer.stop();
    qDeleteAll(m_dismissDeadlines);
    m_dismissDeadlines.clear();
    attachOverlay();
    m_progress = qdNoProgress;
    resetRings();
    detachSpinner();
    m_shownImage = image;
    refreshImageView();
    m_imageView->show();
    m_status = status.value_or(QString());
    if (m_graceTimeInterval > 0 && m_backgroundAlpha == 0) {
        // Kept for the grace timer, whose handler passes it to fadeIn when it fires.
        m_graceDuration = duration;
        m_graceTimer.start(int(m_graceTimeInterval * 1000));
    } else {
        fadeIn(duration);
    }
}

void QDProgressHUD::fadeIn(std::optional<double> duration) {
    ensureViews();
    layoutHudContents();
    positionHUD();
    const bool masked = m_defaultMaskType != QDProgressHUDMaskType::none;
    m_controlView->setTakesTouches(masked);
    const QString label = hasStatusText() ? m_status : QStringLiteral("Loading");
    (masked ? static_cast<QWidget*>(m_hudViewWidget) : m_hudView)->setAccessibleName(label);

    // Anything but 1 means hidden or fading out, and both need a full appearance. A box already up
    // is only announced again, and its dismiss timer restarted when a duration is given; no appear
    // notifications are posted.
    if (m_backgroundAlpha != 1) {
        post(QDNotificationName::willAppear, this);
        m_backgroundAlpha = 1;
        const double scaleFrom = 1 / 1.5;
        if (m_fadeInAnimationDuration > 0) {
            animateAppearance(1, m_fadeInAnimationDuration, scaleFrom, 1, true,
                              [this, duration] { finishFadeIn(duration); });
        } else {
            // With zero seconds animateAppearance returns without calling a completion, so
            // finishFadeIn is called directly.
            animateAppearance(1, 0, 1, 1, true, {});
            finishFadeIn(duration);
        }
        m_hudView->update();
    } else {
        announce();
        if (duration) startDismissTimer(*duration);
    }
}

void QDProgressHUD::finishFadeIn(std::optional<double> duration) {
    ensureViews();
    // A dismissal that cuts the fade-in short still gets here, with the alpha already 0; no host
    // is watched then.
    if (m_backgroundAlpha == 1) {
        // The box follows its host's size from now on.
        if (m_observedHost) m_observedHost->removeEventFilter(this);
        m_observedHost = m_controlView->parentWidget();
        if (m_observedHost) m_observedHost->installEventFilter(this);
    }
    post(QDNotificationName::didAppear, this);
    announce();
    if (duration) startDismissTimer(*duration);
}

void QDProgressHUD::startDismissTimer(double duration) {
    m_fadeOutTimer.stop();
    m_fadeOutTimer.start(int(duration * 1000));
}

// Posts willDisappear and clears the activity count right away, whatever the delay. Each accepted
// delay gets its own timer, so several dismissals can be pending with their own completions until
// a show step deletes them.
void QDProgressHUD::dismissAfterDelay(double delay, std::function<void()> completion) {
    ensureViews();
    m_graceTimer.stop();
    post(QDNotificationName::willDisappear, nullptr);
    m_activityCount = 0;
    // Delays past what a timer can hold act as "never"; negative ones act at once.
    if (!(delay < 2e6)) return;
    auto* deadline = new QTimer(this);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, this, [this, deadline, completion] {
        m_dismissDeadlines.removeOne(deadline);
        deadline->deleteLater();
        fadeOutAndRemove(completion);
    });
    m_dismissDeadlines.append(deadline);
    // The limit above keeps this under 2,000,000,000 ms, within an int's 2,147,483,647. A NaN
    // delay fails that comparison too and never gets here.
    deadline->start(int(std::max(delay, 0.0) * 1000));
    m_hudView->update();
}

void QDProgressHUD::fadeOutAndRemove(std::function<void()> completion) {
    ensureViews();
    // Set before the animation starts, which may end a running fade-in whose finishFadeIn has to
    // see 0.
    m_backgroundAlpha = 0;
    // From scale 1 the box shrinks to about 0.77; one caught growing at 0.8 goes on down to about
    // 0.62.
    const double scaleTo = m_hudView->effect()->scale() / 1.3;
    if (m_fadeOutAnimationDuration > 0) {
        animateAppearance(0, m_fadeOutAnimationDuration, m_hudView->effect()->scale(), scaleTo,
                          false, [this, completion] { finishDismissal(completion); });
    } else {
        animateAppearance(0, 0, scaleTo, scaleTo, false, {});
        finishDismissal(completion);
    }
}

void QDProgressHUD::finishDismissal(const std::function<void()>& completion) {
    ensureViews();
    // A show during the fade-out raised the HUD again: it stays, and so does the completion.
    if (m_backgroundAlpha != 0) return;
    m_controlView->hide();
    // Once off the host, the views are no longer destroyed with it and can serve the next show.
    m_controlView->setParent(nullptr);
    m_progress = qdNoProgress;
    resetRings();
    detachSpinner();
    if (m_observedHost) m_observedHost->removeEventFilter(this);
    m_observedHost = nullptr;
    post(QDNotificationName::didDisappear, this);
    if (completion) completion();
}

void QDProgressHUD::controlViewDidReceiveTouchEvent(QPoint position) {
    post(QDNotificationName::didReceiveTouchEvent, this);
    // The box's geometry is in m_hudViewWidget's coordinates, the press in the control view's.
    const QPoint inHud = m_hudViewWidget->mapFrom(m_controlView, position);
    if (m_hudView->geometry().contains(inHud)) post(QDNotificationName::didTouchDownInside, this);
}

void QDProgressHUD::post(QDNotificationName name, QObject* object) {
    ensureViews();
    QVariantMap userInfo;
    if (hasStatusText())
        userInfo.insert(qdNotificationString(QDNotificationName::statusUserInfoKey), m_status);
    emit notificationPosted(name, object, userInfo);
}

void QDProgressHUD::announce() {
    ensureViews();
    // Screen readers hear the status text.
    QWidget* element = m_defaultMaskType != QDProgressHUDMaskType::none
                           ? static_cast<QWidget*>(m_hudViewWidget)
                           : m_hudView;
    QAccessibleEvent alert(element, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void QDProgressHUD::animateAppearance(double target, double seconds, double scaleFrom,
                                      double scaleTo, bool easeOut,
                                      std::function<void()> completion) {
    // A new appearance starts from where the running one stands; the running one ends now.
    if (m_appearance) {
        // stop() before the end doesn't emit finished, so the stored completion is run by hand. A
        // show during a fade-out thus calls finishDismissal, which finds the alpha at 1 and leaves
        // the views up. Emptying m_appearanceDone first keeps the completion from running twice.
        m_appearance->stop();
        delete m_appearance;
        if (auto done = std::exchange(m_appearanceDone, {})) done();
    }
    // The opacity goes on from where it is, so a fade-out cut at 0.4 rises from 0.4 to 1; the
    // scale starts from the value passed in.
    const double alphaFrom = m_backgroundView->alpha();
    auto apply = [this, alphaFrom, target, scaleFrom, scaleTo](double t) {
        const double alpha = alphaFrom + (target - alphaFrom) * t;
        m_backgroundView->setAlpha(alpha);
        m_hudView->effect()->setOpacity(alpha);
        m_hudView->effect()->setScale(scaleFrom + (scaleTo - scaleFrom) * t);
    };
    if (target > 0) applyShownAppearance();
    if (seconds <= 0) {
        apply(1);
        if (target <= 0) applyHiddenAppearance();
        return;
    }
    apply(0);
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(int(seconds * 1000));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(easeOut ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [apply](const QVariant& value) { apply(value.toDouble()); });
    m_appearance = animation;
    m_appearanceDone = std::move(completion);
    connect(animation, &QVariantAnimation::finished, this, [this, animation, target] {
        if (target <= 0) applyHiddenAppearance();
        // Cleared before the completion runs, so that a new appearance begun there doesn't stop
        // this finished animation.
        m_appearance = nullptr;
        animation->deleteLater();
        if (auto done = std::exchange(m_appearanceDone, {})) done();
    });
    animation->start();
}

bool QDProgressHUD::eventFilter(QObject* watched, QEvent* event) {
    // The status is fitted to the room the window leaves: a new size fits it again, and the
    // box is placed anew around what it then holds.
    if (watched == m_observedHost && event->type() == QEvent::Resize) {
        positionHUD();
        layoutHudContents();
        positionHUD();
    }
    // The resize is only observed here and still reaches the host.
    return QObject::eventFilter(watched, event);
}

}  // namespace lumvik
