#pragma once
// Movie decoders opened ahead of need. Opening a 1080 x 1920 movie and decoding up to its first
// frame takes 100-200 ms: the container's probe, the decoder's threads filling before the first
// picture comes out, the first conversion. A caller that knows a movie will soon be read from
// some time on (an export about to build its composition) asks for it here; it is opened and
// positioned on a thread of its own, and the first frame source to open that movie's stream at
// that size takes the decoder as it stands, waiting for it if it is not ready yet. A decoder
// nobody takes within the keep time is closed.
//
// Threads: any.

#include <QSize>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/Time.h"
#include "platform/media/VideoDecoder.h"

namespace platform::media {

class DecoderShelf {
  public:
    // The one frame sources take from.
    static DecoderShelf& shared();

    DecoderShelf() = default;
    // Closes what nobody took, waiting for decoders still opening.
    ~DecoderShelf();
    DecoderShelf(const DecoderShelf&) = delete;
    DecoderShelf& operator=(const DecoderShelf&) = delete;

    // Opens path's main video stream and decodes up to the frame shown at assetTime, for frames
    // at the coded size. Nothing more happens while that movie is already on the shelf.
    void prepare(const QString& path, Time assetTime);
    // The decoder prepared for path, once it is ready, now the caller's; null when none was
    // prepared, it could not open or decode, or it reads another stream or at another size (an
    // empty size asks for the coded one). One that does not fit stays for another caller.
    std::unique_ptr<VideoDecoder> take(const QString& path, int streamIndex, QSize outputSize);

    // How long a prepared decoder waits to be taken; 5 s unless set.
    void setKeepTime(std::chrono::milliseconds time);
    // The decoders on the shelf, ready or still opening.
    int count() const;

  private:
    struct Entry {
        QString path;
        bool ready = false;
        bool taken = false;
        std::unique_ptr<VideoDecoder> decoder;  // null when it failed, and once taken
    };
    void open(const std::shared_ptr<Entry>& entry, Time assetTime);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::chrono::milliseconds keepTime_{5000};
    int running_ = 0;  // threads that still use this shelf
    bool closing_ = false;
};

}  // namespace platform::media
