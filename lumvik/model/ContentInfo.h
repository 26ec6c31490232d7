#pragma once
// One piece of media inside a layer: a photo or video file, the stretch of it that is used,
// where it sits in the layer's time, its sound switch, its own placement inside the layer box
// and the filter record that draws it. Shared by reference, identified by identity.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "lumvik/model/FilterInfo.h"
#include "lumvik/model/TransInfo.h"
#include "lumvik/storedform/DictionaryForm.h"
#include "platform/media/Asset.h"

namespace lumvik {

enum class ContentType { video, photo };
QString toString(ContentType type);
// "video" gives video; any other text, photo.
ContentType contentTypeFromString(const QString& name);

class ContentInfo {
  public:
    ContentType contentType = ContentType::video;
    QString fileName;
    double start = 0;     // seconds from the layer's start; set by the project's timing
    double duration = 0;  // seconds inside the layer; set by the project's timing
    double assetStart = 0;
    double assetDuration = 1;
    bool mute = false;
    std::shared_ptr<TransInfo> subTransInfo = std::make_shared<TransInfo>();
    FilterInfoPtr filterInfo = FilterInfo::initWithDictionary({});
    QImage thumb;  // null until made

    static std::shared_ptr<ContentInfo> init() { return std::make_shared<ContentInfo>(); }
    // A new content read from map; the media is not read.
    static std::shared_ptr<ContentInfo> initWithDictionary(const Dictionary& map);

    Dictionary toDictionary() const;
    void fromDictionary(const Dictionary& map);

    // Every value the stored form is made of, its own and its transform's and record's: two
    // contents with the same values (bit for bit) have the same stored form.
    struct StoredValues {
        std::array<double, 31> numbers{};
        QString fileName, filterName, maskFrame, maskEffect;
        ContentType contentType = ContentType::video;
        bool mute = false;
        bool operator==(const StoredValues& other) const;
    };
    StoredValues storedValues() const;

    // Aspect fill into a W x H layer box; keeps the user's placement while the box and the
    // media keep their proportions.
    void fitTo(double width, double height);

    // Where the media lives: the documents file of that name, else the resource of that full
    // name; an empty name means the shipped blank movie. Empty when found nowhere.
    QString assetPath() const;
    // The image file to show: documents, then resources; an empty name or a name found nowhere
    // gives the shipped placeholder "add.png". Empty when even that is missing.
    QString imagePath() const;
    // The media file as an asset (one without tracks when the file is found nowhere).
    platform::media::AssetPtr asset() const;
    // The cached thumbnail, made within 350 x 350 at the first request.
    QImage thumbnail();
    // The picture of a photo content, falling back to the shipped "homefeedlogo_launch.png";
    // null when nothing can be read.
    QImage image() const;
    // The file the content names: the documents file of that name, else the resource of that
    // full name. Empty when the name is empty (a slot not filled yet) or found nowhere.
    QString namedFilePath() const;
    // Why a named file is found nowhere (namedFilePath() empty): "it is a folder" when a folder
    // of that name stands in the documents folder, else "the file is missing".
    QString notFoundReason() const;
    // The named photo read at no more than within (keeping its proportions, never enlarged), so
    // a photo too large to hold whole in memory is still read at the size it is shown; an empty
    // within reads it whole. No placeholder: null with *why when the name is empty, the file is
    // missing or cannot be read.
    std::optional<QImage> readImage(QSize within, QString* why) const;

    // Points the content at another file and reads its media facts. The old file is not deleted
    // here: undo may bring it back, and the history clean-up removes it once nothing names it.
    void replaceFile(ContentType kind, const QString& name);
    // Reads the media's displayed size, rotation and length: the whole file becomes the used
    // stretch (a video's last 0.05 s left out).
    void loadAssetInfo();
    // As loadAssetInfo, but a video keeps the trim and rotation that map carried, so a stored
    // trim and placement survive reloading and undo. When map carries them all, the file is not
    // opened now: its size is read when first asked for, which keeps loading many projects fast.
    void loadAssetInfoKeeping(const Dictionary& map);

    // Displayed size of the media in pixels, as read from the file (20 x 20 before any read).
    QSizeF mediaAspectSize() const;
    void setMediaAspectSize(QSizeF size) {
        mediaAspectSize_ = size;
        sizePending_ = false;
    }
    // The media's size as it shows on the surface: mediaAspectSize with its sides swapped when
    // the content is turned a quarter round (a video recorded with a rotation).
    QSizeF uprightSize() const;

  private:
    QSizeF readMediaSize() const;

    mutable QSizeF mediaAspectSize_{20, 20};
    mutable bool sizePending_ = false;
};

using ContentInfoPtr = std::shared_ptr<ContentInfo>;

}  // namespace lumvik
