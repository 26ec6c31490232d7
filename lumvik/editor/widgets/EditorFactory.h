#pragma once
// The editor as the program opens it: the screen with the real player, exporter, HUD and
// project list. GUI thread.
//
//     editorFactory = [](auto project, bool isTemplate) { return lumvik::makeEditor(project,
//     isTemplate); };

#include <QWidget>
#include <memory>

namespace lumvik {

class Project;

// An EditorWidget (see EditorWidget.h: finished() and requestClose()).
QWidget* makeEditor(std::shared_ptr<Project> project, bool isTemplate, QWidget* parent = nullptr);

}  // namespace lumvik
