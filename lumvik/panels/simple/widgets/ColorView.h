#pragma once
// The sticker colour panel: one circle per colour of the shipped colour catalogue; a tap
// reports the colour to the delegate. GUI thread.

#include <QStringList>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/simple/SwatchDelegates.h"

namespace lumvik {

class CellStrip;

class ColorView : public BaseToolView {
    Q_OBJECT
  public:
    // colors: the swatches; the shipped catalogue's when not given.
    explicit ColorView(QWidget* parent = nullptr);
    ColorView(const QStringList& colors, QWidget* parent = nullptr);

    void setDelegate(ColorViewDelegate* delegate) { delegate_ = delegate; }
    // The title of the tool that opened the panel; nothing reads it.
    QString toolName;

    CellStrip* collectionView() const { return strip_; }
    const QStringList& colorArray() const { return colors_; }

  private:
    void reloadCells();

    CellStrip* strip_ = nullptr;
    QStringList colors_;
    ColorViewDelegate* delegate_ = nullptr;
};

}  // namespace lumvik
