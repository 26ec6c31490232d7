// Opens a shipped template in the editor as the gallery would, in a window of its own, without
// the rest of the program:
//
//     editor_harness [CATEGORY [INDEX]] [--tour SHOTS_DIR]
//
// With --tour it plays, pauses, exports at "720", saves the movie to the videos folder, closes
// the share screen and leaves with "Yes", taking a screenshot of the whole screen at each step
// into SHOTS_DIR, and prints where the movie went.

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <functional>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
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

template <typename T>
T* visibleTopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

class Tour {
  public:
    Tour(QMainWindow& window, EditorWidget& editor, QString shots)
        : window_(window), editor_(editor), shots_(std::move(shots)) {}

    int run() {
        QDir().mkpath(shots_);
        if (!step(
                "first frame",
                [&] {
                    auto* player = editor_.videoView()->player();
                    return player && player->currentFrame();
                },
                30000))
            return 1;
        shot("01-opened");
        click(editor_.button("btnPlay"));
        QTest::qWait(1500);
        shot("02-playing");
        click(editor_.button("btnPause"));
        QTest::qWait(300);
        shot("03-paused");
        click(editor_.button("btnSave"));
        if (!step(
                "quality sheet", [] { return visibleTopLevel<QualityController>(); }, 5000))
            return 1;
        shot("04-quality-sheet");
        click(visibleTopLevel<QualityController>()->button("720"));
        QTest::qWait(700);
        shot("05-exporting");
        if (!step(
                "share screen", [&] { return editor_.findChild<ShareScreen*>(); }, 300000))
            return 1;
        QTest::qWait(500);
        shot("06-share");
        ShareScreen* share = editor_.findChild<ShareScreen*>();
        QTimer::singleShot(800, [&] {
            shot("07-saved");
            if (auto* box = visibleTopLevel<QMessageBox>()) box->accept();
        });
        click(share->button("toAlbum"));
        std::printf("movie: %s\n", qPrintable(share->controller().lastSaved()));
        click(share->button("actionClose"));
        QTest::qWait(1200);
        shot("08-playing-again");
        click(editor_.button("btnBack"));
        if (!step(
                "question", [&] { return editor_.findChild<QMessageBox*>("saveQuestion"); }, 5000))
            return 1;
        QTest::qWait(300);
        shot("09-save-question");
        bool finished = false;
        QObject::connect(&editor_, &EditorWidget::finished, [&] { finished = true; });
        click(editor_.findChild<QMessageBox*>("saveQuestion")->findChild<QPushButton*>("yes"));
        QTest::qWait(150);
        shot("10-saving");
        if (!step(
                "save", [&] { return finished; }, 60000))
            return 1;
        std::printf("saved projects: %d\n", int(SharedManager::shared().project.projects.size()));
        return 0;
    }

  private:
    bool step(const char* what, const std::function<bool()>& done, int milliseconds) {
        if (waitUntil(done, milliseconds)) return true;
        std::fprintf(stderr, "editor_harness: no %s\n", what);
        shot(QStringLiteral("failed-") + what);
        return false;
    }
    void click(QWidget* widget) {
        if (widget) QTest::mouseClick(widget, Qt::LeftButton);
        QTest::qWait(100);
    }
    void shot(const QString& name) {
        // The whole screen, so popups, message boxes and the HUD are in the picture.
        QApplication::primaryScreen()->grabWindow(0).save(QDir(shots_).filePath(name + ".png"));
    }

    QMainWindow& window_;
    EditorWidget& editor_;
    QString shots_;
};

// Closing the window takes the editor's back path: save or ask first, then close.
class HarnessWindow : public QMainWindow {
  public:
    EditorWidget* editor = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (!editor || editor->requestClose()) return QMainWindow::closeEvent(event);
        event->ignore();  // closed again once the editor has left: see main
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString shots;
    if (const qsizetype at = arguments.indexOf("--tour"); at >= 0 && at + 1 < arguments.size()) {
        shots = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const auto& categories = SharedManager::shared().templates.categories;
    const int category = arguments.value(0, "0").toInt();
    const int index = arguments.value(1, "0").toInt();
    if (category < 0 || category >= categories.size() || index < 0 ||
        index >= categories.at(category).dictArray.size()) {
        std::fprintf(stderr, "usage: editor_harness [CATEGORY [INDEX]] [--tour SHOTS_DIR]\n");
        return 2;
    }
    // As the gallery opens a template: a copy of its own, dated today.
    ProjectPtr project = categories.at(category).makeProjects().at(index);
    project->createTime = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    HarnessWindow window;
    window.setWindowTitle(QStringLiteral("Lumvik — editor"));
    // With the program's parts (tool bar, panels, ...), as the gallery opens it.
    auto* editor = qobject_cast<EditorWidget*>(makeEditor(project, true));
    window.editor = editor;
    QObject::connect(
        editor, &EditorWidget::closeSettled, &window,
        [&window](bool mayClose) {
            if (mayClose) window.close();
        },
        Qt::QueuedConnection);
    window.setCentralWidget(editor);
    RZProgress::setHostWidget(&window);
    window.resize(1100, 820);
    window.show();
    int status = 0;
    if (!shots.isEmpty()) {
        status = Tour(window, *editor, shots).run();
    } else {
        QObject::connect(editor, &EditorWidget::finished, &window, &QWidget::close);
        status = app.exec();
    }
    window.editor = nullptr;
    delete window.takeCentralWidget();
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return status;
}
