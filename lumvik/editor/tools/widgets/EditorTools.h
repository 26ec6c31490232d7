#pragma once
// The tool bar and the panel hosting as a part of the editor screen. installTools() puts the
// tool strip in the tool place, the layer-list and Done buttons in the top bar, makes the host of
// the panel area (PanelHost) and registers the simple panels with it (colour, gradient, opacity,
// scale, volume, blur, layout, ratio). GUI thread.
//
// Panels of other parts plug in by name from their own installer; the controller's tools ask
// for them with the names and seeds of PanelRequest.h (textEditView with the text in `layer` at
// 290 or 330, stickerView and stickerAnimView at 300, bgView with `isAdd` at 120, musicView with
// the music in `layer` at 80):
//
//     PanelHost::in(editor.panelPlace())->addPanel(panels::musicView, view,
//         [view, &controller = editor.controller()](const PanelRequest& request) {
//             view->setDelegate(&controller);
//             view->setMusicInfo(std::dynamic_pointer_cast<MusicInfo>(request.layer));
//         });
//
// Tools that open a screen instead ("Music", "Trim", "Template", the phone layout's "Sticker")
// are given to the controller with editor.controller().setToolAction(title, action).

#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

EditorPartInstaller installTools();

}  // namespace lumvik
