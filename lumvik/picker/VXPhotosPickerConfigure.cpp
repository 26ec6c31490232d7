/*
 * Fills in the picker's default icons and turns its settings into the options of an asset fetch.
 * The options are built in a local copy, to which each restricting setting merges one more
 * predicate, so the stored fetchOption stays as it was.
 */
#include "lumvik/picker/VXPhotosPickerConfigure.h"

#include "lumvik/picker/VXBundle.h"

namespace lumvik {

using namespace platform::photos;

// Equality and hashing of keys both rest on this text, so two different keys must not give the
// same one.
QString FetchCollectionType::text() const {
    return topLevel_ ? QStringLiteral("topLevelUserCollections")
                     : QStringLiteral("assetCollections%1").arg(int(type_));
}

VXPhotosPickerConfigure::VXPhotosPickerConfigure()
    : cameraIcon(VXBundle::imageNamed(QStringLiteral("camera"))),
      videoIcon(VXBundle::imageNamed(QStringLiteral("video"))),
      placeholderIcon(VXBundle::imageNamed(QStringLiteral("insertPhotoMaterial"))) {}

double VXPhotosPickerConfigure::popupDuration() const {
    return popup.empty() ? 0.1 : popup.back().animationSeconds;
}

FetchOptions VXPhotosPickerConfigure::fetchOptions() const {
    FetchOptions options;
    // Given options replace the default order as well: when they carry no sort descriptors, newest
    // first is not added to them.
    if (fetchOption)
        options = *fetchOption;
    else
        options.sortDescriptors = {{QStringLiteral("creationDate"), false}};
    if (mediaType)
        mergePredicate(options, Predicate::compare(QStringLiteral("mediaType"),
                                                   Predicate::Operator::equal, int(*mediaType)));
    if (!allowedVideo)
        mergePredicate(
            options, Predicate::compare(QStringLiteral("mediaType"), Predicate::Operator::notEqual,
                                        int(MediaType::video)));
    if (!allowedLivePhotos)
        mergePredicate(options, Predicate::negate(Predicate::anyBits(QStringLiteral("mediaSubtype"),
                                                                     MediaSubtype::photoLive)));
    // The comparison is strict: with a limit of 60, a movie of exactly 60 seconds is left out.
    if (maxVideoDuration)
        mergePredicate(options, Predicate::compare(QStringLiteral("duration"),
                                                   Predicate::Operator::less, *maxVideoDuration));
    return options;
}

}  // namespace lumvik
