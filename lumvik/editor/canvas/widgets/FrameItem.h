#pragma once
// The selection frame of the canvas overlay: its border line and the visible handles, drawn in
// the frame's own coordinates (origin at its top-left corner); the view places and turns it.
// GUI thread.

#include <QGraphicsItem>
#include <array>

#include "lumvik/editor/canvas/CanvasModel.h"

namespace lumvik {

class FrameItem : public QGraphicsItem {
  public:
    explicit FrameItem(const CanvasModel& model) : model_(model) {}

    // Follows the model's frame: size, place and turn.
    void follow();
    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    const CanvasModel& model_;
    QSizeF size_;
    // The handles where the model places them, and the frame with them.
    std::array<QRectF, canvas::handleCount> handles_;
    QRectF bounds_;
};

}  // namespace lumvik
