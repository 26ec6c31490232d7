#pragma once
// The frames of the trim range selector's strip, made on a worker by the media layer's image
// generator (within 50 x 50, upright, exact times) and handed out by their request index, so
// each lands in its own slot whatever order they come in. Dropping the object stops the work
// at its next frame.
//
// Threads: made and dropped on the GUI thread; frameReady is emitted on it.

#include <QImage>
#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/media/Asset.h"

namespace lumvik {

class RangeFrames : public QObject {
    Q_OBJECT
  public:
    explicit RangeFrames(QObject* parent = nullptr);
    ~RangeFrames() override;

    // Starts making the frames at times (seconds) of asset; a null image stands for a frame
    // that could not be made.
    void start(platform::media::AssetPtr asset, std::vector<double> times);

  signals:
    void frameReady(int index, const QImage& image);
    void finished();

  private:
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace lumvik
