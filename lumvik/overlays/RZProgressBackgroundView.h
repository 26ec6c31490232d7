#pragma once
// The dimming that covers the whole window behind the progress HUD. GUI thread.

#include <QColor>
#include <QWidget>

#include "lumvik/overlays/RZConfig.h"

namespace lumvik {

class RZProgressBackgroundView : public QWidget {
    Q_OBJECT
  public:
    // Takes its colour from the configuration's backgroundColor.
    explicit RZProgressBackgroundView(const RZConfig& config, QWidget* parent = nullptr);
    QColor color() const { return m_color; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_color;
};

}  // namespace lumvik
