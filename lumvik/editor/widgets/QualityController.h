#pragma once
// The export quality sheet: a small popup under the export button with one button per quality.
// A button hands its long side to the callback, then the sheet closes; a click outside closes it
// without exporting. GUI thread.

#include <QFrame>
#include <functional>

class QPushButton;

namespace lumvik {

class QualityController : public QFrame {
    Q_OBJECT
  public:
    QualityController(std::function<void(double longSide)> exportAtSize, QWidget* parent);
    // Shows the sheet below anchor, centred on it as far as the anchor's window allows.
    void popUpBelow(QWidget* anchor);
    QPushButton* button(const QString& label) const;

  private:
    void exportAtSize(double longSide);

    std::function<void(double)> delegate_;
};

}  // namespace lumvik
