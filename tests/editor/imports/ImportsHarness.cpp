// Opens a shipped template in the editor with the imports' part, in a window of its own, and
// with --tour walks a new user's imports, taking a screenshot of the screen at each step:
//
//     editor_imports_harness [CATEGORY [INDEX]] --tour SHOTS_DIR [--home DIR]
//     editor_imports_harness [CATEGORY [INDEX]] --bench MOVIE
//
// It makes a photo, a movie with sound and an MP3 with ffmpeg in the Pictures, Videos and Music
// folders of a home folder (DIR, else a scratch one), replaces the template's first photo with the
// photo, adds the movie as a new layer, trims it on the trim screen, imports the MP3 through the
// music tool's file dialog, exports at "720" and prints where the movie went. --bench times MOVIE's
// import as a new layer (see bench/import-video.sh). Without either it just opens the editor.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/editor/imports/widgets/ImportsInstaller.h"
#include "lumvik/editor/trim/TrimController.h"
#include "lumvik/editor/trim/widgets/TrimScreen.h"
#include "lumvik/editor/trim/widgets/VideoRangeThumb.h"
#include "lumvik/editor/trim/widgets/VideoRangeView.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/global/Global.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/share/widgets/ShareScreen.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(50);
    }
    return true;
}

bool ffmpeg(const QStringList& arguments) {
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

VXPHAsset libraryAsset(const QString& path, platform::photos::MediaType type) {
    auto asset = std::make_shared<platform::photos::Asset>();
    asset->localIdentifier = QFileInfo(path).canonicalFilePath();
    asset->mediaType = type;
    return VXPHAsset(asset);
}

class Tour {
  public:
    Tour(EditorWidget& editor, QString shots, QString pictures)
        : editor_(editor), shots_(std::move(shots)), pictures_(std::move(pictures)) {}

    int run() {
        QDir().mkpath(shots_);
        for (const char* folder : {"Pictures", "Videos", "Music"}) QDir(pictures_).mkpath(folder);
        const QString photo = pictures_ + "/Pictures/beach.jpg",
                      movie = pictures_ + "/Videos/walk.mp4", song = pictures_ + "/Music/song.mp3";
        // A phone's 48-megapixel photo, far past the image reader's memory limit at full size.
        if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=6048x8064", "-frames:v", "1", photo}) ||
            !ffmpeg({"-f", "lavfi", "-i", "mandelbrot=size=1280x720:rate=30", "-f", "lavfi", "-i",
                     "sine=frequency=500", "-t", "8", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                     "-c:a", "aac", movie}) ||
            !ffmpeg({"-f", "lavfi", "-i", "sine=frequency=330:duration=20", song})) {
            std::fprintf(stderr, "editor_imports_harness: ffmpeg could not make the media\n");
            return 1;
        }
        EditController& controller = editor_.controller();
        if (!step("first frame", [&] {
                auto* player = editor_.videoView()->player();
                return player && player->currentFrame();
            }))
            return 1;
        shot("01-opened");

        // Replace the template's first photo slot with the photo.
        ProjectPtr project = controller.project();
        BaseInfoPtr slot;
        for (const MediaInfoPtr& layer : project->overlayArray)
            if (!layer->contents.isEmpty() &&
                layer->contents.first()->contentType == ContentType::photo) {
                slot = layer;
                break;
            }
        // As a click on the canvas selects it, with its content.
        if (slot && !slot->selContentInfo) slot->selContentInfo = slot->contents.first();
        if (slot) {
            controller.canvasSelectionChanged(slot);
            controller.openPhotoPicker(ToolType::mask_photo);
            QTest::qWait(2500);
            shot("02-picker");
            pick(libraryAsset(photo, platform::photos::MediaType::image));
            controller.showPickerPanel(false);
            controller.seekPreview(slot->atTime + 0.5);
            QTest::qWait(1500);
            shot("03-photo-replaced");
        }

        // Media: the movie becomes a new layer.
        controller.seekPreview(0);
        controller.openPhotoPicker(ToolType::sticker);
        pick(libraryAsset(movie, platform::photos::MediaType::video));
        controller.showPickerPanel(false);
        controller.seekPreview(0.5);
        QTest::qWait(1500);
        shot("04-video-added");

        // Media: the photo as a layer of its own.
        controller.seekPreview(1);
        controller.openPhotoPicker(ToolType::sticker);
        pick(libraryAsset(photo, platform::photos::MediaType::image));
        controller.showPickerPanel(false);
        controller.seekPreview(1.5);
        QTest::qWait(1500);
        shot("05-photo-layer");

        // Trim the movie layer.
        MediaInfoPtr videoLayer;
        for (const MediaInfoPtr& layer : project->overlayArray)
            if (!layer->contents.isEmpty() && layer->contents.first()->fileName.endsWith(".mov"))
                videoLayer = layer;
        if (!videoLayer) return fail("the movie layer");
        // As a click on the canvas selects it, with its content.
        videoLayer->selContentInfo = videoLayer->contents.first();
        controller.canvasSelectionChanged(videoLayer);
        controller.openTrim();
        TrimScreen* trim = nullptr;
        if (!step("trim screen",
                  [&] { return (trim = editor_.window()->findChild<TrimScreen*>()); }))
            return 1;
        waitUntil([&] { return trim->player() && trim->player()->currentFrame(); }, 20000);
        QTest::qWait(1500);
        shot("06-trim");
        drag(trim->rangeView()->leftThumb(), 60);
        drag(trim->rangeView()->rightThumb(), -50);
        QTest::qWait(800);
        shot("07-trim-moved");
        const double start = trim->controller().startTime(), length = trim->controller().duration();
        QTest::mouseClick(trim->button("btnDone"), Qt::LeftButton);
        QTest::qWait(800);
        std::printf("trimmed: %.2f s from %.2f s (content %.2f / %.2f)\n", length, start,
                    videoLayer->selContentInfo->assetDuration,
                    videoLayer->selContentInfo->assetStart);

        // Music through the file dialog.
        controller.seekPreview(2);
        controller.importMusic();
        QFileDialog* dialog = nullptr;
        if (!step("file dialog", [&] { return (dialog = editor_.findChild<QFileDialog*>()); }))
            return 1;
        dialog->setDirectory(pictures_ + "/Music");
        QTest::qWait(600);
        dialog->selectFile(song);
        QTest::qWait(300);
        shot("08-music-dialog");
        emit dialog->filesSelected({song});
        dialog->close();
        QTest::qWait(1200);
        shot("09-music-added");
        std::printf("music: %s from %.2f s for %.2f s\n",
                    qPrintable(project->musicArray.last()->contentFile),
                    project->musicArray.last()->atTime, project->musicArray.last()->duration);

        // Export at 720.
        QTest::mouseClick(editor_.button("btnSave"), Qt::LeftButton);
        QualityController* sheet = nullptr;
        if (!step("quality sheet", [&] { return (sheet = visible<QualityController>()); }))
            return 1;
        QTest::mouseClick(sheet->button("720"), Qt::LeftButton);
        if (!step(
                "share screen", [&] { return editor_.findChild<ShareScreen*>(); }, 300000))
            return 1;
        QTest::qWait(600);
        shot("10-share");
        std::printf("movie: %s\n", qPrintable(Global::documentsPath("result.mov")));
        return 0;
    }

  private:
    void pick(const VXPHAsset& asset) {
        editor_.controller().pickerDelegate().didSelectAsset(asset);
        QTest::qWait(150);
        shot(QString("busy-%1").arg(++busy_));
        waitUntil([] { return !RZProgress::shared().hudWindow(); }, 120000);
        QTest::qWait(1500);
    }
    template <typename T>
    static T* visible() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
        return nullptr;
    }
    static void drag(QWidget* handle, int dx) {
        const QPoint start = handle->mapToGlobal(handle->rect().center());
        const auto at = [&](int x) { return handle->mapFromGlobal(start + QPoint(x, 0)); };
        QTest::mousePress(handle, Qt::LeftButton, {}, at(0));
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(handle, at(dx * i / 10));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at(dx));
    }
    bool step(const char* what, const std::function<bool()>& done, int milliseconds = 30000) {
        if (waitUntil(done, milliseconds)) return true;
        return fail(what) == 0;
    }
    int fail(const char* what) {
        std::fprintf(stderr, "editor_imports_harness: no %s\n", what);
        shot(QStringLiteral("failed-") + what);
        return 1;
    }
    void shot(const QString& name) {
        QApplication::primaryScreen()->grabWindow(0).save(QDir(shots_).filePath(name + ".png"));
    }

    EditorWidget& editor_;
    QString shots_, pictures_;
    int busy_ = 0;
};

