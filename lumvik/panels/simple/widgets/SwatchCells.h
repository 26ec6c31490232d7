#pragma once
// The swatches of the sticker colour and gradient panels: a ColorCell is a circle of one colour,
// a GradientCell a rounded square of a two-colour gradient, top to bottom. Both have a light
// grey border, white while selected. GUI thread.

#include <QAbstractButton>
#include <QColor>

#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

class ColorCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ColorCell(QWidget* parent = nullptr);
    // The colour of a hex text (white for an empty one).
    void showColor(const QString& hex);
    QColor color() const { return color_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_ = Qt::white;
};

class GradientCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit GradientCell(QWidget* parent = nullptr);
    void showGradient(const QString& start, const QString& end);
    QColor startColor() const { return start_; }
    QColor endColor() const { return end_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor start_ = Qt::red;
    QColor end_ = Qt::blue;
};

// The strip of swatch or ratio cells: squares as high as the row, spacing apart and from its
// edges; a tap checks the cell alone.
inline CellStrip::Style swatchStrip(double spacing = 8) {
    return {.spacing = spacing, .insets = spacing};
}

// The border colour of a swatch or ratio cell.
inline QColor cellBorder(bool selected) {
    return selected ? QColor(Qt::white) : QColor(Qt::lightGray);
}

}  // namespace lumvik
