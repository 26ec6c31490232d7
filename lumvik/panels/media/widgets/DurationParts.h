#pragma once
// The pieces of the layer duration panel: a pin standing for a layer (a rounded picture or
// letter on a stem), the base line that stands for the project's length, and a range handle
// with its time label. Each says when it is tapped or dragged; the panel does the rest. GUI
// thread.

#include <QLabel>
#include <QWidget>

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class PinView : public QWidget {
    Q_OBJECT
  public:
    // The panel's pins are 30 by 50.
    explicit PinView(QSizeF size = {30, 50}, QWidget* parent = nullptr);

    const BaseInfoPtr& baseInfo() const { return baseInfo_; }
    void setBaseInfo(const BaseInfoPtr& layer);
    // The selected pin's letter is outlined.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QLabel* imageView() const { return imageView_; }
    QLabel* labelView() const { return labelView_; }
    QWidget* line() const { return line_; }

  signals:
    // A tap that ends on a pin with a layer.
    void pinTapped(lumvik::PinView* pin);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void restyle();

    BaseInfoPtr baseInfo_;
    QLabel* imageView_;
    QLabel* labelView_;
    QWidget* line_;
    QColor background_ = Qt::transparent;
    bool selected_ = false;
};

class BaseLine : public QWidget {
    Q_OBJECT
  public:
    explicit BaseLine(QWidget* parent = nullptr);
    QWidget* line() const { return line_; }

  signals:
    void baseLineTapped();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QWidget* line_;
};

// A range handle: a 25 by 25 thumb with a white stripe through it and its time under it. The
// widget is larger than the thumb so the stripe and label fit; centerAt places the thumb.
class RangeThumb : public QWidget {
    Q_OBJECT
  public:
    static constexpr double side = 25;
    explicit RangeThumb(QWidget* parent = nullptr);
    void centerAt(QPointF center);
    QPointF center() const { return center_; }
    QLabel* timeLabel() const { return timeLabel_; }

  signals:
    // Horizontal pan steps in points, and the end of the pan.
    void panned(double dx);
    void panEnded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QLabel* timeLabel_;
    QPointF center_;
    bool panning_ = false;
    double lastX_ = 0;
};

}  // namespace lumvik
