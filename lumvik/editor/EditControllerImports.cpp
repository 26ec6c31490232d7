// Imports into the editor: music files and the sound of movies, fonts, photos and videos from
// the embedded picker (a new layer, a background or the selected layer's content), and the trim
// screen's range. Every path that shows the HUD dismisses it, and a layer only ever names a file
// that was written.

#include <QDebug>
#include <QFileInfo>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/imports/FontImport.h"
#include "lumvik/editor/imports/ImportPorts.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/imports/ImportedPhoto.h"
#include "lumvik/editor/imports/LibraryMediaSource.h"
#include "lumvik/editor/imports/SoundExtractor.h"
#include "lumvik/editor/imports/WorkerCall.h"
#include "lumvik/editor/tools/ToolTable.h"
#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// The alerts' title, looked up where shown.
const char* const failedTitleKey = QT_TRANSLATE_NOOP("lumvik::EditController", "Failed");

}  // namespace

// The imports' services, and the editor as the picker's delegate.
class ImportState : public VXPhotosPickerViewDelegate {
  public:
    // The editor makes this object with itself as the argument and holds it in imports_, so the
    // plain pointer needs no guard as long as nothing else keeps the state.
    explicit ImportState(EditController* controller) : controller_(controller) {}

    void didSelectAsset(const VXPHAsset& asset) override { controller_->importPickedAsset(asset); }
    void didDismiss() override { controller_->showPickerPanel(false); }

    ImportServices services;

  private:
    EditController* controller_;
};

// The state is made at the first call, so other methods can use the reference without a null
// check. Only the media source is filled in here; dialogs, picker, trim and fonts stay unset until
// setImportServices supplies them, which is why their users test them first.
ImportState& EditController::importState() {
    if (!imports_) {
        imports_ = std::make_shared<ImportState>(this);
        imports_->services.media = std::make_shared<LibraryMediaSource>();
    }
    return *imports_;
}

void EditController::setImportServices(const ImportServices& services) {
    ImportState& state = importState();
    state.services = services;
    // The media source is used without a null check by the video and photo imports, so a set of
    // services that lacks one gets the library's.
    if (!state.services.media) state.services.media = std::make_shared<LibraryMediaSource>();
}

// The returned delegate is the state object itself. setImportServices replaces only its services
// member, so a reference handed out earlier stays valid after the services change.
VXPhotosPickerViewDelegate& EditController::pickerDelegate() {
    return importState();
}

// With no dialogs set the message is dropped and the caller goes on as usual. The title may be
// empty, as it is for the selection limit.
void EditController::importFailed(const QString& title, const QString& message) {
    if (const auto& dialogs = importState().services.dialogs) dialogs->showAlert(title, message);
}

// --- music, sound and fonts ---

void EditController::importMusic() {
    pauseVideo();
    // Music and font picks both answer through documentsPicked, which reads this value to tell
    // them apart, so it is set before the dialog opens.
    importType_ = ImportType::music;
    QPointer<EditController> self(this);
    if (const auto& dialogs = importState().services.dialogs)
        dialogs->pickDocument(musicDocumentTypes(), [self](const QStringList& paths) {
            // The dialog can outlast the editor; the QPointer is null by then and the answer is
            // ignored.
            if (self) self->documentsPicked(paths);
        });
}

void EditController::importFont() {
    importType_ = ImportType::font;
    QPointer<EditController> self(this);
    if (const auto& dialogs = importState().services.dialogs)
        dialogs->pickDocument(fontDocumentTypes(), [self](const QStringList& paths) {
            if (self) self->documentsPicked(paths);
        });
}

