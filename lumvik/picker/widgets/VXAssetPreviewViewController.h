#pragma once
// A photo or movie of the library at full size: the picture fitted in the screen's box (aspect
// kept), or the movie playing. Shown beside the grid's context menu, which cannot hold a preview
// itself on a desktop. GUI thread.

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/photos/Asset.h"

namespace platform::media {
class Player;
}

namespace lumvik {

class VideoPlayerView;

class VXAssetPreviewViewController : public QWidget {
    Q_OBJECT
  public:
    explicit VXAssetPreviewViewController(QWidget* parent = nullptr);
    ~VXAssetPreviewViewController() override;  // the movie, if any, is paused first

    // Every assignment loads the new asset; none clears the picture.
    void setAsset(platform::photos::AssetPtr asset);
    platform::photos::AssetPtr asset() const { return asset_; }
    // The asset fitted in the box; kept as it was for an asset without pixel size.
    QSize preferredContentSize() const { return preferred_; }
    // The box the preview fits in (by default half the available screen).
    void setBox(QSizeF box) { box_ = box; }
    const QImage& image() const { return image_; }
    bool isPlaying() const;

  signals:
    void imageLoaded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    platform::photos::AssetPtr asset_;
    QImage image_;
    QSize preferred_;
    QSizeF box_;
    VideoPlayerView* playerView_;
    std::unique_ptr<platform::media::Player> player_;
    quint64 generation_ = 0;
};

}  // namespace lumvik
