#pragma once
// Every setting of the photo and video picker: texts, feature switches, grid geometry, selection
// limits, what the album fetch returns, colours, icons, custom cells, date grouping, orientations
// and the album popup's animation time. A value type: copies share nothing that can change (the
// fetch options are values too, so a fetch never alters the options kept here). Any thread.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "lumvik/global/InterfaceText.h"
#include "lumvik/picker/PHFetchedResultGroupedBy.h"
#include "platform/photos/FetchOptions.h"
#include "platform/photos/PhotoTypes.h"

namespace lumvik {

// A key of fetchCollectionOption: collections of one type, or the top-level user collections.
class FetchCollectionType {
  public:
    static FetchCollectionType assetCollections(platform::photos::CollectionType type) {
        return FetchCollectionType(false, type);
    }
    static FetchCollectionType topLevelUserCollections() {
        return FetchCollectionType(true, platform::photos::CollectionType::album);
    }
    // "topLevelUserCollections", or "assetCollections" and the type's raw value.
    QString text() const;
    friend bool operator==(const FetchCollectionType& a, const FetchCollectionType& b) {
        return a.text() == b.text();
    }

  private:
    FetchCollectionType(bool topLevel, platform::photos::CollectionType type)
        : topLevel_(topLevel), type_(type) {}
    bool topLevel_;
    platform::photos::CollectionType type_;
};

inline size_t qHash(const FetchCollectionType& key, size_t seed = 0) {
    return qHash(key.text(), seed);
}

// One option of the album popup.
struct PopupConfigure {
    static PopupConfigure animation(double seconds) { return PopupConfigure{seconds}; }
    double animationSeconds = 0.1;
};

// Kept for callers that name it; it has no fields and no operations.
struct Platform {};

enum class LivePhotoPlaybackStyle { undefined = 0, full = 1, hint = 2 };
enum class CameraVideoQuality {
    high = 0,
    medium = 1,
    low = 2,
    vga640x480 = 3,
    iFrame1280x720 = 4,
    iFrame960x540 = 5
};

// A custom cell's description: its name and the folder it is loaded from.
struct NibSet {
    QString name;
    QString bundle;
};

struct VXPhotosPickerConfigure {
    QMap<QString, QString> customLocalizedTitle{
        {QStringLiteral("Camera Roll"), QStringLiteral("Camera Roll")}};
    // The texts are keys of the string tables (context "VXPhotosPickerConfigure"), looked up where
    // they are shown.
    QString tapHereToChange =
        QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "اضغط هنا لإختيار الألبوم"));
    QString cancelTitle = QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "Cancel"));
    QString doneTitle = QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "Done"));
    QString emptyMessage =
        QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "No albums"));
    QString selectMessage = QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "Select"));
    QString deselectMessage =
        QStringLiteral(QT_TRANSLATE_NOOP("VXPhotosPickerConfigure", "Deselect"));
    QImage emptyImage;
    bool usedCameraButton = true;
    bool defaultToFrontFacingCamera = false;
    bool usedPrefetch = false;
    bool previewAtForceTouch = false;
    LivePhotoPlaybackStyle startplayBack = LivePhotoPlaybackStyle::hint;
    bool allowedLivePhotos = true;
    bool allowedVideo = true;
    bool allowedAlbumCloudShared = false;
    bool allowedPhotograph = true;
    bool allowedVideoRecording = true;
    CameraVideoQuality recordingVideoQuality = CameraVideoQuality::medium;
    std::optional<double> maxVideoDuration;
    bool autoPlay = true;
    bool muteAudio = true;
    bool preventAutomaticLimitedAccessAlert = true;
    std::optional<platform::photos::MediaType> mediaType;
    int numberOfColumn = 3;
    double minimumLineSpacing = 5;
    double minimumInteritemSpacing = 5;
    bool singleSelectedMode = false;
    std::optional<int> maxSelectedAssets;
    std::optional<platform::photos::FetchOptions> fetchOption;
    QHash<FetchCollectionType, platform::photos::FetchOptions> fetchCollectionOption;
    QColor selectedColor = QColor(88, 144, 255);
    QColor cameraBgColor = QColor(221, 223, 226);
    QImage cameraIcon;
    QImage videoIcon;
    QImage placeholderIcon;
    std::optional<NibSet> nibSet;
    std::optional<NibSet> cameraCellNibSet;
    std::optional<std::vector<
        std::pair<platform::photos::CollectionType, platform::photos::CollectionSubtype>>>
        fetchCollectionTypes;
    std::optional<PHFetchedResultGroupedBy> groupByFetch;
    int supportedInterfaceOrientations = 2;  // portrait
    std::vector<PopupConfigure> popup;

    // The icons come from the picker's image folder, when it is shipped.
    VXPhotosPickerConfigure();

    // The album popup's animation time: the last popup entry's, else 0.1 s.
    double popupDuration() const;
    // The options for fetching an album's assets: a copy of fetchOption (else newest first) with
    // the predicates that the media kind, video, live-photo and duration settings ask for.
    platform::photos::FetchOptions fetchOptions() const;
};

// A configuration text as shown: its entry in the string tables, else the text itself.
inline QString pickerText(const QString& key) {
    return interfaceText("VXPhotosPickerConfigure", key);
}

}  // namespace lumvik
