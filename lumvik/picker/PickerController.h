#pragma once
// The picker's logic, shared by the embedded picker view and the picker dialog: access to the
// library, the album list and switching, the grid's positions and thumbnails, the selection and
// its hand-off, library changes, the one grid preview, the context menu and the camera path. It
// drives its screen through PickerScreen and needs no display (QtGui only for pictures).
//
// Threads: the GUI thread. Library, image-manager and camera answers are brought here first; a
// late answer is used only while its request is still the one its grid position waits for.

#include <QCache>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "lumvik/picker/PickerAlbums.h"
#include "lumvik/picker/PickerGrid.h"
#include "lumvik/picker/PickerPorts.h"
#include "lumvik/picker/PickerSelection.h"
#include "lumvik/picker/VXPhotoLibrary.h"

namespace lumvik {

struct PlayRequest {
    IndexPath indexPath;
    platform::photos::ImageRequestID requestID = 0;
};

class PickerController : public QObject,
                         public VXPhotoLibraryDelegate,
                         public platform::photos::PhotoLibraryChangeObserver {
    Q_OBJECT
  public:
    // What a grid cell shows.
    struct Cell {
        bool isCamera = false;
        platform::photos::AssetPtr asset;
        QImage image;  // the thumbnail; null while it has not arrived (draw the placeholder)
        bool selected = false;
        int order = 0;
        bool showsDuration = false;  // a video, when videos are allowed
        QString durationText;
    };
    struct ContextMenu {
        QString title;  // the select or deselect message
        bool selected = false;
        platform::photos::AssetPtr asset;
    };

    // What the user does, for the picker dialog's log: a selection or deselection is told before
    // it is tried (with the tapped item), an album row before the switch, the camera cell after
    // its tap was handled, and a captured asset once selected (item 1).
    struct Log {
        std::function<void()> cameraCellTapped;
        std::function<void(int item)> assetSelected;
        std::function<void(int item)> assetDeselected;
        std::function<void(const QString& title, int row)> albumSelected;
    };

    // library: null for the shared one. access: null for the library's own folders check.
    explicit PickerController(platform::photos::PhotoLibrary* library = nullptr,
                              PhotoAccess* access = nullptr, QObject* parent = nullptr);
    ~PickerController() override;

    VXPhotosPickerConfigure configure;  // written by the owner before startLoading
    Log log;
    void setScreen(PickerScreen* screen) { screen_ = screen; }
    void setCamera(CameraSource* camera) { camera_ = camera; }
    // The selection with the delegate, the veto and the completions.
    PickerSelection& selection() { return selection_; }
    const PickerAlbums& albums() const { return albums_; }
    VXPhotoLibrary& photoLibrary() { return *photoLibrary_; }
    const ThumbnailRequests& requestIDs() const { return requestIDs_; }
    const std::optional<PlayRequest>& playRequestID() const { return playRequest_; }

    // Sets the screen up and starts access and the album fetch; once per picker.
    void startLoading();
    void processAuthorization(platform::photos::AuthorizationStatus status);

    // Grid geometry: the item edge follows the grid's width at each layout; true once it is
    // known. Thumbnails much smaller than a widened cell are asked for again. A grid lower than
    // its items would be (the editor's short, wide panel) takes more columns than configured,
    // so that a whole row is in view.
    bool sizeGridItems(double viewWidth, double viewHeight = 0);
    QSizeF thumbnailSize() const { return thumbnailSize_; }
    int gridColumns() const {
        return columns_ > 0 ? columns_ : std::max(1, configure.numberOfColumn);
    }
    const QImage& placeholderThumbnail() const { return placeholder_; }
    const QImage& cameraImage() const { return cameraImage_; }

    // Grid content. The grid is one list: rows count through the sections in order.
    int itemCount() const;
    IndexPath pathForRow(int row) const;
    int rowForPath(IndexPath path) const;  // -1 when outside
    Cell cell(IndexPath path) const;
    // The visible-range tracker: a position came on screen or left it.
    void willDisplay(IndexPath path);
    void endDisplaying(IndexPath path);
    void selectItem(IndexPath path);
    // Scrolling came to rest: a visible video may start its preview.
    void autoplayVisibleVideo();
    void stopPreviewPlayback();
    std::optional<ContextMenu> contextMenu(IndexPath path) const;
    void contextMenuAction(IndexPath path) { toggleSelection(path); }

    // Albums and the popup.
    QString title() const { return albums_.titleText(configure); }
    void titleTap();
    int albumCount() const { return int(albums_.collections().size()); }
    PickerAlbums::PopupRow albumRow(int row);  // asks for the row's cover
    void selectAlbum(int row);

    void doneButtonTap();
    void donePicking() { doneButtonTap(); }
    void cancelButtonTap();

    // The library's answers and changes (VXPhotoLibraryDelegate, PhotoLibraryChangeObserver).
    void cameraRollLoaded(const VXAssetsCollection& album) override;
    void allCollectionsLoaded(const std::vector<VXAssetsCollection>& albums) override;
    void photoLibraryDidChange(const platform::photos::PhotoLibraryChange& change) override;

    // The camera cell's path and the capture screen's answer (any thread).
    void openCameraIfAllowed();
    void captureFinished(const CaptureResult& result);

    // The sentence shown instead of the grid when the library's folders cannot be read.
    QString accessDeniedMessage() const;
    // The folders the library reads, pictures first.
    QStringList libraryFolders() const;
    // Which kinds of the library's files cannot be shown; empty when every file can.
    QString unsupportedFilesNotice() const;
    // Which files are left out because they are cut short; empty when none is.
    QString cutShortFilesNotice() const;
    // Which whole files are left out because no reader here reads them; empty when none is.
    QString unreadableFilesNotice() const;

  private:
    void showNotice();
    // The first few files' names, each in its own direction, and how many more there are.
    QString namedFiles(const QStringList& paths) const;

  signals:
    // A captured asset was saved and selected (or refused); tests and the dialog wait on it.
    void captureHandled(bool selected);
    // The library's folders cannot be read; the camera is missing or refused. The embedded
    // picker shows the first and ignores the second; the picker dialog reports both.
    void albumAccessDenied();
    void cameraAccessDenied();

  private:
    // The album just focused by default: its title and its grid.
    void showFocusedAlbum();
    void reloadGrid();
    void refetchAlbums();
    // After a refetch: the focused album keeps its own, newer assets; when it is gone, the
    // first album takes its place.
    void followRefetchedList();
    void cancelThumbnailRequests();
    // Visible cells without a current thumbnail ask for one; changed positions ask anew.
    void refreshThumbnails(const std::vector<IndexPath>& changed);
    void toggleSelection(IndexPath path);
    void reloadAssetCell(const platform::photos::AssetPtr& asset);
    void showThumbnail(IndexPath path, platform::photos::ImageRequestID id, const QString& key,
                       const QImage& image, bool complete);
    void startPreview(IndexPath path, const VXPHAsset& asset);
    void prepareCamera();
    void saveCapture(std::vector<platform::photos::AssetCreationRequest> requests,
                     QString temporary);
    void selectCapturedAsset(bool success, const QString& identifier);
    PickerScreen& screen() { return screen_ ? *screen_ : nullScreen(); }
    static PickerScreen& nullScreen();

    platform::photos::PhotoLibrary* library_;
    std::unique_ptr<LibraryPhotoAccess> ownAccess_;
    PhotoAccess* access_;
    std::unique_ptr<VXPhotoLibrary> photoLibrary_;
    PickerScreen* screen_ = nullptr;
    CameraSource* camera_ = nullptr;
    PickerAlbums albums_;
    PickerSelection selection_;
    ThumbnailRequests requestIDs_;
    std::optional<PlayRequest> playRequest_;
    QSizeF thumbnailSize_;
    int columns_ = 0;  // as laid out; 0 before the first layout
    QImage placeholder_;
    QImage cameraImage_;
    // Delivered thumbnails by asset version (a file rewritten in place is a new picture), cost
    // in kilobytes; imagesEdge_ is the cell edge they were asked for.
    QCache<QString, QImage> images_;
    double imagesEdge_ = 0;
    bool fetchStarted_ = false;
    bool refetching_ = false;
    bool observing_ = false;
    // The files left out are told once the albums are loaded, and again when they change.
    bool noticeGiven_ = false;
    QString notice_;
    bool started_ = false;
};

}  // namespace lumvik
