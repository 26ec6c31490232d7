#pragma once
// One library asset as the picker shows and hands it on, with the picker's own state (download
// state, selection order, whether the camera made it). A value type; any thread, except
// exportVideoFile and copyToTemporaryFile, which are called and answer on the GUI thread.

#include <QString>
#include <functional>
#include <optional>

#include "platform/photos/Asset.h"

namespace platform::photos {
class PhotoLibrary;
}

namespace lumvik {

// How an export of a chosen movie ended. A failed export leaves no file and gives no URL.
struct VideoExportResult {
    enum class Status { completed, failed };
    Status status = Status::failed;
    std::optional<QString> url;  // the movie written, only when completed
    QString mimeType;
    QString error;  // why it failed; empty when completed
};

struct VXPHAsset {
    enum class AssetType { photo, video, livePhoto };
    enum class ImageExtType { png, jpg, gif, heic };
    enum class CloudDownloadState { ready, progress, complete, failed };

    CloudDownloadState state = CloudDownloadState::ready;
    platform::photos::AssetPtr phAsset;  // none only for the camera section's placeholder
    bool isSelectedFromCamera = false;
    int selectedOrder = 0;  // 1-based place in the selection; 0 when not selected

    VXPHAsset() = default;
    explicit VXPHAsset(platform::photos::AssetPtr asset) : phAsset(std::move(asset)) {}

    // livePhoto for live photos (checked first), else video for movies, else photo.
    AssetType assetType() const;
    // "png", "jpg", "gif", "heic": exact matches only.
    static std::optional<ImageExtType> imageExtType(const QString& raw);
    static QString rawValue(ImageExtType type);

    // Equal when both wrap the same library asset; placeholders equal nothing.
    friend bool operator==(const VXPHAsset& a, const VXPHAsset& b) {
        return a.phAsset && b.phAsset && a.phAsset->localIdentifier == b.phAsset->localIdentifier;
    }

    // The MIME type for a file name's extension; none without an extension or for an unknown one.
    static std::optional<QString> MIMEType(const std::optional<QString>& url);
    // The file's own name.
    std::optional<QString> firstResourceName() const;
    // The picture's kind by its file name's extension, else fallback.
    ImageExtType imageExtension(ImageExtType fallback = ImageExtType::jpg) const;
    // The file's size in bytes, at once; -1 for a movie or without an asset.
    void imageFileSize(const std::function<void(qint64)>& completion) const;
    // The movie file's size in bytes, at once; -1 for anything but a movie.
    void videoFileSize(const std::function<void(qint64)>& completion) const;
    // The asset whose identifier (canonical path) is given, from the library.
    static std::optional<VXPHAsset> fromLocalIdentifier(platform::photos::PhotoLibrary& library,
                                                        const QString& identifier);

    // Writes the movie as H.264 and AAC in outputFileType's container, fitted within 1920x1080,
    // upright, to outputURL (none: the temporary folder under the file's own name). The movie is
    // written under a temporary name and renamed when complete; an existing file at the URL is
    // never replaced (the export fails). completion is always called once, on the GUI thread,
    // after the call returns: with the URL when completed, with the reason and no file otherwise.
    // progress gets the fraction written so far, on the GUI thread, growing, before completion;
    // 1 only when the file is complete.
    void exportVideoFile(const std::optional<QString>& outputURL, const QString& outputFileType,
                         std::function<void(double)> progress,
                         std::function<void(const VideoExportResult&)> completion) const;

    // Copies the asset into the temporary folder under its file's own name (a copy left there
    // before is replaced): a photo as its bytes, a live photo's picture turned upright into
    // JPEG when convertLivePhotosToJPG (there is no paired movie otherwise: nothing is copied),
    // a movie exported by exportPreset as a QuickTime movie. The answer comes as exportVideoFile's
    // does, with the copy's MIME type; progress likewise. Returns the copy's request identifier,
    // none when nothing is copied (no asset, no known MIME type, a live photo kept live).
    std::optional<int> copyToTemporaryFile(
        const QString& exportPreset, bool convertLivePhotosToJPG,
        std::function<void(double)> progress,
        std::function<void(const VideoExportResult&)> completion) const;

  private:
    void exportMovie(const std::optional<QString>& outputURL, const QString& outputFileType,
                     const QString& preset, std::function<void(double)> progress,
                     std::function<void(const VideoExportResult&)> completion) const;
};

}  // namespace lumvik
