#pragma once
// The layer duration panel without a display. A base line stands for the project's length (60 s
// while no pin is selected); every sticker and text layer stands on it as a pin at its start; the
// selected layer's start and end are two handles joined by a bar. Dragging a handle moves it
// along the line within its neighbours; releasing writes the times into the layer. GUI thread.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "lumvik/model/Project.h"

namespace lumvik {

class DurationLayout {
  public:
    static constexpr double baseLineH = 20;
    static constexpr double pinWidth = 30;
    static constexpr double pinHeight = 50;
    static constexpr double barHeight = 30;
    // The line's length while no pin is selected, and when the project has no length.
    static constexpr double defaultMaxTime = 60;
    static const QString stickerTitle;  // the bar's text for a sticker
    static const QString videoTitle;    // the bar's text with no pin selected

    ProjectPtr project;
    BaseInfoPtr baseInfo;  // the layer whose pin is selected when the pins are built

    double baseLineY = 0, baseLineW = 0, baseOffsetX = 0;
    double maxTime = 0, leftTime = 0, rightTime = 0;
    bool isloaded = false;

    QList<BaseInfoPtr> pins;  // the stickers of the overlays, then the texts
    QList<QPointF> pinCenters;
    int selectedPin = -1;
    double leftX = 0, rightX = 0;  // the handles' centres; both stand at baseLineY
    bool leftShown = false;
    QString barText;
    bool barTitleFont = false;  // the title font rather than the bar's own small one
    QRectF bar;
    QString leftLabel, rightLabel;

    // Lays the line out for a panel of that size and builds the pins anew.
    void reloadPins(QSizeF size);
    // Selects a pin (-1 none) and places pins, handles and bar for it.
    void selectPin(int index);
    void layoutBar();
    // A pan step of a handle; false when the handle would leave its room (it stays).
    bool dragLeft(double dx);
    bool dragRight(double dx);
    // At a handle's release: writes the selected layer's start and length; false when no layer
    // was written.
    bool applyTimes();

    QRectF baseLineFrame() const;
    // The visible stripe inside the line's frame.
    QRectF stripeFrame() const;
    // The letter a pin shows for its layer's kind (a sticker shows its picture instead).
    static QString pinLetter(MediaType type);

  private:
    double xOfTime(double seconds) const;
    double timeOfX(double x) const;
};

// The pins standing within 22 points (centre to centre) of the tapped one, the tapped one among
// them, in their order in frames.
QList<int> pinCluster(const QList<QRectF>& frames, int tapped);

// Spreads a cluster side by side in a root view rootHeight high: sorted by left edge (stable),
// the first keeps its centre x and pin k is centred 25 x k points right of it, at half the root's
// height. Returns the sorted indices and their new centres.
struct PinFanOut {
    QList<int> order;
    QList<QPointF> centers;
};
PinFanOut fanOutPins(const QList<QRectF>& frames, const QList<int>& cluster, double rootHeight);

}  // namespace lumvik
