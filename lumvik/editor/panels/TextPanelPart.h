#pragma once
// Registers the text panel with the editor's panel host: when the editor asks for the text panel
// ("textEditView"), the host seeds it with the request's text and the editor as its delegate,
// lays it in and reloads it, which opens the "Font" sub-panel. GUI thread.

#include <memory>

#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

class TextEditView;

// The installer of the text panel.
EditorPartInstaller installTextPanel();
// The text panel the part of an installer made, for tests and harnesses.
TextEditView* textPanelOf(const std::shared_ptr<EditorParts>& part);

}  // namespace lumvik
