#pragma once
// A preview cell's player: an AutoReplayPlayer on the movie file, silent, decoding at the cell's
// size and within the decoder budget that all preview players share, so a screen of cells does
// not start a full-rate decoder each. The newest frame is handed on; late ones are dropped by the
// player. Made and driven on the GUI thread.

#include <QSize>
#include <memory>
#include <optional>

#include "lumvik/shell/PreviewCellPlayer.h"
#include "platform/media/Time.h"

namespace platform::media {
class DecoderBudget;
}

namespace lumvik {

class AutoReplayPlayer;

class AutoReplayCellPlayer : public PreviewCellPlayer {
    Q_OBJECT
  public:
    // Frames fit in maxSize (aspect kept); budget null means the shared one.
    explicit AutoReplayCellPlayer(QSize maxSize = {480, 480},
                                  std::shared_ptr<platform::media::DecoderBudget> budget = nullptr,
                                  QObject* parent = nullptr);
    ~AutoReplayCellPlayer() override;

    void setSource(const QString& path) override;
    void play() override;
    void pause() override;
    bool isPlaying() const override;
    // Why the movie cannot be shown (empty while it can).
    QString error() const;

  private:
    void frameChanged();

    const QSize maxSize_;
    std::unique_ptr<AutoReplayPlayer> player_;
    std::optional<platform::media::Time> shownTime_;  // of the last frame handed on
};

}  // namespace lumvik
