#pragma once
// The layer of a music track: a sound file played from a trim offset, at a volume, over the
// layer's span of the timeline.

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class MusicInfo : public BaseInfo {
  public:
    float volume = 1;
    QString title;
    QString contentFile;
    double assetDuration = 10;  // length of the sound file, seconds
    double trimStart = 0;       // seconds into the file where playing starts

    static std::shared_ptr<MusicInfo> initWithDictionary(const Dictionary& map);

    // Points the layer at a documents file: its name becomes file and title, and its length
    // (when it can be read) the asset duration.
    virtual void setSource(const QString& fileName);
    // The sound file: the shipped resource of that name first, else the documents file (which
    // may not exist).
    QString assetPath() const;
    platform::media::AssetPtr asset() const;

    Dictionary toDictionary() const override;
    void fromDictionary(const Dictionary& map) override;

  protected:
    MusicInfo() = default;
};

using MusicInfoPtr = std::shared_ptr<MusicInfo>;

}  // namespace lumvik