// Times a movie's import as a new layer: from the pick to the layer added (the movie exported
// to the documents folder as the picker exports it) and to the first preview frame drawn after.
int benchImport(EditorWidget& editor, const QString& movie) {
    EditController& controller = editor.controller();
    if (!waitUntil(
            [&] {
                auto* player = editor.videoView()->player();
                return player && player->currentFrame();
            },
            60000))
        return 1;
    QTest::qWait(500);
    const auto source = platform::media::Asset::make(movie);
    const qsizetype layers = controller.project()->overlayArray.size();
    controller.openPhotoPicker(ToolType::sticker);
    QElapsedTimer timer;
    timer.start();
    controller.pickerDelegate().didSelectAsset(
        libraryAsset(movie, platform::photos::MediaType::video));
    if (!waitUntil([&] { return controller.project()->overlayArray.size() > layers; }, 600000)) {
        std::fprintf(stderr, "editor_imports_harness: the movie was not imported\n");
        return 1;
    }
    const double layerSeconds = timer.nsecsElapsed() / 1e9;
    bool shown = false;
    QObject::connect(editor.videoView()->player(), &platform::media::Player::frameChanged,
                     [&] { shown = true; });
    waitUntil([&] { return shown; }, 60000);
    const double shownSeconds = timer.nsecsElapsed() / 1e9;
    const double length = source->duration().seconds();
    const auto tracks = source->tracksWithMediaType(platform::media::MediaType::video);
    const double frames = tracks.empty() ? 0 : length * tracks.front()->nominalFrameRate;
    std::printf(
        "movie-seconds: %.2f\nframes: %.0f\nlayer-seconds: %.2f\nshown-seconds: %.2f\n"
        "transcode-fps: %.1f\nspeed-x-realtime: %.2f\n",
        length, frames, layerSeconds, shownSeconds, frames / layerSeconds, length / layerSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const auto option = [&](const char* name) {
        const qsizetype at = arguments.indexOf(name);
        if (at < 0 || at + 1 >= arguments.size()) return QString();
        const QString value = arguments.at(at + 1);
        arguments.remove(at, 2);
        return value;
    };
    const QString shots = option("--tour");
    const QString benchMovie = option("--bench");
    QString home = option("--home");
    QTemporaryDir scratch;
    // The tour's media go into the Pictures, Videos and Music folders of a scratch home, which
    // the picker's library shows.
    if (home.isEmpty() && !shots.isEmpty()) home = scratch.path();
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        qputenv("HOME", QFileInfo(home).absoluteFilePath().toUtf8());
    }
    const auto& categories = SharedManager::shared().templates.categories;
    const int category = arguments.value(0, "0").toInt();
    const int index = arguments.value(1, "0").toInt();
    if (category < 0 || category >= categories.size() || index < 0 ||
        index >= categories.at(category).dictArray.size()) {
        std::fprintf(stderr,
                     "usage: editor_imports_harness [CATEGORY [INDEX]] [--tour SHOTS_DIR] "
                     "[--home DIR]\n");
        return 2;
    }
    ProjectPtr project = categories.at(category).makeProjects().at(index);
    project->createTime = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumvik — editor imports"));
    EditorWidgetServices services;
    services.installers = {importsInstaller()};
    auto* editor = new EditorWidget(project, true, services);
    window.setCentralWidget(editor);
    RZProgress::setHostWidget(&window);
    window.resize(1100, 900);
    window.show();
    int status = 0;
    if (!benchMovie.isEmpty())
        status = benchImport(*editor, benchMovie);
    else if (!shots.isEmpty())
        status = Tour(*editor, shots, QDir::homePath()).run();
    else
        status = app.exec();
    delete window.takeCentralWidget();
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return status;
}
