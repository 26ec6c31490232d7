// The camera cell's path of PickerController: access, the capture screen, saving what it took
// into the library and selecting it.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "lumvik/picker/PickerController.h"

namespace lumvik {

using namespace platform::photos;

// Access is settled before the capture screen is built: an undecided status asks and continues
// from the answer, a granted one goes straight to prepareCamera, and both refusals end in
// cameraAccessDenied.
void PickerController::openCameraIfAllowed() {
    // Without a camera source the machine has no camera: as restricted, nothing happens.
    if (!camera_) {
        emit cameraAccessDenied();
        return;
    }
    switch (camera_->authorizationStatus()) {
        case CameraAuthorization::notDetermined: {
            QPointer<PickerController> self(this);
            camera_->requestAccess([self](bool granted) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, granted] {
                        // Tested inside the queued call, on the GUI thread: the picker can also go
                        // away between the answer and its turn in the event queue.
                        if (!self) return;
                        if (granted)
                            self->prepareCamera();
                        else
                            emit self->cameraAccessDenied();
                    },
                    Qt::QueuedConnection);
            });
            break;
        }
        case CameraAuthorization::authorized:
            prepareCamera();
            break;
        case CameraAuthorization::restricted:
        case CameraAuthorization::denied:
            emit cameraAccessDenied();
            break;
    }
}

void PickerController::prepareCamera() {
    // With the selection full a new capture could not be added, so the screen is not opened.
    // selectCapturedAsset asks maxCheck again, as the selection can fill while the capture is
    // being made.
    if (!camera_ || selection_.maxCheck()) return;
    CaptureSettings settings;
    settings.photos = configure.allowedPhotograph;
    settings.movies = configure.allowedVideoRecording;
    if (settings.movies) {
        settings.videoQuality = configure.recordingVideoQuality;
        settings.maxVideoDuration = configure.maxVideoDuration;
    }
    if (!settings.photos && !settings.movies) return;
    settings.frontCamera = configure.defaultToFrontFacingCamera;
    QPointer<PickerController> self(this);
    camera_->present(settings, [self](const CaptureResult& result) {
        // The capture screen may answer from its own thread: the selection lives here.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result] {
                if (self) self->captureFinished(result);
            },
            Qt::QueuedConnection);
    });
}

// A cancelled capture ends silently. A photo or movie goes on to saveCapture, and one without
// usable data is answered with captureHandled(false).
void PickerController::captureFinished(const CaptureResult& result) {
    switch (result.kind) {
        case CaptureResult::Kind::cancelled:
            return;
        case CaptureResult::Kind::photo: {
            if (result.photo.isNull()) {
                emit captureHandled(false);
                return;
            }
            QTemporaryFile file(QDir::tempPath() + QStringLiteral("/capture-XXXXXX.jpg"));
            // The file must outlive this object, which is destroyed on return while the library
            // may still be reading; the callback in saveCapture deletes it.
            file.setAutoRemove(false);
            // 92 is on JPEG's quality scale of 0 to 100. When opening or writing fails the file is
            // removed here, because saveCapture is not reached.
            if (!file.open() || !result.photo.save(&file, "JPEG", 92)) {
                file.remove();
                emit captureHandled(false);
                return;
            }
            // Closing writes out buffered bytes before the library opens the file by name;
            // fileName() stays valid afterwards.
            file.close();
            saveCapture({AssetCreationRequest{MediaType::image, file.fileName()}}, file.fileName());
            return;
        }
        case CaptureResult::Kind::movie:
            // A movie without a file to read cannot be saved: it is skipped.
            if (!result.movieURL || result.movieURL->isEmpty()) {
                emit captureHandled(false);
                return;
            }
            // The recording is the capture screen's temporary file: the library keeps a copy.
            saveCapture({AssetCreationRequest{MediaType::video, *result.movieURL}},
                        *result.movieURL);
            return;
    }
}

void PickerController::saveCapture(std::vector<AssetCreationRequest> requests, QString temporary) {
    QPointer<PickerController> self(this);
    library_->performChanges(std::move(requests),
                             [self, temporary](bool ok, const QString&, const QStringList& ids) {
                                 // Removal comes before the test of self, so the temporary file
                                 // goes even when the save failed or the picker is gone.
                                 if (!temporary.isEmpty()) QFile::remove(temporary);
                                 if (self)
                                     self->selectCapturedAsset(ok && !ids.isEmpty(), ids.value(0));
                             });
}

void PickerController::selectCapturedAsset(bool success, const QString& identifier) {
    if (selection_.maxCheck() || !success) {
        emit captureHandled(false);
        return;
    }
    // The library hands back just an identifier, so the asset is looked up; one that is no longer
    // found gives the same false answer as a failed save.
    const auto asset = VXPHAsset::fromLocalIdentifier(*library_, identifier);
    if (!asset || !asset->phAsset) {
        emit captureHandled(false);
        return;
    }
    // The selection's own function decides when set; the delegate is asked in its absence, and
    // with neither the asset is allowed.
    const bool allowed =
        selection_.canSelectAsset
            ? selection_.canSelectAsset(asset->phAsset)
            : (selection_.delegate ? selection_.delegate->canSelectAsset(asset->phAsset) : true);
    if (!allowed) {
        emit captureHandled(false);
        return;
    }
    VXPHAsset entry = *asset;
    entry.state = VXPHAsset::CloudDownloadState::ready;
    selection_.appendFromCamera(entry);
    if (log.assetSelected) log.assetSelected(1);
    emit captureHandled(true);
}

}  // namespace lumvik
