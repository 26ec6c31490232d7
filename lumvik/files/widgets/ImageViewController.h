#pragma once
// Shows an image fitted to the screen, zoomable between half and double size (Ctrl+wheel, a
// touchpad pinch, Ctrl++ and Ctrl+-) and kept centred while smaller than the screen. The picture is
// decoded at most at the size the largest zoom can show, never larger. GUI thread.

#include <QImage>
#include <QScrollArea>

#include "lumvik/files/ZoomModel.h"
#include "lumvik/files/widgets/ViewController.h"

namespace lumvik::files {

class ImageViewController : public ViewController {
    Q_OBJECT
  public:
    // image must not be null.
    explicit ImageViewController(QImage image, QWidget* parent = nullptr);
    // The file decoded reduced to fit maxSide pixels; a null image when it cannot be decoded.
    static QImage decodeScaled(const QString& path, int maxSide);

    const QImage& image() const { return image_; }
    double zoomScale() const { return zoom_.zoomScale(); }
    void setZoomScale(double scale);
    QScrollArea* scrollView() const { return scrollView_; }
    QWidget* imageView() const { return imageView_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutImage();

    QImage image_;
    ZoomModel zoom_;
    QScrollArea* scrollView_;
    QWidget* imageView_;
};

}  // namespace lumvik::files
