#pragma once
// The imports' part of the editor screen: the document picker and alerts as dialogs over the
// editor, the embedded photo picker in the panel place and the trim screen, handed to the
// editor's controller as its import services. GUI thread.
//
//     EditorWidgetServices{.installers = {importsInstaller()}}

#include "lumvik/editor/imports/widgets/PickerPanelPart.h"
#include "lumvik/editor/widgets/EditorWidget.h"

namespace lumvik {

// The picker view of the program's photo picker.
PickerViewMaker standardPickerView();

// Installs the imports' services; maker makes the embedded picker's view. Services given in
// overrides (tests' fakes) replace the real ones.
EditorPartInstaller importsInstaller(PickerViewMaker maker = standardPickerView(),
                                     ImportServices overrides = {});

}  // namespace lumvik
