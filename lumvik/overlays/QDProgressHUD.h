#pragma once
// The status HUD: a translucent box over the front window (or a given container) with an endless
// spinner, a progress ring or an image, and a status text; it may dim or block what lies beneath,
// fades in and out, hides itself after a time that follows its text, and posts notifications of
// its life (the notificationPosted signal of the shared instance).
//
// Shows and dismissals may be called from any thread: they run on the GUI thread in call order.
// The setters, setStatus, isVisible, displayDuration and endActivity's counting run at once on the
// caller's thread and are meant for the GUI thread.

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "lumvik/overlays/QDProgressHUDMetrics.h"
#include "lumvik/overlays/QDProgressHUDTypes.h"
#include "lumvik/overlays/QDProgressHUDViews.h"

class QLabel;
class QVariantAnimation;

namespace lumvik {

class IndefiniteAnimatedView;
class ProgressAnimatedView;

// A keyboard notification's figures, for placing the box above an on-screen keyboard.
struct QDKeyboardNotification {
    enum Kind { willShow, didShow, willHide, didHide, other } kind = other;
    std::optional<QRectF> endFrame;
    std::optional<double> animationDuration;
};

class QDProgressHUD : public QObject {
    Q_OBJECT
  public:
    static QDProgressHUD& shared();
    static bool runsInApplication();

    // Shows, on the GUI thread.
    static void show(const std::optional<QString>& status = {});
    static void showProgress(float progress, const std::optional<QString>& status = {});
    static void showInfo(const std::optional<QString>& status = {});
    static void showSuccess(const std::optional<QString>& status = {});
    static void showError(const std::optional<QString>& status = {});
    static void showImage(const QImage& image, const std::optional<QString>& status = {});
    static void dismiss(double delay = 0, std::function<void()> completion = {});
    // At once.
    static void setStatus(const std::optional<QString>& status);
    static void endActivity();
    static bool isVisible();
    static double displayDuration(const std::optional<QString>& status);

    // Setters (the change shows at the next display or layout).
    static void setDefaultStyle(QDProgressHUDStyle style);
    static void setDefaultMaskType(QDProgressHUDMaskType mask);
    static void setDefaultAnimationType(QDProgressHUDAnimationType type);
    static void setContainerView(QWidget* container);
    static void setMinimumSize(const QSizeF& size);
    static void setRingThickness(double thickness);
    static void setRingRadius(double radius);
    static void setRingNoTextRadius(double radius);
    static void setCornerRadius(double radius);
    static void setFont(const QFont& font);
    static void setForegroundColor(const QColor& color);
    static void setForegroundImageColor(const QColor& color);
    static void setBackgroundLayerColor(const QColor& color);
    static void setImageViewSize(const QSizeF& size);
    static void setShouldTintImages(bool tint);
    static void setInfoImage(const QImage& image);
    static void setSuccessImage(const QImage& image);
    static void setErrorImage(const QImage& image);
    static void setGraceTimeInterval(double seconds);
    static void setMinimumDismissTimeInterval(double seconds);
    static void setMaximumDismissTimeInterval(double seconds);
    static void setFadeInAnimationDuration(double seconds);
    static void setFadeOutAnimationDuration(double seconds);
    static void setHapticsEnabled(bool enabled);
    static void setOffsetFromCenter(const QPointF& offset);
    static void resetOffsetFromCenter();
    // These three also switch the style to custom.
    static void setHudBackgroundColor(const QColor& color);
    static void setBackgroundColor(const QColor& color);
    static void setHudViewCustomBlurEffect(std::optional<double> blurRadius);
    static void setBorderColor(const QColor& color);
    static void setBorderWidth(double width);
    // Hosts the overlay in this view from now on, not in the front window.
    static void setViewForExtension(QWidget* view);