// Only the first path is used. An empty list, or an answer that comes once leaving has begun,
// changes nothing.
void EditController::documentsPicked(const QStringList& paths) {
    if (paths.isEmpty() || leaving_ != Leaving::editing) return;
    const QString path = paths.first();
    if (importType_ == ImportType::music) {
        switch (musicRoute(path)) {
            case MusicRoute::copy:
                copyMusic(path);
                return;
            case MusicRoute::extractSound: {
                // The name is fixed before the work starts and captured by the callback, so the
                // file that is written and the file the music layer names are the same.
                const QString name = Global::timestamp() + QStringLiteral(".m4a");
                showProgressHud(tr("Extracting sound from video"));
                QPointer<EditController> self(this);
                SoundExtractor::extract(this, path, Global::documentsPath(name),
                                        [self, name](bool ok, const QString& error) {
                                            if (!ok) qInfo().noquote() << error;
                                            if (self) self->soundExtractionFinished(ok, name);
                                        });
                return;
            }
            // A file with no route ends here with no HUD shown, so there is none to dismiss.
            case MusicRoute::none:
                return;
        }
    }
    if (importType_ == ImportType::font) {
        // An empty fileName is the sign of failure. It is tested before the font is registered or
        // listed, so the favourites never gain an empty name from here.
        const FontImportResult font = copyFontToDocuments(path);
        if (font.fileName.isEmpty()) {
            importFailed(tr(failedTitleKey), tr("This file is not a font that can be used."));
            return;
        }
        // Registration comes before the font lists are reloaded and before the selected text is
        // given the font, as both rely on the font being known.
        Global::registerFont(font.fileName);
        FontManager& fonts = importState().services.fonts ? *importState().services.fonts
                                                          : SharedManager::shared().font;
        fonts.favorCategory->fontArray.append(font.fileName);
        fonts.saveFavorites();
        parts().reloadFonts();
        setTextFont(font.fileName);  // does nothing unless a text is selected
        commitHistory();
    }
}

// The worker reports one of three outcomes and the callback acts on it. The copy's name ends in
// .mp3 whatever the picked file's own ending is.
void EditController::copyMusic(const QString& path) {
    enum class Copy { copied, notCopied, notSound };
    const QString name = Global::timestamp() + QStringLiteral(".mp3");
    showProgressHud(QString());
    QPointer<EditController> self(this);
    // On a worker: a large file's copy and its reading never hold up the screen.
    runOnWorker<Copy>(
        this,
        [path, target = Global::documentsPath(name)] {
            if (!Global::copyFile(path, target)) return Copy::notCopied;
            // The sound check reads the copy, not the picked file, so a copy without sound has to
            // be removed again before the outcome is returned.
            if (SoundExtractor::hasSound(target)) return Copy::copied;
            Global::removeFile(target);
            return Copy::notSound;
        },
        [self, name](const Copy& copy) {
            if (!self) return;
            // Dismissing ahead of the branches covers each outcome, and an alert does not appear
            // under the HUD.
            self->services_.hud->dismiss();
            // Leaving may have begun while the worker ran, so the state is tested again here: a
            // good copy becomes a layer only while editing, and is deleted otherwise.
            if (copy == Copy::copied && self->leaving_ == Leaving::editing)
                self->addMusic(name);
            else if (copy == Copy::copied)
                Global::removeFile(Global::documentsPath(name));  // nothing will name it
            else if (copy == Copy::notCopied)
                self->importFailed(tr(failedTitleKey), tr("The music file could not be copied."));
            else if (copy == Copy::notSound)
                self->importFailed(tr(failedTitleKey), tr("No audio channel"));
        });
}

// Both extractions, from a picked document and from a media item, end here. The user gets the same
// message for any failure; the detailed error goes only to the log, written by the callers.
void EditController::soundExtractionFinished(bool success, const QString& fileName) {
    services_.hud->dismiss();
    if (!success) {
        importFailed(tr(failedTitleKey), tr("No audio channel"));
        return;
    }
    addMusic(fileName);
}

void EditController::addMusic(const QString& fileName) {
    // An edit still waiting to be a step is recorded before the project changes, so that undoing
    // the music does not undo that edit as well.
    recordPendingStep();
    MusicInfoPtr music;
    {
        std::lock_guard lock(project_->mutex());
        music = project_->addMusic(fileName);
        // The start and length come from the backgrounds' total length, the playhead and the usual
        // length of an added layer, by the same rule that stickers and media layers follow.
        const ImportSpan span =
            importSpan(backgroundsLength(*project_), seekTime_, kAddedLayerLength);
        music->atTime = span.atTime;
        music->duration = span.duration;
    }
    // The timeline is reloaded before the selection is set, so that it holds the new layer when
    // asked to select it.
    parts().reloadTimeline();
    timelineLayer_ = music;
    timelineContent_.reset();
    parts().timelineSelect(music, nullptr);
    rebuildPlayer();
    commitHistory();
}

void EditController::mediaItemsPicked(const QStringList& assetPaths) {
    // An item can come without a usable path, so an empty first entry is treated like an empty
    // list.
    if (assetPaths.isEmpty() || assetPaths.first().isEmpty()) {
        importFailed(QString(), tr("Can't take music."));
        return;
    }
    extractItemAudio(assetPaths.first());
}

