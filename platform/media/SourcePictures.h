#pragma once
// A composition track's frames as its decoders make them (coded size and format, no conversion),
// asked at increasing composition times: for an export that hands a movie's frames straight to
// the encoder, as a transcoding command does, instead of drawing them through a compositor.
//
// Threads: one thread at a time.

#include <QString>
#include <memory>

#include "platform/media/MutableComposition.h"
#include "platform/media/Time.h"

struct AVFrame;

namespace platform::media {

class VideoDecoder;

class SourcePictures {
  public:
    explicit SourcePictures(CompositionTrackPtr track);
    ~SourcePictures();
    SourcePictures(const SourcePictures&) = delete;
    SourcePictures& operator=(const SourcePictures&) = delete;

    // The picture shown at composition time: black (of the track's natural size) in an empty
    // range, as a compositor draws it without a source frame; null with error() when the source
    // cannot be decoded there.
    std::shared_ptr<AVFrame> pictureAt(Time compositionTime);
    const QString& error() const { return error_; }

  private:
    std::shared_ptr<AVFrame> black();

    CompositionTrackPtr track_;
    std::unique_ptr<VideoDecoder> decoder_;  // of decoded_'s file and stream
    AssetTrackPtr decoded_;
    std::shared_ptr<AVFrame> black_;
    QString error_;
};

}  // namespace platform::media
