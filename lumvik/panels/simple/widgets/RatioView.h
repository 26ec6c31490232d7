#pragma once
// The ratio panel: one square cell per entry of the shipped ratio catalogue, each drawing a box
// of that ratio over its title; a tap reports the entry's position to the delegate. GUI thread.

#include <QAbstractButton>
#include <QList>
#include <optional>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/simple/RatioViewDelegate.h"
#include "lumvik/store/Catalogues.h"

namespace lumvik {

class CellStrip;

class RatioCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit RatioCell(QWidget* parent = nullptr);
    void setRatioInfo(const RatioInfo& info);
    const std::optional<RatioInfo>& ratioInfo() const { return ratioInfo_; }
    // The area the box is drawn in (above the title) and the box itself, in cell coordinates.
    QRectF rootRect() const;
    QRectF ratioBox() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<RatioInfo> ratioInfo_;
};

class RatioView : public BaseToolView {
    Q_OBJECT
  public:
    // ratios: the entries; the shipped catalogue's when not given.
    explicit RatioView(QWidget* parent = nullptr);
    RatioView(const QList<RatioInfo>& ratios, QWidget* parent = nullptr);

    void setDelegate(RatioViewDelegate* delegate) { delegate_ = delegate; }
    CellStrip* collectionView() const { return strip_; }

  private:
    CellStrip* strip_ = nullptr;
    RatioViewDelegate* delegate_ = nullptr;
};

}  // namespace lumvik
