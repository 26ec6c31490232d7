#pragma once
// The progress HUD's indicator box: a rounded box in the HUD colour that clips what it holds.
// Subclasses put the ring or the spinner in it; each calls setup() at the end of its constructor.
// GUI thread.

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include "lumvik/overlays/RZConfig.h"

namespace lumvik {

class RZProgressBaseView : public QWidget {
    Q_OBJECT
  public:
    double cornerRadius() const { return m_cornerRadius; }
    QColor boxColor() const { return m_boxColor; }

  protected:
    RZProgressBaseView(const RZConfig& config, QWidget* parent);
    // Takes the box's look from the configuration; subclasses add their indicator.
    virtual void setup();
    // The rounded outline that drawing is clipped to.
    QPainterPath boxPath() const;
    // Fills the box and leaves the painter clipped to it.
    void paintBox(QPainter& painter) const;

    RZConfig m_config;  // as it stood when the view was made

  private:
    double m_cornerRadius = 0;
    QColor m_boxColor;
};

}  // namespace lumvik
