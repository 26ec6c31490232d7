#pragma once
// The photo library's kinds, with the raw values that predicates and stored settings use.

#include <cstdint>
#include <limits>

namespace platform::photos {

enum class MediaType : int { unknown = 0, image = 1, video = 2, audio = 3 };

// Bits of an asset's media subtypes.
namespace MediaSubtype {
constexpr uint32_t none = 0;
constexpr uint32_t photoPanorama = 1u << 0;
constexpr uint32_t photoHDR = 1u << 1;
constexpr uint32_t photoScreenshot = 1u << 2;
constexpr uint32_t photoLive = 1u << 3;  // never set here: the folders hold no live photos
constexpr uint32_t photoDepthEffect = 1u << 4;
constexpr uint32_t videoStreamed = 1u << 16;
constexpr uint32_t videoHighFrameRate = 1u << 17;
constexpr uint32_t videoTimelapse = 1u << 18;
}  // namespace MediaSubtype

enum class CollectionType : int { album = 1, smartAlbum = 2, moment = 3 };

enum class CollectionSubtype : int {
    albumRegular = 2,
    albumSyncedEvent = 3,
    albumSyncedFaces = 4,
    albumSyncedAlbum = 5,
    albumImported = 6,
    albumMyPhotoStream = 100,
    albumCloudShared = 101,
    smartAlbumGeneric = 200,
    smartAlbumPanoramas = 201,
    smartAlbumVideos = 202,
    smartAlbumFavorites = 203,
    smartAlbumTimelapses = 204,
    smartAlbumAllHidden = 205,
    smartAlbumRecentlyAdded = 206,
    smartAlbumBursts = 207,
    smartAlbumSlomoVideos = 208,
    smartAlbumUserLibrary = 209,
    smartAlbumSelfPortraits = 210,
    smartAlbumScreenshots = 211,
    any = std::numeric_limits<int>::max(),
};

enum class AuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
    limited = 4,
};

enum class AccessLevel : int { addOnly = 1, readWrite = 2 };

}  // namespace platform::photos
