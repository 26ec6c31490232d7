#pragma once
// What the picker's logic (PickerController) reaches outside itself, as small interfaces: the
// screen that shows it, the photo-library access question and the camera. The widgets implement
// the screen; tests use fakes. All are called on the GUI thread unless said otherwise.

#include <QImage>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "lumvik/picker/VXAssetsCollection.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"
#include "platform/media/Asset.h"
#include "platform/photos/PhotoLibrary.h"

namespace lumvik {

// The picker's screen: title area, grid, album popup, indicator and empty states.
class PickerScreen {
  public:
    virtual ~PickerScreen() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual void setHint(const QString& hint, bool visible) = 0;
    virtual void setIndicatorSpinning(bool spinning) = 0;
    // The empty album list: shown with its image and message, or hidden.
    virtual void setEmptyState(bool visible, const QImage& image, const QString& message) = 0;
    // No access to the library: the grid stays empty and this text says why (empty hides it).
    virtual void setAccessMessage(const QString& message) = 0;
    // A line under the grid about files of the library that it cannot show (empty hides it).
    virtual void setNotice(const QString&) {}

    // The grid: whole reload, animated batch (positions before and after the change), and the
    // items whose content changed.
    virtual void reloadGrid() = 0;
    virtual void batchUpdate(const std::vector<IndexPath>& deleted,
                             const std::vector<IndexPath>& inserted,
                             const std::vector<IndexPath>& reloadedAfter) = 0;
    virtual void reloadItems(const std::vector<IndexPath>& items) = 0;
    virtual QPointF contentOffset() const = 0;
    virtual void setContentOffset(QPointF offset) = 0;
    virtual std::vector<IndexPath> visibleItems() const = 0;
    // The short pop of a tapped cell.
    virtual void popItem(IndexPath item) = 0;

    // The album popup: its height, its rows (all, or some), a row's cover, show or hide.
    virtual void fitAlbumPopup(double height) = 0;
    virtual void reloadAlbumRows(const std::vector<int>& rows) = 0;  // empty: every row
    virtual void setAlbumCover(int row, const QImage& cover) = 0;
    virtual bool isAlbumPopupShown() const = 0;
    virtual void animateAlbumPopup(bool show, double seconds) = 0;

    // The one muted, looping preview of the grid: the movie plays over the item, or stops.
    virtual void playPreview(IndexPath item, platform::media::AssetPtr movie, bool muted) = 0;
    virtual void stopPreview(IndexPath item) = 0;
    // A tap on a custom camera cell (a configured camera-cell description) goes to the cell.
    virtual void cameraCellSelected() {}
};

// Whether the picker may read the library, and asking for it.
class PhotoAccess {
  public:
    virtual ~PhotoAccess() = default;
    virtual platform::photos::AuthorizationStatus status() = 0;
    // The answer may come on any thread.
    virtual void request(std::function<void(platform::photos::AuthorizationStatus)> answer) = 0;
};

// The access of the library itself: granted when one of its folders can be read.
class LibraryPhotoAccess : public PhotoAccess {
  public:
    explicit LibraryPhotoAccess(platform::photos::PhotoLibrary& library) : library_(library) {}
    platform::photos::AuthorizationStatus status() override {
        return library_.authorizationStatus(platform::photos::AccessLevel::readWrite);
    }
    void request(std::function<void(platform::photos::AuthorizationStatus)> answer) override {
        library_.requestAuthorization(platform::photos::AccessLevel::readWrite, std::move(answer));
    }

  private:
    platform::photos::PhotoLibrary& library_;
};

enum class CameraAuthorization { notDetermined, restricted, denied, authorized };

// What the capture screen is asked to take.
struct CaptureSettings {
    bool photos = false;
    bool movies = false;
    CameraVideoQuality videoQuality = CameraVideoQuality::medium;
    std::optional<double> maxVideoDuration;
    bool frontCamera = false;
};

// What the capture screen gave back.
struct CaptureResult {
    enum class Kind { cancelled, photo, movie };
    Kind kind = Kind::cancelled;
    QImage photo;
    // The recording: a temporary local file, removed once the library has its copy.
    std::optional<QString> movieURL;
};

// A camera and its capture screen.
class CameraSource {
  public:
    virtual ~CameraSource() = default;
    virtual CameraAuthorization authorizationStatus() = 0;
    // The answer may come on any thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // Shows the capture screen; finished is called once, on any thread.
    virtual void present(const CaptureSettings& settings,
                         std::function<void(const CaptureResult&)> finished) = 0;
};

}  // namespace lumvik
