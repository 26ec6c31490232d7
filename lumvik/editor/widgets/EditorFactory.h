#pragma once
// The editor as the program opens it: the screen with the real player, exporter, HUD and
// project list. GUI thread.
//
//     editorFactory = [](auto project, bool isTemplate) { return lumvik::makeEditor(project,
//     isTemplate); };

#include <QList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace lumvik {

class Project;
class EditorParts;
class EditorWidget;

// The installers of the text panel and of the canvas, which wire the panel's end of typing to
// the canvas's in-place text; the canvas's goes after the panel's.
struct TextPanelAndCanvas {
    // Each an EditorPartInstaller (EditorWidget.h).
    std::function<std::shared_ptr<EditorParts>(EditorWidget&)> textPanel;
    std::function<std::shared_ptr<EditorParts>(EditorWidget&)> canvas;
};
TextPanelAndCanvas textPanelAndCanvas();

// An EditorWidget (see EditorWidget.h: finished() and requestClose()).
QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent = nullptr);

// The thumbnails these editors' closes leave to be made after the window has gone
// (DeferredThumbnails.h): made again at a start for the saved projects, given up at the end.
void remakePendingThumbnails(const QList<std::shared_ptr<Project>>& projects);
bool finishThumbnails(std::chrono::milliseconds bound);

}  // namespace lumvik
