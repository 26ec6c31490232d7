#pragma once
// What the editor's imports reach outside their logic, as small interfaces with real ones beside
// the widgets and fakes in the tests: the document picker and titled alerts, the photo picker in
// the panel area, the picked assets' files (a movie exported, a photo read) and the trim screen.
// Every call is made on the GUI thread and every callback comes back on it.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "lumvik/picker/VXPHAsset.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"
#include "lumvik/picker/VXPhotosPickerViewDelegate.h"
#include "platform/media/Asset.h"

namespace lumvik {

class FontManager;

// The system's document picker and alerts.
class ImportDialogs {
  public:
    virtual ~ImportDialogs() = default;
    // Lets the user pick one file of the given document types ("public.mp3", ...); picked gets
    // the chosen paths (none when the user cancelled, and then it may not be called at all).
    virtual void pickDocument(const QStringList& documentTypes,
                              std::function<void(const QStringList& paths)> picked) = 0;
    virtual void showAlert(const QString& title, const QString& message) = 0;
};

// The embedded photo picker in the editor's panel area.
class PhotoPickerPanel {
  public:
    virtual ~PhotoPickerPanel() = default;
    // True while a picker is made and in the panel area.
    virtual bool isShown() const = 0;
    // Makes a picker with this configuration and delegate (not owned; it outlives the picker),
    // starts its loading and puts it into the panel area, 450 high. selectionLimit is the
    // picker's callback for a selection past its limit.
    virtual void open(const VXPhotosPickerConfigure& configure,
                      VXPhotosPickerViewDelegate* delegate,
                      std::function<void()> selectionLimit) = 0;
    // Takes the picker out of the panel area and lets it go.
    virtual void close() = 0;
};

// The files behind a picked asset.
class PickedMediaSource {
  public:
    virtual ~PickedMediaSource() = default;
    // Exports the asset's movie as a QuickTime movie fitted within 1920x1080 to path; done gets
    // whether the file was written, and why not.
    virtual void exportVideo(const VXPHAsset& asset, const QString& path,
                             std::function<void(bool ok, const QString& error)> done) = 0;
    // The asset's picture, upright, no larger than the imported file needs, or a null image.
    virtual void fullResolutionImage(const VXPHAsset& asset,
                                     std::function<void(const QImage&)> done) = 0;
    // The picture fetched again from where it is kept (there is no cloud here: the same read).
    virtual void downloadCloudImage(const VXPHAsset& asset,
                                    std::function<void(const QImage&)> done) = 0;
};

// The trim screen over a movie and its current range; chosen gets the range the user confirmed
// (never called when the user went back).
class TrimPresenter {
  public:
    virtual ~TrimPresenter() = default;
    virtual void presentTrim(platform::media::AssetPtr asset, double startTime, double duration,
                             std::function<void(double start, double duration)> chosen) = 0;
};

struct ImportServices {
    std::shared_ptr<ImportDialogs> dialogs;
    std::shared_ptr<PhotoPickerPanel> picker;
    std::shared_ptr<PickedMediaSource> media;  // empty: the photo library's own
    std::shared_ptr<TrimPresenter> trim;
    FontManager* fonts = nullptr;  // empty: the shared catalogue's
};

}  // namespace lumvik
