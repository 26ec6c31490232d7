#pragma once
// A button that shows its image above its title: the image fits (keeping its proportions, with
// rounded corners) in the height left above the title and kTextTopPadding; the title is centred
// across the bottom. Without an image it draws as a plain push button. GUI thread.

#include <QPushButton>

namespace lumvik {

class QTButton : public QPushButton {
    Q_OBJECT
  public:
    explicit QTButton(QWidget* parent = nullptr);

    // The gap between the image and the title, in pixels.
    double kTextTopPadding = 0;

    // The title's height: titleLabelHeight when set (>= 0), else its font's line height.
    int titleLabelHeight = -1;
    int titleHeight() const;
    QRect imageRect() const;
    QRect titleRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumvik
