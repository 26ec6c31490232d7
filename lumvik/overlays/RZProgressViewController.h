#pragma once
// The progress HUD as it stands over a window: it covers the whole host widget with the dimming
// view, blocks the host's mouse, wheel and key input (shortcuts included) while it is there, and
// shows the ring or the spinner with a percentage inside and a message below. Both indicators are
// made and started; only the one the configuration names is shown. Made by RZProgress; GUI thread.

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "lumvik/overlays/RZActivityIndicatorView.h"
#include "lumvik/overlays/RZConfig.h"
#include "lumvik/overlays/RZProgressBackgroundView.h"
#include "lumvik/overlays/RZRotationView.h"

namespace lumvik {

class RZProgressViewController : public QWidget {
    Q_OBJECT
  public:
    // Reads the configuration now; follows host's size and stays above its other children.
    explicit RZProgressViewController(const RZConfig& config, QWidget* host = nullptr);
    ~RZProgressViewController() override;

    RZProgressBackgroundView* background() const { return m_background; }
    RZActivityIndicatorView* indicator() const { return m_indicator; }
    RZRotationView* rotationView() const { return m_rotationView; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* percentLabel() const { return m_percentLabel; }
    // The indicator on show: the ring or the spinner's box.
    RZProgressBaseView* shownIndicator() const { return m_shown; }
    // The message as given; the label shows it cut to one line.
    QString message() const { return m_message; }

    double opacity() const { return m_opacity->opacity(); }
    void setOpacity(double opacity) { m_opacity->setOpacity(opacity); }
    // Shows over the host, takes the keyboard focus and, when seconds > 0, fades in.
    void present(double fadeInSeconds);
    // Takes itself off the host and gives the focus back to where it was.
    void resignPresentation();

  signals:
    // From the destructor, while the HUD is still whole (unlike QObject::destroyed, which comes
    // when only a QObject is left, so a QPointer to this class must not be read then).
    void aboutToBeDestroyed();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

  private:
    void addIndicatorView();
    void setupConstraints();

    RZConfig m_config;
    QString m_message;
    RZProgressBackgroundView* m_background;
    RZActivityIndicatorView* m_indicator;
    RZRotationView* m_rotationView;
    QLabel* m_messageLabel;
    QLabel* m_percentLabel;
    RZProgressBaseView* m_shown = nullptr;
    QGraphicsOpacityEffect* m_opacity;
    QPointer<QWidget> m_previousFocus;
};

}  // namespace lumvik
