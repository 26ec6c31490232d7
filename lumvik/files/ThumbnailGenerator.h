#pragma once
// Thumbnails of the browser's file types: a reduced image, a movie's frame at one second, a PDF's
// first page, and a decorator that frames another generator's picture. Each generator is made for
// one request; any thread may use it (PDF pages are drawn one at a time process-wide).
// A null image means "no thumbnail". Sizes are in points; scale is pixels per point.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

namespace lumvik::files {

class ThumbnailGenerator {
  public:
    virtual ~ThumbnailGenerator() = default;
    virtual QImage generateThumbnail(QSizeF size) const = 0;
};

// A generator of one file's picture at a display scale.
class FileThumbnailGenerator : public ThumbnailGenerator {
  public:
    FileThumbnailGenerator(QString path, qreal scale) : path_(std::move(path)), scale_(scale) {}

  protected:
    QString path_;
    qreal scale_;
};

// Decodes the image already reduced to the requested size; never the whole picture.
class ImageThumbnailGenerator : public FileThumbnailGenerator {
  public:
    using FileThumbnailGenerator::FileThumbnailGenerator;
    QImage generateThumbnail(QSizeF size) const override;
};

// The frame at one second (or the last one of a shorter movie), turned upright.
class VideoThumbnailGenerator : public FileThumbnailGenerator {
  public:
    using FileThumbnailGenerator::FileThumbnailGenerator;
    QImage generateThumbnail(QSizeF size) const override;
};

// The first page on white, fitted by aspect into the size.
class PDFThumbnailGenerator : public FileThumbnailGenerator {
  public:
    using FileThumbnailGenerator::FileThumbnailGenerator;
    QImage generateThumbnail(QSizeF size) const override;
};

class StaticImageThumbnailGenerator : public ThumbnailGenerator {
  public:
    explicit StaticImageThumbnailGenerator(QImage image) : image_(std::move(image)) {}
    QImage generateThumbnail(QSizeF) const override { return image_; }

  private:
    QImage image_;
};

// The inner picture inside a border of borderWidth points, of the picture's own aspect ratio and
// no larger than the size; nothing below 2 points a side.
class BorderDecorator : public ThumbnailGenerator {
  public:
    BorderDecorator(QColor color, std::shared_ptr<const ThumbnailGenerator> inner,
                    qreal borderWidth, qreal scale)
        : color_(color),
          thumbnailGenerator_(std::move(inner)),
          borderWidth_(borderWidth),
          scale_(scale) {}
    QImage generateThumbnail(QSizeF size) const override;

  private:
    QColor color_;
    std::shared_ptr<const ThumbnailGenerator> thumbnailGenerator_;
    qreal borderWidth_;
    qreal scale_;
};

// RGB 200, 199, 204: hairlines, thumbnail borders, attribute names.
QColor separatorGray();
// RGB 21, 126, 251: a selected checkmark.
QColor checkmarkBlue();

}  // namespace lumvik::files
