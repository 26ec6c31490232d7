/*
 * Offers the machine's camera through Qt Multimedia and turns one capture window into exactly one
 * answer. The camera list alone decides authorization, and present checks it before building
 * anything. The window owns the capture session and every object connected to it, so closing it
 * frees them all. Whichever comes first, a photo, a stopped recording or a dismissal, goes through
 * one shared closure that calls back once and closes the window.
 */
#include "lumvik/picker/widgets/QtCameraSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <memory>

namespace lumvik {

namespace {

// Takes the first device that reports the side asked for. Cameras that report no position, as many
// desktop webcams do, match neither side, so the default input stands in for them.
QCameraDevice chosenDevice(bool front) {
    const auto devices = QMediaDevices::videoInputs();
    for (const QCameraDevice& device : devices)
        if (device.position() == (front ? QCameraDevice::FrontFace : QCameraDevice::BackFace))
            return device;
    return QMediaDevices::defaultVideoInput();
}

// Qt's recorder takes a quality level here, not a frame size, so the 640x480 setting shares the
// low level, and settings without a case of their own get the normal one.
QMediaRecorder::Quality qualityOf(CameraVideoQuality quality) {
    switch (quality) {
        case CameraVideoQuality::high:
            return QMediaRecorder::HighQuality;
        case CameraVideoQuality::low:
            return QMediaRecorder::LowQuality;
        case CameraVideoQuality::vga640x480:
            return QMediaRecorder::LowQuality;
        default:
            return QMediaRecorder::NormalQuality;
    }
}

}  // namespace

CameraAuthorization QtCameraSource::authorizationStatus() {
    return QMediaDevices::videoInputs().isEmpty() ? CameraAuthorization::restricted
                                                  : CameraAuthorization::authorized;
}

// Answers before returning, so the caller must be ready for its callback to run inside this call.
void QtCameraSource::requestAccess(std::function<void(bool)> answer) {
    if (answer) answer(authorizationStatus() == CameraAuthorization::authorized);
}

void QtCameraSource::present(const CaptureSettings& settings,
                             std::function<void(const CaptureResult&)> finished) {
    if (authorizationStatus() != CameraAuthorization::authorized) {
        // The empty result is the same one that cancelling gives.
        if (finished) finished({});
        return;
    }
    auto* dialog = new QDialog;
    // Nothing else holds the dialog: closing it is what deletes it, along with the session,
    // camera, viewfinder and buttons parented to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QObject::tr("Camera"));
    auto* session = new QMediaCaptureSession(dialog);
    auto* camera = new QCamera(chosenDevice(settings.frontCamera), dialog);
    session->setCamera(camera);
    auto* viewfinder = new QVideoWidget(dialog);
    viewfinder->setMinimumSize(480, 360);
    session->setVideoOutput(viewfinder);
    // Shared by every copy of finish below, so that all the handlers see one flag.
    auto done = std::make_shared<bool>(false);
    // The flag is set before the callback runs and the dialog closes, because closing a visible
    // dialog emits rejected, which calls finish again; that second call must not report an empty
    // result after a photo.
    auto finish = [dialog, done, finished](const CaptureResult& result) {
        if (*done) return;
        *done = true;
        if (finished) finished(result);
        dialog->close();
    };

    auto* buttons = new QHBoxLayout;
    if (settings.photos) {
        auto* capture = new QImageCapture(dialog);
        session->setImageCapture(capture);
        auto* shoot = new QPushButton(QObject::tr("Take Photo"), dialog);
        QObject::connect(shoot, &QPushButton::clicked, capture, [capture] { capture->capture(); });
        QObject::connect(capture, &QImageCapture::imageCaptured, dialog,
                         [finish](int, const QImage& image) {
                             CaptureResult result;
                             result.kind = CaptureResult::Kind::photo;
                             result.photo = image;
                             finish(result);
                         });
        buttons->addWidget(shoot);
    }
    if (settings.movies) {
        auto* recorder = new QMediaRecorder(dialog);
        session->setRecorder(recorder);
        recorder->setQuality(qualityOf(settings.videoQuality));
        // The dialog's address goes into the file name, so two capture windows open at once write
        // to different files.
        recorder->setOutputLocation(QUrl::fromLocalFile(
            QDir::temp().filePath(QStringLiteral("capture-%1.mp4").arg(quintptr(dialog)))));
        auto* record = new QPushButton(QObject::tr("Record"), dialog);
        // One button does both jobs, and the recorder's own state, not the label, decides which.
        // Stopping reports nothing here; the state handler below does.
        QObject::connect(record, &QPushButton::clicked, recorder, [recorder, record, settings] {
            if (recorder->recorderState() == QMediaRecorder::RecordingState) {
                recorder->stop();
                return;
            }
            recorder->record();
            record->setText(QObject::tr("Stop"));
            // The limit is in seconds: 10 becomes a 10000 ms timer. With the recorder as its
            // context, the timer is dropped if the window goes first.
            if (settings.maxVideoDuration)
                QTimer::singleShot(int(*settings.maxVideoDuration * 1000), recorder,
                                   [recorder] { recorder->stop(); });
        });
        // The button and the time limit both end here, so the movie is handed over in one place,
        // once the recorder has stopped.
        QObject::connect(recorder, &QMediaRecorder::recorderStateChanged, dialog,
                         [recorder, finish](QMediaRecorder::RecorderState state) {
                             if (state != QMediaRecorder::StoppedState) return;
                             CaptureResult result;
                             result.kind = CaptureResult::Kind::movie;
                             // The location is read back from the recorder because it may differ
                             // from the one asked for; movieURL stays unset when it is not a local
                             // file.
                             const QUrl where = recorder->actualLocation();
                             if (where.isLocalFile()) result.movieURL = where.toLocalFile();
                             finish(result);
                         });
        buttons->addWidget(record);
    }
    auto* cancel = new QPushButton(QObject::tr("Cancel"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [finish] { finish({}); });
    // Escape and the window's close button arrive as rejected, so they too answer with an empty
    // result.
    QObject::connect(dialog, &QDialog::rejected, dialog, [finish] { finish({}); });
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(viewfinder);
    layout->addLayout(buttons);
    camera->start();
    dialog->show();
}

}  // namespace lumvik
