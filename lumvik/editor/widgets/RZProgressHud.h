#pragma once
// The editor's progress HUD: the program's RZProgress, configured as the editor shows it (the
// turning ring in the editor's green, 30 points above the centre, with the given message).
// GUI thread.

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class RZProgressHud : public ProgressHud {
  public:
    void show(const QString& message) override;
    void setPercent(int64_t percent) override;
    void dismiss() override;
};

}  // namespace lumvik
