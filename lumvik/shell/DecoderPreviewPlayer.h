#pragma once
// A preview cell's player over the media layer's decoder: one worker thread decodes the movie's
// video at a small size and hands each frame to the GUI thread at its time, starting again after
// the last one. A frame the GUI thread has not taken yet is replaced rather than queued, so a
// busy screen drops frames instead of piling them up. Made and driven on the GUI thread.

#include <QSize>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "lumvik/shell/PreviewCellPlayer.h"

namespace lumvik {

class DecoderPreviewPlayer : public PreviewCellPlayer {
    Q_OBJECT
  public:
    // Frames fit in maxSize (aspect kept).
    explicit DecoderPreviewPlayer(QSize maxSize = {480, 480}, QObject* parent = nullptr);
    ~DecoderPreviewPlayer() override;

    void setSource(const QString& path) override;
    void play() override;
    void pause() override;
    bool isPlaying() const override;
    // Why the movie cannot be shown (empty while it can); read on the GUI thread.
    QString error() const;

  private:
    void stopWorker();
    void run(QString path);
    void deliver(QImage frame);
    // Blocks while paused; false when the worker must end. *waited: it was paused on entry.
    bool waitWhilePaused(bool* waited);

    const QSize maxSize_;
    QString path_;
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool playing_ = false;  // guarded by mutex_
    bool stop_ = false;     // guarded by mutex_
    QImage pending_;        // guarded by mutex_: the newest frame not yet handed over
    QString error_;         // guarded by mutex_
};

}  // namespace lumvik
