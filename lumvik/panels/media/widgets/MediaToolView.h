#pragma once
// The base of the media panels: a tool panel that the editor empties (clearContent) when it
// leaves the panel area and fills (reloadContent) once it has been laid in. GUI thread.

#include <QWidget>

namespace lumvik {

class MediaToolView : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    // Stops what the panel shows that is alive (previews) and drops the cells that hold them.
    virtual void clearContent() {}
    // Fills the panel for the current selection, after it has been laid into the panel area.
    virtual void reloadContent() {}
};

}  // namespace lumvik