void EditController::extractItemAudio(const QString& assetPath) {
    const QString name = Global::timestamp() + QStringLiteral(".m4a");
    showProgressHud(QString());
    QPointer<EditController> self(this);
    // Only a written file becomes a layer: a failed export ends like a movie without sound.
    SoundExtractor::extract(this, assetPath, Global::documentsPath(name),
                            [self, name](bool ok, const QString& error) {
                                if (!ok) qInfo().noquote() << error;
                                if (self) self->soundExtractionFinished(ok, name);
                            });
}

// --- the photo picker ---

void EditController::openPhotoPicker(ToolType pickType) {
    // Stored before the early return: if the picker is already open, its next pick still goes to
    // the newly asked use. usePickedFile reads the value only once the file is ready.
    pickType_ = pickType;
    const auto& picker = importState().services.picker;
    if (!picker || picker->isShown()) return;
    QPointer<EditController> self(this);
    // The state is passed as the delegate, so a pick comes back through didSelectAsset to
    // importPickedAsset, and a dismissal through didDismiss to showPickerPanel.
    picker->open(pickerConfigure(), &importState(), [self] {
        if (self) self->showSelectionLimitAlert();
    });
    parts().showTool(ToolType::picker);
}

bool EditController::photoPickerShown() {
    const auto& picker = importState().services.picker;
    return picker && picker->isShown();
}

void EditController::showPickerPanel(bool show) {
    parts().showTool(show ? ToolType::picker : ToolType::none);
}

void EditController::showSelectionLimitAlert() {
    importFailed(QString(), tr("لا يمكن اختيار المزيد"));
}

void EditController::importPickedAsset(const VXPHAsset& asset) {
    if (leaving_ != Leaving::editing) return;
    switch (asset.assetType()) {
        case VXPHAsset::AssetType::video:
            importPickedVideo(asset);
            break;
        // A live photo is passed over before any HUD is shown or file is named.
        case VXPHAsset::AssetType::livePhoto:
            break;
        case VXPHAsset::AssetType::photo:
            importPickedPhoto(asset);
            break;
    }
}

void EditController::importPickedVideo(const VXPHAsset& asset) {
    showProgressHud(QString());
    const QString name = Global::timestamp() + QStringLiteral(".mov");
    const QString path = Global::documentsPath(name);
    QPointer<EditController> self(this);
    importState().services.media->exportVideo(
        asset, path, [self, path, name](bool ok, const QString& error) {
            // With the editor gone no layer can name the exported movie, so it is deleted here.
            if (!self) return Global::removeFile(path);
            // Success passes an empty error. If the export reports success and yet no file exists,
            // pickedVideoExported therefore ends its message with "no file was written".
            self->pickedVideoExported(path, name, ok ? QString() : error);
        });
}

void EditController::pickedVideoExported(const QString& path, const QString& name,
                                         const QString& error) {
    if (Global::isFile(path)) {
        if (usePickedFile(ContentType::video, name)) rebuildPlayer();
    } else {
        importFailed(tr(failedTitleKey),
                     tr("The video could not be imported: %1")
                         .arg(error.isEmpty() ? tr("no file was written") : isolated(error)));
    }
    // Reached from both branches, so the HUD also covers the player's rebuild.
    services_.hud->dismiss();
}

void EditController::importPickedPhoto(const VXPHAsset& asset) {
    showProgressHud(QString());
    QPointer<EditController> self(this);
    // A moment for the HUD to show before the picture is read.
    services_.scheduler->postAfter(0.2, [self, asset] {
        if (self) self->fetchPickedPhoto(asset);
    });
}

void EditController::fetchPickedPhoto(const VXPHAsset& asset) {
    // Without a library asset there is nothing to read; the HUD raised by importPickedPhoto still
    // has to go.
    if (!asset.phAsset) {
        services_.hud->dismiss();
        return;
    }
    QPointer<EditController> self(this);
    importState().services.media->fullResolutionImage(asset, [self, asset](const QImage& image) {
        if (!self) return;
        // A null image means only that the local read gave nothing, so the HUD stays up while the
        // download is tried. Only a null image from that second attempt raises the alert, in
        // cloudPhotoArrived.
        if (!image.isNull()) return self->applyImportedImage(image);
        qInfo().noquote() << "Can't get image at local storage, try download image";
        self->importState().services.media->downloadCloudImage(asset, [self](const QImage& image) {
            if (self) self->cloudPhotoArrived(image);
        });
    });
}

void EditController::cloudPhotoArrived(const QImage& image) {
    if (image.isNull()) {
        services_.hud->dismiss();
        importFailed(tr(failedTitleKey), tr("The photo could not be read."));
        return;
    }
    applyImportedImage(image);
}