    // State and views, for the GUI thread.
    QDProgressHUDStyle defaultStyle() const { return m_defaultStyle; }
    QDProgressHUDMaskType defaultMaskType() const { return m_defaultMaskType; }
    QDStyleColors styleColors() const;
    float progress() const { return m_progress; }
    qint64 activityCount() const { return m_activityCount; }
    double backgroundAlpha() const { return m_backgroundAlpha; }
    bool hasGraceTimer() const { return m_graceTimer.isActive(); }
    bool hasFadeOutTimer() const { return m_fadeOutTimer.isActive(); }
    QDControlView* controlView() const { return m_controlView; }
    QDDimmingView* backgroundView() const { return m_backgroundView; }
    QDBoxView* hudView() const { return m_hudView; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* imageView() const { return m_imageView; }
    IndefiniteAnimatedView* indefiniteAnimatedView() const { return m_spinner; }
    ProgressAnimatedView* ringView() const { return m_ringView; }
    ProgressAnimatedView* backgroundRingView() const { return m_backgroundRingView; }
    QImage shownImage() const { return m_shownImage; }

    // Places the overlay and the box; a keyboard notification moves the box above the keyboard.
    void positionHUD(const std::optional<QDKeyboardNotification>& notification = {});

  signals:
    // A notification: its name, its object (the HUD, or none) and, when the label holds a text,
    // the text under "QDProgressHUDStatusUserInfoKey".
    void notificationPosted(QDNotificationName name, QObject* object, const QVariantMap& userInfo);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QDProgressHUD();
    static bool& runsInApplicationFlag();
    void onMain(std::function<void()> step);
    // Builds the views when there are none (first use, or gone with the window they covered).
    void ensureViews();
    void showProgressStatus(const std::optional<QString>& status, float progress);
    void showImageStatus(const QImage& image, const std::optional<QString>& status,
                         double duration);
    void showImageWith(QImage QDProgressHUD::*field, const std::optional<QString>& status);
    void fadeIn(std::optional<double> duration);
    void finishFadeIn(std::optional<double> duration);
    void startDismissTimer(double duration);
    void dismissAfterDelay(double delay, std::function<void()> completion);
    void fadeOutAndRemove(std::function<void()> completion);
    void finishDismissal(const std::function<void()>& completion);
    void controlViewDidReceiveTouchEvent(QPoint position);
    void post(QDNotificationName name, QObject* object);
    void announce();

    // Appearance and layout.
    void attachOverlay();
    QWidget* findFrontWindow() const;
    void refreshBackdrop();
    void layoutHudContents();
    // Moves the box to at, kept inside the HUD's view.
    void moveHudWithin(QPoint at);
    void applyShownAppearance();
    void applyHiddenAppearance();
    void resetRings();
    void refreshHudView();
    void refreshBackgroundView();
    void refreshStatusLabel();
    void refreshImageView();
    void refreshSpinner();
    void refreshRings();
    double currentRingRadius() const;
    bool hasStatusText() const;
    void detachSpinner();
    void animateAppearance(double target, double seconds, double scaleFrom, double scaleTo,
                           bool easeOut, std::function<void()> completion);

    // Settings.
    QDProgressHUDStyle m_defaultStyle = QDProgressHUDStyle::light;
    QDProgressHUDMaskType m_defaultMaskType = QDProgressHUDMaskType::none;
    QDProgressHUDAnimationType m_defaultAnimationType = QDProgressHUDAnimationType::flat;
    QPointer<QWidget> m_containerView;
    QSizeF m_minimumSize = QSizeF(50, 50);
    double m_ringThickness = 2;
    double m_ringRadius = 18;
    double m_ringNoTextRadius = 24;
    double m_cornerRadius = 14;
    QFont m_font;
    std::optional<QColor> m_foregroundColor;
    std::optional<QColor> m_foregroundImageColor;
    QColor m_backgroundLayerColor = QColor::fromRgbF(0, 0, 0, 0.4f);
    QSizeF m_imageViewSize = QSizeF(28, 28);
    bool m_shouldTintImages = true;
    QImage m_infoImage;
    QImage m_successImage;
    QImage m_errorImage;
    QPointer<QWidget> m_viewForExtension;
    double m_graceTimeInterval = 0;
    double m_minimumDismissTimeInterval = 5.0;
    double m_maximumDismissTimeInterval = std::numeric_limits<double>::infinity();
    QPointF m_offsetFromCenter;
    double m_fadeInAnimationDuration = 0.15;
    double m_fadeOutAnimationDuration = 0.15;
    bool m_hapticsEnabled = false;
    std::optional<QColor> m_hudBackgroundColor;
    QColor m_viewBackgroundColor = Qt::transparent;
    std::optional<double> m_hudViewCustomBlurEffect;

    // State.
    float m_progress = 0;
    qint64 m_activityCount = 0;
    double m_backgroundAlpha = 0;  // the dimming's alpha as the HUD will end: 0 hidden, 1 shown
    QTimer m_graceTimer;
    std::optional<double> m_graceDuration;
    QTimer m_fadeOutTimer;
    QList<QTimer*> m_dismissDeadlines;
    QImage m_shownImage;
    QPointer<QWidget> m_observedHost;
    QString m_status;  // whole; the label shows what fits

    // Views.
    QPointer<QDControlView> m_controlView;  // owns the views below; may go with its host
    QWidget* m_hudViewWidget;               // the overlay's own view, filling the control view
    QDDimmingView* m_backgroundView;
    QDBoxView* m_hudView;
    QLabel* m_statusLabel;
    QLabel* m_imageView;
    IndefiniteAnimatedView* m_spinner;
    ProgressAnimatedView* m_ringView;
    ProgressAnimatedView* m_backgroundRingView;
    QPointer<QVariantAnimation> m_appearance;
    std::function<void()> m_appearanceDone;
};

}  // namespace lumvik
