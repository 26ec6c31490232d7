#pragma once
// The base of every tool panel of the editor. A panel is made once with the editor and reused:
// the host calls clearContent when the panel leaves the panel area and reloadContent after it
// has been laid into it, any number of times and in that order. Both do nothing here; override
// them to stop and drop live content (preview players) and to fill the panel for the current
// selection. GUI thread.

#include <QWidget>

#include "lumvik/panels/base/ContentClear.h"

namespace lumvik {

class BaseToolView : public QWidget, public ContentClear {
    Q_OBJECT
  public:
    explicit BaseToolView(QWidget* parent = nullptr);

    void clearContent() override;
    virtual void reloadContent();
};

}  // namespace lumvik