// The picture is written on a worker, which holds its own QImage; QImage shares its pixels, so
// capturing it by value does not copy them.
void EditController::applyImportedImage(const QImage& image) {
    const QString name = Global::timestamp() + QStringLiteral(".png");
    const QString path = Global::documentsPath(name);
    QPointer<EditController> self(this);
    runOnWorker<PhotoWriteResult>(
        this, [image, path] { return writeImportedPhoto(image, path); },
        [self, name](const PhotoWriteResult& written) {
            if (!written.ok) {
                qInfo().noquote() << "Can't save a texture for text";
                self->services_.hud->dismiss();
                self->importFailed(
                    tr(failedTitleKey),
                    tr("The photo could not be saved: %1").arg(isolated(written.error)));
                return;
            }
            if (self->usePickedFile(ContentType::photo, name)) self->rebuildPlayer();
            self->services_.hud->dismiss();
        });
}

// Decides who owns a freshly written file: a layer takes it and the result is true, or it is
// deleted and the result is false. For example, a pick for mask_photo with no selected content
// leaves used false, so the file goes and the caller skips the rebuild.
bool EditController::usePickedFile(ContentType kind, const QString& name) {
    bool used = false;
    if (leaving_ == Leaving::editing) {
        recordPendingStep();
        switch (pickType_) {
            case ToolType::bg:
                useAsBackground(kind, name);
                used = true;
                break;
            case ToolType::sticker:
                addMediaLayer(name, kind);
                used = true;
                break;
            case ToolType::mask_photo:
                // Unlike the other two cases, this one does not rebuild the player itself; it
                // relies on the caller doing so when the result is true.
                if (selectedLayer_ && selectedLayer_->selContentInfo) {
                    {
                        std::lock_guard lock(project_->mutex());
                        // The old file stays until the history clean-up: undo may want it back.
                        selectedLayer_->selContentInfo->replaceFile(kind, name);
                    }
                    parts().timelineSelect(selectedLayer_, selectedLayer_->selContentInfo);
                    // A photo may have become a movie, or the other way round.
                    refreshMediaTools();
                    commitHistory();
                    used = true;
                }
                break;
            default:
                break;
        }
    }
    // A file nothing names would stay in the documents folder for good.
    if (!used) Global::removeFile(Global::documentsPath(name));
    return used;
}

void EditController::useAsBackground(ContentType kind, const QString& name) {
    // Copied first, so that closing the picker follows the flag as it was at the pick, whatever
    // the panel change in backgroundChosen does to it. A replaced background leaves the picker
    // open.
    const bool isAdd = isAddPicker_;
    backgroundChosen(kind, name, isAdd);
    if (const auto& picker = importState().services.picker; isAdd && picker) picker->close();
}

void EditController::addMediaLayer(const QString& fileName, ContentType kind) {
    MediaInfoPtr layer;
    {
        std::lock_guard lock(project_->mutex());
        layer = makeMediaLayer(
            fileName, kind, importSpan(backgroundsLength(*project_), seekTime_, kAddedLayerLength));
        // The layer list is rebuilt under the same lock as the append, so code that takes the lock
        // never finds the two disagreeing.
        project_->overlayArray.append(layer);
        project_->rebuildLayerList();
    }
    rebuildPlayer();
    parts().reloadTimeline();
    timelineLayer_ = layer;
    timelineContent_.reset();
    parts().timelineSelect(layer, nullptr);
    // Writing the list at once also sets listWritten_, so backAction will save again on leaving
    // even if this layer is undone.
    saveProjectList();
    commitHistory();
}

// --- trim ---

void EditController::openTrim() {
    const ContentInfoPtr content = selectedLayer_ ? actedContent(*selectedLayer_) : nullptr;
    const auto& trim = importState().services.trim;
    if (!content || !trim) return;
    QPointer<EditController> self(this);
    trim->presentTrim(content->asset(), content->assetStart, content->assetDuration,
                      [self](double start, double duration) {
                          if (self) self->trimChosen(start, duration);
                      });
}

void EditController::trimChosen(double start, double duration) {
    // Looked up again, as the selection may have gone while the trim screen was open; with no
    // content the answer is dropped.
    const ContentInfoPtr content = selectedLayer_ ? actedContent(*selectedLayer_) : nullptr;
    if (!content) return;
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        // Both values change under one lock. Going from start 0, length 10 to start 4, length 3, a
        // reader that takes the lock never sees 4 with 10.
        content->assetStart = start;
        content->assetDuration = duration;
    }
    rebuildPlayer();
    commitHistory();
}

}  // namespace lumvik
