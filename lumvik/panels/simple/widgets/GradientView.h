#pragma once
// The sticker gradient panel: one swatch per gradient of the shipped gradient catalogue; a tap
// reports the gradient to the delegate. GUI thread.

#include <QList>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/simple/SwatchDelegates.h"

namespace lumvik {

class CellStrip;

class GradientView : public BaseToolView {
    Q_OBJECT
  public:
    // gradients: the swatches; the shipped catalogue's when not given.
    explicit GradientView(QWidget* parent = nullptr);
    GradientView(const QList<GradientItem>& gradients, QWidget* parent = nullptr);

    void setDelegate(GradientDelegate* delegate) { delegate_ = delegate; }
    CellStrip* collectionView() const { return strip_; }
    const QList<GradientItem>& gradientArray() const { return gradients_; }

  private:
    CellStrip* strip_ = nullptr;
    QList<GradientItem> gradients_;
    GradientDelegate* delegate_ = nullptr;
};

}  // namespace lumvik
