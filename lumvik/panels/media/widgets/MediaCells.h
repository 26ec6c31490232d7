#pragma once
// The cells of the media panels: a sticker category title, a sticker preview, a sticker
// animation preview and a background item (a still or a looping movie that fills the cell).
// Each preview cell stops its movie when it is destroyed. GUI thread.

#include <QLabel>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/panels/media/widgets/CellPreview.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

// A cell of the media panels' strips, which keeps whether it is the selected one for drawing.
class CollectionCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    bool isSelected() const { return selected_; }
    void setCellSelected(bool selected) override { selected_ = selected; }

  private:
    bool selected_ = false;
};

// A title of the sticker category strip: themed and black when selected, white on clear if not.
// Every title is drawn at the strip's one size; one wider than its cell is cut with an ellipsis.
class StickerCateCell : public CollectionCell {
    Q_OBJECT
  public:
    explicit StickerCateCell(QWidget* parent = nullptr);
    QLabel* label() const { return label_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    void setCellSelected(bool selected) override;
    // The titles' font, and the width a cell needs to show each of titles whole.
    static QFont titleFont();
    static int widthFor(const QStringList& titles);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitText();
    QLabel* label_;
    QString text_;
};

// A cell that loops a shipped movie.
class PreviewCollectionCell : public CollectionCell {
    Q_OBJECT
  public:
    explicit PreviewCollectionCell(QWidget* parent = nullptr);
    VideoPlayerView* videoView() const { return videoView_; }
    CellPreview& preview() { return preview_; }
    void stopPreview() { preview_.stop(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    VideoPlayerView* videoView_;
    CellPreview preview_;
};

// A sticker: its movie, fitted whole into the square.
class StickerCell : public PreviewCollectionCell {
    Q_OBJECT
  public:
    using PreviewCollectionCell::PreviewCollectionCell;
    void playPreview(const QString& fileName);
};

// A sticker animation: its preview movie, fitted whole; white behind it when selected.
class StickerAnimItemCell : public PreviewCollectionCell {
    Q_OBJECT
  public:
    explicit StickerAnimItemCell(QWidget* parent = nullptr);
    void showAnimation(const QString& previewFile);
    void setCellSelected(bool selected) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A background: a still image or a looping movie, cropped to fill the rounded cell; a white
// border when selected.
class BGItemCell : public PreviewCollectionCell {
    Q_OBJECT
  public:
    explicit BGItemCell(QWidget* parent = nullptr);
    void showItem(ContentType kind, const QString& fileName);
    // Stops the movie and drops the image.
    void clear();
    void setCellSelected(bool selected) override;
    const QImage& image() const { return image_; }
    bool showsImage() const { return !videoView_->isVisible(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage image_;
};

}  // namespace lumvik
