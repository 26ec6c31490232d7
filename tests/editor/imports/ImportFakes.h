#pragma once
// Fakes of what the imports reach (dialogs, the embedded picker, the picked files, the trim
// screen), media made by ffmpeg at test time, and a wait that lets worker results arrive.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "EditorFakes.h"
#include "lumvik/editor/imports/ImportPorts.h"

namespace lumvik::testing {

class FakeDialogs : public ImportDialogs {
  public:
    void pickDocument(const QStringList& types,
                      std::function<void(const QStringList&)> picked) override {
        pickedTypes.push_back(types);
        pending = std::move(picked);
    }
    void showAlert(const QString& title, const QString& message) override {
        alerts.push_back({title, message});
    }
    // The user picks paths in the last picker opened.
    void pick(const QStringList& paths) { pending(paths); }

    std::vector<QStringList> pickedTypes;
    std::function<void(const QStringList&)> pending;
    std::vector<std::pair<QString, QString>> alerts;
};

class FakePickerPanel : public PhotoPickerPanel {
  public:
    bool isShown() const override { return shown; }
    void open(const VXPhotosPickerConfigure& configure, VXPhotosPickerViewDelegate* d,
              std::function<void()> limit) override {
        ++opened;
        shown = true;
        lastConfigure = configure;
        delegate = d;
        selectionLimit = std::move(limit);
    }
    void close() override {
        shown = false;
        ++closed;
    }
    bool shown = false;
    int opened = 0, closed = 0;
    VXPhotosPickerConfigure lastConfigure;
    VXPhotosPickerViewDelegate* delegate = nullptr;
    std::function<void()> selectionLimit;
};

// Picked files as the test says: a movie "exported" by copying a fixture, pictures handed over.
class FakeMediaSource : public PickedMediaSource {
  public:
    void exportVideo(const VXPHAsset&, const QString& path,
                     std::function<void(bool, const QString&)> done) override {
        ++exports;
        if (!videoSource.isEmpty() && QFile::copy(videoSource, path)) return done(true, {});
        done(false, QStringLiteral("the movie could not be read"));
    }
    void fullResolutionImage(const VXPHAsset&, std::function<void(const QImage&)> done) override {
        ++localReads;
        done(localImage);
    }
    void downloadCloudImage(const VXPHAsset&, std::function<void(const QImage&)> done) override {
        ++downloads;
        done(cloudImage);
    }
    QString videoSource;  // empty: the export fails
    QImage localImage, cloudImage;
    int exports = 0, localReads = 0, downloads = 0;
};

class FakeTrimPresenter : public TrimPresenter {
  public:
    void presentTrim(platform::media::AssetPtr a, double s, double d,
                     std::function<void(double, double)> c) override {
        asset = std::move(a);
        start = s;
        duration = d;
        chosen = std::move(c);
        ++presented;
    }
    platform::media::AssetPtr asset;
    double start = -1, duration = -1;
    std::function<void(double, double)> chosen;
    int presented = 0;
};

// Runs ffmpeg quietly with arguments before the output path; true when the file was made.
inline bool ffmpeg(const QStringList& arguments, const QString& output) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{"-v", "error", "-y"} + arguments + QStringList{output});
    return process.waitForFinished(60000) && process.exitCode() == 0 && QFile::exists(output);
}
// A small movie of seconds, with a tone when withSound.
inline bool makeMovie(const QString& path, double seconds, bool withSound) {
    QStringList arguments{"-f", "lavfi", "-i",
                          QStringLiteral("testsrc=size=64x36:rate=10:duration=%1").arg(seconds)};
    if (withSound)
        arguments +=
            {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
    arguments += {"-c:v", "libx264", "-pix_fmt", "yuv420p"};
    if (withSound) arguments += {"-c:a", "aac", "-shortest"};
    if (path.endsWith(".mov", Qt::CaseInsensitive)) arguments += {"-f", "mov"};
    return ffmpeg(arguments, path);
}
inline bool makeMp3(const QString& path, double seconds) {
    return ffmpeg(
        {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=330:duration=%1").arg(seconds), "-c:a",
         "libmp3lame", "-f", "mp3"},
        path);
}

// Lets queued results of workers arrive until done says so (or 20 s pass).
inline bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// An editor over fakes with the imports' fakes installed.
struct ImportEditor : FakeEditor {
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakePickerPanel> picker = std::make_shared<FakePickerPanel>();
    std::shared_ptr<FakeMediaSource> media = std::make_shared<FakeMediaSource>();
    std::shared_ptr<FakeTrimPresenter> trim = std::make_shared<FakeTrimPresenter>();

    ImportEditor(ProjectPtr project, FontManager* fonts = nullptr)
        : FakeEditor(std::move(project), false) {
        ImportServices services;
        services.dialogs = dialogs;
        services.picker = picker;
        services.media = media;
        services.trim = trim;
        services.fonts = fonts;
        controller->setImportServices(services);
    }
};

// The documents files whose names match pattern.
inline QStringList documentsMatching(const QString& documents, const QString& pattern) {
    return QDir(documents).entryList({pattern}, QDir::Files);
}

}  // namespace lumvik::testing
