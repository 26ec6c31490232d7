#pragma once
// The home gallery: the strip of category chips, the chosen category's name, and the grid of its
// templates, each looping its preview movie while it is on screen. A click on a template opens the
// editor on a dated copy. Only the cells inside the grid's visible area have a player. GUI thread.

#include <QList>
#include <QPointer>

#include "lumvik/shell/BaseController.h"
#include "lumvik/shell/ShellContext.h"
#include "lumvik/shell/TemplateGallery.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace lumvik {

class CategoryCell;
class TemplateCell;

class TemplateController : public BaseController {
    Q_OBJECT
  public:
    explicit TemplateController(ShellContext context, QWidget* parent = nullptr);
    ~TemplateController() override;

    TemplateGallery& gallery() { return gallery_; }
    const QList<CategoryCell*>& chipCells() const { return chips_; }
    const QList<TemplateCell*>& templateCells() const { return cells_; }
    QLabel* titleLabel() const { return lbTitle_; }
    // Cells that hold a player now.
    int livePlayerCount() const;

    // Opens the editor on a copy of template dated today and returns the copy (null when there
    // is no editor or navigation stack to open it on).
    ProjectPtr openTemplate(const ProjectPtr& templateProject);
    void openSocialPage();

  signals:
    // A template cell drew a movie frame for the first time since the screen was made.
    void firstPreviewFrameShown();

  protected:
    void requestTrackingLater() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chipClicked(int index);
    void rebuildChips();
    void rebuildGrid();
    void layoutChips();
    void layoutGrid();
    // Starts the cells that came into view, stops those that left it.
    void updatePlayback();
    void tellAboutKeptCopy();

    ShellContext context_;
    TemplateGallery gallery_;
    QLabel* lbTitle_;
    QToolButton* socialButton_;
    QScrollArea* collectionCategory_;
    QScrollArea* collectionItems_;
    QList<CategoryCell*> chips_;
    QList<TemplateCell*> cells_;
    bool isLoaded_ = false;
    bool firstFrameSeen_ = false;
};

}  // namespace lumvik
