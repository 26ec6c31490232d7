#pragma once
// The toast: a capsule banner with an optional icon, a title and an optional subtitle that slides
// in from the top or bottom edge of its window (or grows in at the centre), stays for a time and
// slides out; a drag moves it and can push it away. ToastIndicator::present shows one in one call.
// GUI thread.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "lumvik/overlays/ToastIndicatorLayout.h"

class QVariantAnimation;
class QGraphicsEffect;

namespace lumvik {

class ScaleFadeEffect;

// A banner's text: what it says and where it stands in the banner.
struct ToastLabel {
    QString text;
    QFont font;
    QColor color;
    int lines = 1;
    Qt::Alignment alignment = Qt::AlignHCenter;
    QRectF frame;
    // Its one-line width.
    double fittingWidth() const;
    // The lines drawn in its frame: whole words, the last one cut with an ellipsis.
    QStringList shownLines() const;
};

class ToastIndicatorView : public QWidget {
    Q_OBJECT
  public:
    ToastIndicatorView(const QString& title, const std::optional<QString>& message,
                       const ToastIndicatorIconPreset& preset, QWidget* window = nullptr);
    // Text only.
    ToastIndicatorView(const QString& title, const std::optional<QString>& message,
                       QWidget* window = nullptr);

    ToastIndicatorPresentSide presentSide = ToastIndicatorPresentSide::top;
    double presentAndDismissDuration = 0.6;
    double minimumYTranslationForHideByGester = -10;
    double maxmiumYTranslationByGester = 60;
    double offset = 0;
    double areaHeight = 50;
    double minimumAreaWidth = 196;
    double maximumAreaWidth = 260;
    double titleAreaFactor = 2.5;
    // The most lines a title without a subtitle takes; what does not fit ends in an ellipsis.
    int titleLines = 2;
    double spaceBetweenTitles = 1;
    double spaceBetweenTitlesAndImage = 16;

    bool dismissByDrag() const { return m_dismissByDrag; }
    void setDismissByDrag(bool enabled) { m_dismissByDrag = enabled; }
    const ToastIndicatorLayout& layout() const { return m_layout; }
    const std::optional<ToastLabel>& titleLabel() const { return m_title; }
    const std::optional<ToastLabel>& subtitleLabel() const { return m_subtitle; }
    QWidget* iconView() const { return m_iconView; }
    QWidget* presentWindow() const { return m_presentWindow; }
    bool gesterIsDragging() const { return m_gesterIsDragging; }
    bool whenGesterEndShoudHide() const { return m_whenGesterEndShoudHide; }
    ToastTransform transform() const { return m_transform; }
    double alpha() const { return m_alpha; }

    // Shows the banner for duration seconds, then hides it and calls the completion.
    void present(ToastIndicatorHaptic haptic, std::function<void()> completion, double duration);
    // Hides the banner and takes it off its window; a second call does nothing.
    void dismiss();
    // The drag: began or changed with the translation so far, then ended.
    enum class PanState { began, changed, ended, cancelled };
    void handlePan(PanState state, double translationY);

    QSize sizeHint() const override;
    // Makes the banner tall enough for its whole title at its width (none taller than
    // areaHeight is shortened).
    void fitHeightToTitle();
    // Places the icon and the texts for the banner's current size.
    void layoutSubviews();
    double availableTitleWidth() const;
    ToastTransform hiddenTransform() const;
    ToastTransform visibleTransform() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void commonInit();
    void setTitle(const QString& text);
    void setMessage(const QString& text);
    double centredWidth() const;
    void setTransform(const ToastTransform& transform);
    void setAlpha(double alpha);
    void animateTo(ToastTransform target, std::optional<double> alpha, bool easeOut,
                   std::function<void()> completion);

    bool m_dismissByDrag = true;
    std::function<void()> m_completion;
    std::optional<ToastLabel> m_title;
    std::optional<ToastLabel> m_subtitle;
    QWidget* m_iconView = nullptr;
    QPointer<QWidget> m_presentWindow;
    bool m_gesterIsDragging = false;
    bool m_whenGesterEndShoudHide = false;
    bool m_dismissed = false;
    ToastIndicatorLayout m_layout;
    ToastTransform m_transform;
    double m_alpha = 1;
    QPointer<QVariantAnimation> m_animation;
    std::function<void()> m_animationDone;
    std::optional<double> m_pressY;
    ScaleFadeEffect* m_scaleFade = nullptr;
};

namespace ToastIndicator {

// The window toasts appear in when none is given: set by the program, else the active window.
void setDefaultWindow(QWidget* window);
QWidget* defaultWindow();

// Each makes a banner on the side given and shows it for 1.5 seconds (nothing, and none, without
// a window).
ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            ToastIndicatorHaptic haptic, ToastIndicatorPresentSide side,
                            std::function<void()> completion = {});
ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            const ToastIndicatorIconPreset& preset, ToastIndicatorHaptic haptic,
                            ToastIndicatorPresentSide side, std::function<void()> completion = {});
ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            const ToastIndicatorIconPreset& preset, ToastIndicatorPresentSide side,
                            std::function<void()> completion = {});

}  // namespace ToastIndicator

}  // namespace lumvik
