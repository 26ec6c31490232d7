#pragma once
// The small cells of the text sub-panels: the colour swatch (TextSubColorCell), the style sample
// letter (TextSubStyleCell) and the pattern tile (PatternCell). GUI thread.

#include <QColor>
#include <QImage>
#include <QWidget>

#include "lumvik/panels/base/widgets/CellStrip.h"

class QFrame;

namespace lumvik {

// A colour swatch; selected, the swatch has a white border 1 wide.
class TextSubColorCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    TextSubColorCell(const QString& hex, QWidget* parent = nullptr);
    QFrame* colorView() const { return colorView_; }
    QString hex() const { return hex_; }
    void setCellSelected(bool selected) override;

  private:
    void restyle();
    QFrame* colorView_;
    QString hex_;
    bool selected_ = false;
};

// The letter "ع" drawn in a text style's colour with its outline; selected, a border 2 wide in
// the theme colour.
class TextSubStyleCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    TextSubStyleCell(const QString& textColor, const QString& strokeColor, double strokeWidth,
                     QWidget* parent = nullptr);
    void setCellSelected(bool selected) override;
    // The outline's width in pixels: the style's width as a percentage of the letter's size.
    double strokePixels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_, stroke_;
    double strokeWidth_;
    bool selected_ = false;
};

// A pattern tile with rounded corners; shows nothing when the pattern has no image.
class PatternCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    PatternCell(const QString& name, QWidget* parent = nullptr);
    const QImage& image() const { return image_; }
    void setCellSelected(bool selected) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    bool selected_ = false;
};

// Swatch cells for each colour, sized for a row height h (0.6 h square).
QList<QWidget*> makeSwatches(const QStringList& colors);
QSize swatchSize(int rowHeight);

}  // namespace lumvik
