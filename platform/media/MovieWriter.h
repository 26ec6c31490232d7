#pragma once
// Writes a movie (H.264 + AAC in QuickTime) or a sound file (AAC in M4A) from BGRA frames and
// float samples. A frame is converted to the encoder's format on the caller's thread (which
// frees its buffer at once); encoding and muxing run on the writer's own thread behind a short
// queue, so that conversion and the composition of the next frames overlap the encoder. The file
// is written under a temporary name in the destination folder and renamed when finished; a
// failed or cancelled writer leaves no file.
//
// One producer thread calls the append functions, finish and cancel; error() and abandon() are
// safe anywhere.

#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/MovieWriterSettings.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/Time.h"

struct AVFrame;

namespace platform::media {

class FrameConverter;
class MovieMuxer;

class MovieWriter {
  public:
    // Opens a temporary file beside path and starts the encoding thread. nullptr with a one-line
    // *error when the folder is missing or not writable, something other than a regular file
    // stands at path, or the encoders cannot be opened. An existing file at path is replaced only
    // by a successful finish, and its permissions kept; a link at path is followed. A new movie
    // has the permissions of any new file of the user's (the umask applies).
    static std::unique_ptr<MovieWriter> create(const QString& path,
                                               const MovieWriterSettings& settings, QString* error);
    // Cancels unless finished.
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // Queues a frame (any size: it is scaled to the movie's) shown from time for duration (movie
    // times; times increase). Waits while the queue is full. false once the writer has failed:
    // see error().
    bool appendVideoFrame(const PixelBufferPtr& frame, Time time, Time duration);
    // The same for a decoder's picture, handed to the encoder as it is when it has the movie's
    // size and format (else converted once; see FrameConverter). The picture is only read.
    bool appendVideoPicture(const std::shared_ptr<AVFrame>& picture, Time time, Time duration);
    // Queues interleaved samples that follow the previous ones.
    bool appendAudio(std::vector<float> samples);
    // Encodes what is queued, closes the file and moves it to the path. false with error().
    bool finish();
    // Stops encoding and removes the temporary file.
    void cancel();
    // Cancel from another thread, also while finish drains the encoder: the movie is not moved
    // to the path (finish then returns false) unless it is there already.
    void abandon();

    QString error() const;
    const QString& path() const { return path_; }

    // Removes from folder the temporary files of writers that did not end (the process was
    // killed, or the machine stopped): those no living writer holds. Returns how many went.
    // Call it at start-up for every folder movies are written to.
    static int removeStaleTemporaries(const QString& folder);
    // The same for the temporaries of the movies whose whole name matches the regular expression
    // movieNames (case counts): ".result.partial-a1B2c3.mov" is result.mov's.
    static int removeStaleTemporaries(const QString& folder, const QString& movieNames);

  private:
    struct Item {
        std::shared_ptr<AVFrame> frame;  // null for sound
        Time time, duration;
        std::vector<float> samples;
    };

    MovieWriter(QString path, QString target, QString temporaryPath, int lock,
                std::unique_ptr<MovieMuxer> muxer, std::shared_ptr<FrameConverter> converter);
    // Converts a frame or picture for the encoder and queues it.
    template <class Source>
    bool appendConverted(const Source* source, Time time, Time duration);
    bool push(Item item);
    void run();
    void stop(bool drain);
    void setError(const QString& error);

    const QString path_;
    const QString target_;  // path, or the file a link at path leads to
    const QString temporaryPath_;
    const int lock_;  // descriptor holding the temporary file's lock while this writer lives
    std::unique_ptr<MovieMuxer> muxer_;
    std::shared_ptr<FrameConverter> converter_;  // null without video

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    int queuedFrames_ = 0;
    bool closing_ = false;    // no more items come; drain the queue and end
    bool cancelled_ = false;  // drop everything
    bool abandoned_ = false;  // drop everything; finish moves nothing into place
    bool failed_ = false;
    bool done_ = false;  // finished or cancelled: the writer does nothing more
    QString error_;
    std::thread thread_;
};

}  // namespace platform::media
