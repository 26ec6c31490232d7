#pragma once
// The tool bar and the panel hosting as a part of the editor screen: installTools() makes the
// host of the panel area and gives it the controller's panel calls. Other parts register their
// panels with PanelHost::in(editor.panelPlace())->addPanel(...). GUI thread.

#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

EditorPartInstaller installTools();

}  // namespace lumvik
