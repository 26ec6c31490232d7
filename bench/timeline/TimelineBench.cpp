// lumvik-timeline-bench: the timeline's paint time while it scrolls, and how soon the frames of a
// long video background appear. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise and prints plain lines, one figure each:
//
//     lumvik-timeline-bench [--video MOVIE] [--steps N]
//
// repaint: a timeline 1280 x 140 over a project of 50 layers in 60 s (photo, video and text
// items, music, three 20 s backgrounds) scrolled by 7 points per paint: paint-median-ms,
// paint-worst-ms (once its frames are cached) and cold-paint-worst-ms (while they are asked for).
// frames: a project of one 60 s video background (MOVIE, else made with ffmpeg at 1080x1920, 30
// fps): frames-visible-s, the seconds from the first paint until every visible tile has its
// frame, and frames-visible-tiles.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/MusicInfo.h"
#include "lumvik/model/TextInfo.h"

using namespace lumvik;

namespace {

void figure(const char* name, double value, int decimals = 2) {
    std::printf("%s: %.*f\n", name, decimals, value);
    std::fflush(stdout);
}

MediaInfoPtr layer(MediaType kind, double at, double length, ContentType type,
                   const QString& file) {
    auto media = MediaInfo::initWithDictionary({});
    media->mediaType = kind;
    media->atTime = at;
    media->duration = length;
    media->setContent(type, file);
    if (!file.isEmpty()) media->contents.first()->loadAssetInfo();
    return media;
}

// The visible tiles of the background strip, and how many of them still lack their frame.
struct Tiles {
    int visible = 0, missing = 0;
};
Tiles visibleTiles(RZTimelineWidget& widget) {
    RZTimelineView& view = widget.timeline();
    const QRectF shown(view.contentOffsetX(), 0, widget.width(), widget.height());
    Tiles tiles;
    for (const auto& cell : view.videoChannel())
        for (const auto& sub : cell->subCellList) {
            const int px = int(std::ceil(sub.frame.height() * widget.devicePixelRatioF()));
            for (int i = 0; i < sub.tiles.size(); ++i) {
                if (!sub.tiles[i]
                         .translated(cell->frame.topLeft() + sub.frame.topLeft())
                         .intersects(shown))
                    continue;
                ++tiles.visible;
                if (widget.tiles().frame(*sub.contentInfo, sub.tileAssetTime(i), px).isNull())
                    ++tiles.missing;
            }
        }
    return tiles;
}

void repaintBench(const QString& video, int steps) {
    ProjectPtr project = Project::init();
    for (int i = 0; i < 3; ++i)
        project->bgArray.append(layer(MediaType::bg, 0, 20, ContentType::video, video));
    for (int i = 0; i < 50; ++i) {
        const double at = std::fmod(i * 1.7, 55.0), length = 2 + i % 4;
        if (i % 5 == 4) {
            auto text = TextInfo::initWithDictionary({});
            text->text = QStringLiteral("Text layer %1").arg(i);
            text->atTime = at;
            text->duration = length;
            project->textArray.append(text);
        } else if (i == 49) {
            auto music = MusicInfo::initWithDictionary({});
            music->title = QStringLiteral("Song");
            music->atTime = 0;
            music->duration = 60;
            project->musicArray.append(music);
        } else {
            project->overlayArray.append(layer(MediaType::overlay, at, length,
                                               i % 2 ? ContentType::video : ContentType::photo,
                                               i % 2 ? video : QString()));
        }
    }
    project->layoutTimes();

    RZTimelineWidget widget;
    widget.timeline().project = project;
    widget.resize(1280, 140);
    widget.show();
    widget.timeline().reload();

    auto pass = [&](std::vector<double>& times, bool waitForFrames) {
        for (int i = 0; i < steps; ++i) {
            widget.timeline().setContentOffset(std::fmod(i * 7.0, 3000.0));
            QElapsedTimer timer;
            timer.start();
            widget.repaint();
            times.push_back(timer.nsecsElapsed() / 1e6);
            if (waitForFrames) {
                widget.tiles().waitForWorkers();
                QCoreApplication::processEvents();
            }
        }
    };
    std::vector<double> cold, warm;
    pass(cold, false);
    widget.tiles().waitForWorkers();
    QCoreApplication::processEvents();
    pass(warm, true);  // every frame cached now
    warm.clear();
    pass(warm, false);
    std::sort(warm.begin(), warm.end());
    figure("paint-median-ms", warm[warm.size() / 2]);
    figure("paint-worst-ms", warm.back());
    figure("cold-paint-worst-ms", *std::max_element(cold.begin(), cold.end()));
    widget.tiles().waitForWorkers();
}

void framesBench(const QString& video) {
    ProjectPtr project = Project::init();
    project->bgArray.append(layer(MediaType::bg, 0, 60, ContentType::video, video));
    project->layoutTimes();
    RZTimelineWidget widget;
    widget.timeline().project = project;
    widget.resize(1280, 140);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    widget.show();
    widget.timeline().reload();
    widget.repaint();
    while (visibleTiles(widget).missing > 0 && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    figure("frames-visible-s", timer.nsecsElapsed() / 1e9, 3);
    // The process's processor time over the same span (all threads), steadier on a busy machine.
    figure("frames-visible-cpu-s", double(std::clock() - cpu) / CLOCKS_PER_SEC, 3);
    figure("frames-visible-tiles", visibleTiles(widget).visible, 0);
    widget.tiles().waitForWorkers();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString video;
    int steps = 200;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--video")
            video = args[i + 1];
        else if (args[i] == "--steps")
            steps = std::max(10, args[i + 1].toInt());
        else {
            std::fprintf(stderr, "usage: lumvik-timeline-bench [--video MOVIE] [--steps N]\n");
            return 2;
        }
    }
    QTemporaryDir scratch;
    qputenv("LUMVIK_DOCUMENTS", scratch.path().toUtf8());
    if (video.isEmpty()) {
        video = scratch.filePath("background.mp4");
        const int status = QProcess::execute(
            "ffmpeg",
            {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1080x1920:rate=30", "-t", "60",
             "-c:v", "libx264", "-preset", "veryfast", "-g", "60", "-pix_fmt", "yuv420p", video});
        if (status != 0) {
            std::fprintf(stderr, "ffmpeg could not make the background movie\n");
            return 1;
        }
    } else {
        video = QFileInfo(video).absoluteFilePath();
    }
    // Contents name documents files: the movie is linked in under its own name.
    const QString name = QFileInfo(video).fileName();
    if (QFileInfo(video).absolutePath() != QDir(scratch.path()).absolutePath())
        QFile::link(video, scratch.filePath(name));
    framesBench(name);
    repaintBench(name, steps);
    return 0;
}
