/*
 * Draws a picture on a canvas inside a scroll area and turns shortcuts, wheel turns and pinches
 * into one zoom factor. Each zoom input ends in setZoomScale, which stores the factor in the zoom
 * model, resizes the canvas through layoutImage and then scrolls. A resize of the viewport runs
 * only layoutImage, so the factor survives it. The canvas paints from the controller's own image
 * and never copies it.
 */
#include "lumvik/files/widgets/ImageViewController.h"

#include <QImageReader>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace lumvik::files {

namespace {

// The image aspect-fitted into the widget's whole area.
class ImageCanvas : public QWidget {
  public:
    // Borrows the image: the pointer must stay valid for as long as the canvas can paint.
    ImageCanvas(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {
        setObjectName("imageView");
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 400x200 image on a 300x300 canvas becomes 300x150 and starts 75 down.
        const QSizeF fitted = QSizeF(image_->size()).scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(
            QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                   fitted),
            *image_);
    }

  private:
    const QImage* image_;
};

}  // namespace

QImage ImageViewController::decodeScaled(const QString& path, int maxSide) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader scales before it turns the picture upright; the aspect ratio is the same.
    const QSize size = reader.size();
    // When the reader can't tell the size in advance, the file is decoded at full size. With
    // maxSide 1000, 4000x3000 becomes 1000x750; 10000x5 would round down to a height of 0, so each
    // side is kept at 1 or more.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(
            size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

ImageViewController::ImageViewController(QImage image, QWidget* parent)
    : ViewController(parent), image_(std::move(image)) {
    setObjectName("imageViewer");
    scrollView_ = new QScrollArea(this);
    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setAlignment(Qt::AlignCenter);  // keeps a small picture centred
    scrollView_->setWidgetResizable(false);
    scrollView_->setBackgroundRole(QPalette::Base);
    imageView_ = new ImageCanvas(&image_, scrollView_);
    scrollView_->setWidget(imageView_);
    // The wheel, pinch and resize events arrive at the viewport, not at this widget.
    scrollView_->viewport()->installEventFilter(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scrollView_);
    auto* in = new QShortcut(QKeySequence::ZoomIn, this);
    connect(in, &QShortcut::activated, this, [this] { setZoomScale(zoomScale() * 1.25); });
    auto* out = new QShortcut(QKeySequence::ZoomOut, this);
    connect(out, &QShortcut::activated, this, [this] { setZoomScale(zoomScale() / 1.25); });
}

void ImageViewController::setZoomScale(double scale) {
    // Keep the point at the centre of the view where it is while the picture grows or shrinks.
    QScrollBar* h = scrollView_->horizontalScrollBar();
    QScrollBar* v = scrollView_->verticalScrollBar();
    const QSize view = scrollView_->viewport()->size();
    const QSizeF before = imageView_->size();
    // The centre as a fraction of the canvas. With a 400 wide view scrolled to 200 on an 800 wide
    // canvas it is 0.5; at 1600 wide the new scroll value is 0.5 * 1600 - 200 = 600.
    const double cx = before.width() > 0 ? (h->value() + view.width() / 2.0) / before.width() : 0.5;
    const double cy =
        before.height() > 0 ? (v->value() + view.height() / 2.0) / before.height() : 0.5;
    zoom_.setZoomScale(scale);
    layoutImage();
    h->setValue(qRound(cx * imageView_->width() - view.width() / 2.0));
    v->setValue(qRound(cy * imageView_->height() - view.height() / 2.0));
}

void ImageViewController::layoutImage() {
    // The size without scroll bars, so that a bar coming or going doesn't change the fitted size
    // and set off another layout.
    const QSize view = scrollView_->maximumViewportSize();
    imageView_->resize(zoom_.contentSize(QSizeF(view)).toSize());
}

bool ImageViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollView_->viewport()) {
        if (event->type() == QEvent::Resize) {
            layoutImage();
        } else if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                // One wheel notch, a delta of 120, zooms by about 1.2, and a notch back undoes it.
                // Returning true keeps the list of scroll positions from moving as well.
                setZoomScale(zoomScale() * std::pow(1.0015, wheel->angleDelta().y()));
                return true;
            }
        } else if (event->type() == QEvent::NativeGesture) {
            auto* gesture = static_cast<QNativeGestureEvent*>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture reports a change, not a total: 0.1 enlarges by a tenth.
                setZoomScale(zoomScale() * (1 + gesture->value()));
                return true;
            }
        }
    }
    return ViewController::eventFilter(watched, event);
}

}  // namespace lumvik::files
