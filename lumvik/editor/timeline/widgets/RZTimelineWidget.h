#pragma once
// The timeline strip under the editor's preview: one painted widget over the display-free
// RZTimelineView. A drag scrolls the strip with deceleration (QScroller fed with the mouse), the
// wheel scrolls the rows when they overflow and else the time (Shift+wheel always the time), a
// drag on a range thumb retimes the selected item, a press held half a second on an item then
// dragged moves it, a click chooses. Frame tiles come from RZFrameTiles. Right to left, time runs
// leftwards: the widget mirrors the model's geometry when it paints (pictures and texts stay
// upright) and mirrors every point it hands the model, so the model never knows. GUI thread.

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QWidget>

#include "lumvik/editor/timeline/RZTimelineView.h"
#include "lumvik/editor/timeline/widgets/RZFrameTiles.h"

class QScroller;

namespace lumvik {

class RZTimelineWidget : public QWidget {
    Q_OBJECT
    // What the strip shows, for tools that read the screen rather than the program (the program
    // test's driver): one map per item, backgrounds first, with "kind" (the layer's kind by its
    // stored name: "bg", "text", "sticker", ...), "file" (its first content's file name: a layer
    // added from the library has a file of its own), "rect" (the part of the item in sight,
    // in the widget as painted, mirrored right to left; empty when the item is out of sight) and
    // "frame" (the whole item there, in sight or not: where a drag of the rows brings it from);
    // and the part of the widget where the rows show, which a drag of the rows moves them in.
    Q_PROPERTY(QVariantList items READ items)
    Q_PROPERTY(QRectF rowsArea READ rowsArea)
  public:
    static constexpr int longPressMs = 500;
    static constexpr int fadeMs = 300;

    explicit RZTimelineWidget(QWidget* parent = nullptr);
    ~RZTimelineWidget() override;

    RZTimelineView& timeline() { return model_; }
    RZFrameTiles& tiles() { return *tiles_; }
    QScroller* scroller() const;
    QVariantList items() const;
    QRectF rowsArea() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    enum class Mode { none, scroll, leftThumb, rightThumb, cellMove };
    // A point of the widget in the model's left-to-right view.
    QPointF toModel(QPointF inWidget) const;
    // Draws a picture or a text into rect (in the painter's model coordinates) the right way
    // round, whether or not the painter mirrors.
    void upright(QPainter& painter, const QRectF& rect,
                 const std::function<void(const QRectF&)>& draw) const;
    void paintContent(QPainter& painter);
    void paintCell(QPainter& painter, const RZTimelineCell& cell, const QRectF& rect,
                   const QRectF& visible);
    void paintThumb(QPainter& painter, const RZRangeThumb& thumb);
    void startFade();
    void longPressed();
    QPixmap shipped(const QString& name);

    RZTimelineView model_;
    RZFrameTiles* tiles_ = nullptr;
    Mode mode_ = Mode::none;
    QPointF pressPos_, lastPos_;
    bool moved_ = false;
    bool moveBegun_ = false;
    BaseInfoPtr pressLayer_;
    QTimer longPress_;
    QTimer autoScroll_;
    QTimer wheelEnd_;
    bool wheeling_ = false;
    QPixmap frame_, fadingFrom_;
    QElapsedTimer fadeClock_;
    QTimer fadeTick_;
    QHash<QString, QPixmap> shippedImages_;
};

}  // namespace lumvik
