// Opens a shipped template in the program's editor (with its standard parts) and walks the tool
// bar, the simple panels and the layer list, saving a picture of the editor at each step:
//
//     editor_tools_tour SHOTS_DIR [CATEGORY [INDEX]]

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/editor/layers/widgets/LayerController.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

// Walks a live editor by clicking its widgets and selecting layers through its controller, and
// writes a PNG after each step. Nothing is asserted: a tool that is not found is printed, a layer
// kind the project lacks is skipped, and the walk goes on. The entry point prepares the project
// completely before the editor is made, runs the walk, then deletes the editor and lets the GPU
// queue finish. Each picture waits for animations and pending events first, so the steps depend on
// running in order with the event loop turning between them.
class Tour {
  public:
    Tour(EditorWidget& editor, QString shots) : editor_(editor), shots_(std::move(shots)) {}

    // Grabs the given widget, or the editor's whole window when what is null.
    void shot(const QString& name, QWidget* what = nullptr) {
        settle();
        (what ? what : editor_.window())->grab().save(QDir(shots_).filePath(name + ".png"));
        std::printf("%s\n", qPrintable(name));
    }
    void settle(int ms = 400) {
        // The panel animation is jumped to its end, then the wait lets the event loop handle the
        // layout and painting that follow.
        if (auto* host = PanelHost::in(editor_.panelPlace())) host->finishAnimation();
        QTest::qWait(ms);
    }
    void tap(const QString& title) {
        // A missing strip and a missing cell both end up as a null cell, so either is reported by
        // title instead of clicked.
        auto* view = editor_.findChild<ToolView*>();
        if (ToolViewCell* cell = view ? view->cell(title) : nullptr)
            QTest::mouseClick(cell, Qt::LeftButton);
        else
            std::printf("no tool %s\n", qPrintable(title));
    }

    int run(const ProjectPtr& project) {
        QDir().mkpath(shots_);
        EditController& controller = editor_.controller();
        // Waits for the first decoded frame, up to 100 * 100 ms = 10 s, so that the pictures show
        // video. After that the walk continues without one.
        for (int i = 0; i < 100 && !(editor_.videoView()->player() &&
                                     editor_.videoView()->player()->currentFrame());
             ++i)
            QTest::qWait(100);
        shot("01-toolbar-nothing");
        tap("Ratio");
        shot("02-panel-ratio");
        // A second tap on the same tool closes its panel before the next step.
        tap("Ratio");
        // The parameter is generic because the arrays hold different pointer types; the explicit
        // return type turns them all, and the null result, into BaseInfoPtr.
        auto first = [](const auto& list, MediaType kind) -> BaseInfoPtr {
            for (const auto& layer : list)
                if (layer->mediaType == kind) return layer;
            return nullptr;
        };
        if (BaseInfoPtr text = first(project->textArray, MediaType::text)) {
            controller.selectLayer(text);
            shot("03-toolbar-text");
        }
        // Ends up as the first overlay that is not a sticker and whose selected content names a
        // file. The loop runs on after a match, but the conditional keeps the earlier one.
        BaseInfoPtr masked;
        for (const auto& layer : project->overlayArray)
            if (layer->mediaType != MediaType::sticker && layer->selContentInfo &&
                !layer->selContentInfo->fileName.isEmpty())
                masked = masked ? masked : layer;
        if (masked) {
            controller.selectLayer(masked);
            shot("04-toolbar-masked-photo");
            tap("Opacity");
            shot("05-panel-opacity");
            tap("Opacity");
        }
        if (BaseInfoPtr sticker = first(project->overlayArray, MediaType::sticker)) {
            controller.selectLayer(sticker);
            shot("06-toolbar-sticker");
            // Each tap replaces the panel of the tool before it, so only the last one, Opacity,
            // needs a closing tap.
            for (const char* title : {"Color", "Sticker Gradient", "Scale", "Opacity"}) {
                tap(title);
                // "Sticker Gradient" becomes 07-panel-sticker-gradient.
                shot(QStringLiteral("07-panel-") + QString(title).replace(' ', '-').toLower());
            }
            tap("Opacity");
        }
        if (BaseInfoPtr music = first(project->musicArray, MediaType::music)) {
            controller.timelineItemSelected(music, nullptr);
            shot("08-toolbar-music");
            tap("Volume");
            shot("09-panel-volume");
            tap("Volume");
        }
        controller.doneAction();
        controller.pauseVideo();
        QTest::mouseClick(editor_.findChild<QPushButton*>("btnLayer"), Qt::LeftButton);
        // The click returns while the list is open, so it can be found as a child of the editor,
        // pictured and closed here.
        settle();
        if (auto* list = editor_.findChild<LayerController*>()) {
            shot("10-layer-list", list);
            list->close();
        }
        return 0;
    }

  private:
    EditorWidget& editor_;
    QString shots_;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before the shared manager is first used below; a folder already given in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QApplication app(argc, argv);
    // The application's own list is used because Qt has removed the options it handles itself,
    // such as -platform; mid(1) drops the program name.
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: editor_tools_tour SHOTS_DIR [CATEGORY [INDEX]]\n");
        return 2;
    }
    const auto& categories = SharedManager::shared().templates.categories;
    // A missing argument counts as 0, and so does text that is not a number, as toInt returns 0
    // for it.
    const int category = arguments.value(1, "0").toInt();
    const int index = arguments.value(2, "0").toInt();
    // at() below requires valid indexes. The template index is checked against dictArray but used
    // on makeProjects(), so this relies on one project for each entry.
    if (category < 0 || category >= categories.size() || index < 0 ||
        index >= categories.at(category).dictArray.size())
        return 2;
    ProjectPtr project = categories.at(category).makeProjects().at(index);
    // A recolourable sticker and a music track, so every tool bar can be seen.
    auto sticker = MediaInfo::initWithDictionary({});
    sticker->mediaType = MediaType::sticker;
    sticker->filterGroup.baseArray = {FilterInfo::initWithName("StickerBlackFilter")};
    sticker->addContent(ContentType::photo, QString());
    project->overlayArray.append(sticker);
    if (project->musicArray.isEmpty()) project->addMusic(QStringLiteral("music.m4a"));
    // The sticker went straight into the array, so the layer list is rebuilt to include it. The
    // history is reset afterwards, which makes the finished project the starting state.
    project->rebuildLayerList();
    project->resetHistory();
    auto* editor = qobject_cast<EditorWidget*>(makeEditor(project, true));
    editor->setWindowTitle(QStringLiteral("Lumvik — editor"));
    editor->resize(1100, 860);
    editor->show();
    const int status = Tour(*editor, arguments.at(0)).run(project);
    // The tour object holding a reference to the editor is already gone, and the application still
    // exists, as widgets need when they are destroyed.
    delete editor;
    // Waits for an empty job on the command queue, giving rendering work from the editor its turn
    // before the program leaves main.
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return status;
}
