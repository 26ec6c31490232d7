#pragma once
// The editor screen: the top bar (back, undo, redo, export), the preview with its play and pause
// buttons, and the places of the tool bar, the panel area (with a close control beside it) and
// the timeline. The panel area never takes the room the preview needs to keep previewLeast of
// the window's height; the timeline gives up rows, down to its least height, before the panel is
// capped. The top bar's buttons keep their places. It only forwards clicks to its
// EditController and shows the controller's state; the quality sheet, the save question, alerts
// and the share screen are opened here for the controller.
//
// Made with a project and the template flag; emits finished() once the user has left (after the
// save or the template question). requestClose() lets a window's close take the back button's
// path; when it cannot answer at once, closeSettled(mayClose) follows. GUI thread.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "lumvik/editor/EditController.h"

class QPushButton;
class QFrame;

namespace lumvik {

class VideoPlayerView;
class EditorWidget;
class EditView;

// Makes one part of the screen (tool bar, timeline, canvas, panels) in its place of the editor,
// once the controller exists and before the editor loads; the part it returns gets the
// controller's calls.
using EditorPartInstaller = std::function<std::shared_ptr<EditorParts>(EditorWidget& editor)>;

// What the screen is made with; every service left empty gets the real one.
struct EditorWidgetServices {
    std::shared_ptr<PreviewBuilder> builder;
    std::shared_ptr<BuildRunner> buildRunner;  // none: PooledBuildRunner
    std::shared_ptr<MovieExporter> exporter;
    std::shared_ptr<ProjectStore> store;
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<ProgressHud> hud;
    std::shared_ptr<EditorParts> parts;
    std::vector<EditorPartInstaller> installers;
    // Where a window's close leaves the thumbnail; none: the close waits for it.
    std::shared_ptr<LaterThumbnails> laterThumbnails;
};

class EditorWidget : public QWidget {
    Q_OBJECT
  public:
    // The least height the preview keeps with any panel open, in a window that high: 40 % of a
    // tall window, a quarter of a laptop's short one, so that a panel still has room there.
    static int previewLeast(int windowHeight);

    EditorWidget(ProjectPtr project, bool isTemplate, EditorWidgetServices services = {},
                 QWidget* parent = nullptr);
    ~EditorWidget() override;

    EditController& controller() { return *controller_; }
    VideoPlayerView* videoView() const { return videoView_; }
    // The places the parts fill: the tool bar's row, the panel area (0 high while no panel is
    // open) and the timeline's row. A part that fills the timeline's row gives it a least and a
    // most height; the row is as high as the most until an open panel needs the room.
    QFrame* toolPlace() const { return toolPlace_; }
    QFrame* panelPlace() const { return panelPlace_; }
    QFrame* timelinePlace() const { return timelinePlace_; }
    // The button of an outlet name: btnBack, btnSave, btnPlay, btnPause, btnUndo, btnRedo, and
    // the panel area's btnClosePanel.
    QPushButton* button(const QString& name) const;

    // Saves or asks, as the back button does; true once the editor may close. Invokable by name,
    // for owners that know the screen only as a QWidget.
    Q_INVOKABLE bool requestClose();

  signals:
    void finished();
    // A close that requestClose left open has ended: true when the editor has left.
    void closeSettled(bool mayClose);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Navigator;
    QPushButton* makeButton(const QString& name, const QString& text, const QString& tip);
    void followButtons();
    void placePlayButtons();
    void limitPanelArea();
    void followPanelArea();

    VideoPlayerView* videoView_ = nullptr;
    QPointer<EditView> overlay_;  // the canvas over the preview, when installed
    QFrame* toolPlace_ = nullptr;
    QFrame* panelPlace_ = nullptr;
    QFrame* timelinePlace_ = nullptr;
    int timelineLeast_ = 0, timelineMost_ = 0;
    QPushButton *btnBack_, *btnUndo_, *btnRedo_, *btnSave_, *btnPlay_, *btnPause_;
    QFrame* panelRow_ = nullptr;
    QWidget* closeColumn_ = nullptr;
    QPushButton* btnClosePanel_ = nullptr;
    EditController* controller_ = nullptr;
};

}  // namespace lumvik
