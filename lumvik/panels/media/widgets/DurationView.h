#pragma once
// The layer duration panel: the project's stickers and texts as pins on a base line, the
// selected layer's start and end as two handles joined by a bar that names it. A pin tap selects
// its layer (here and on the canvas), a tap on the line selects none; releasing a handle writes
// the layer's new start and length and asks the editor to rebuild. Nothing in the editor opens
// it; the harness and the tests do. GUI thread.

#include <QLabel>
#include <QList>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/media/DurationLayout.h"
#include "lumvik/panels/media/DurationViewDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"

namespace lumvik {

class BaseLine;
class PinView;
class RangeThumb;

class DurationView : public BaseToolView {
    Q_OBJECT
  public:
    explicit DurationView(QWidget* parent = nullptr);

    void setProject(const ProjectPtr& project) { layout_.project = project; }
    void setBaseInfo(const BaseInfoPtr& layer) { layout_.baseInfo = layer; }
    void setDelegate(DurationViewDelegate* delegate) { delegate_.set(delegate); }
    void reloadContent() override;

    // Selects a pin (none with null) and lays handles, pins and bar out for it.
    void selectPin(PinView* pin);
    const DurationLayout& layout() const { return layout_; }
    const QList<PinView*>& pinArray() const { return pinArray_; }
    PinView* selectedPinView() const;
    BaseLine* baseLineView() const { return baseLineView_; }
    RangeThumb* left() const { return left_; }
    RangeThumb* right() const { return right_; }
    QLabel* bar() const { return bar_; }

  private:
    void reloadPins();
    void place();
    void handleLeftPan(double dx);
    void handleRightPan(double dx);
    void applyTimes();
    void pinTapped(PinView* pin);

    DurationLayout layout_;
    WeakDelegate<DurationViewDelegate> delegate_;
    BaseLine* baseLineView_;
    QLabel* bar_;
    RangeThumb* left_;
    RangeThumb* right_;
    QList<PinView*> pinArray_;
};

}  // namespace lumvik
