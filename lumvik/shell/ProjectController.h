#pragma once
// The saved-projects grid: every saved project in saved order, reloaded each time the screen is
// shown (so what the editor saved appears), opened in the editor in place on a click, deleted
// after a confirmation. Only the rows in view have cells, which are handed on to the rows that
// scroll in, so thousands of saved projects cost a screenful of cells; their thumbnails are
// decoded off the GUI thread at the cells' size. GUI thread.

#include <QList>
#include <QWidget>

#include "lumvik/shell/ProjectGrid.h"
#include "lumvik/shell/ProjectThumbnails.h"
#include "lumvik/shell/ShellContext.h"

class QMessageBox;
class QScrollArea;

namespace lumvik {

class ProjectCell;

class ProjectController : public QWidget {
    Q_OBJECT
  public:
    explicit ProjectController(ShellContext context, QWidget* parent = nullptr);
    ~ProjectController() override;

    // The cells of the rows in view, in the list's order; the first shows the project at
    // firstIndex().
    const QList<ProjectCell*>& cells() const { return cells_; }
    qsizetype firstIndex() const { return firstIndex_; }
    ProjectThumbnails& thumbnails() { return thumbnails_; }
    bool didShow() const { return didShow_; }

    // Rebuilds the cells from the saved list.
    void reload();
    // Opens the saved project at index itself in the editor.
    void openProject(qsizetype index);
    // Asks, in a window-modal alert, whether to delete project; "Yes" deletes it.
    QMessageBox* confirmDelete(const ProjectPtr& project);
    // Deletes project with its cell, and its files once the list without it is written; when
    // that write fails, the project is shown again and an alert says why. Nothing when it is no
    // longer saved.
    void deleteProject(const ProjectPtr& project);
    // The window-modal alert that the project dated name could not be deleted, and why.
    QMessageBox* showDeleteFailed(const QString& name, const QString& error);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutGrid();
    // Gives the rows in view their cells, and the cells their projects and thumbnails.
    void fillView();
    void showThumbnails();
    ProjectCell* makeCell();

    ShellContext context_;
    ProjectGrid grid_;
    QScrollArea* collection_;
    QList<ProjectCell*> cells_;
    qsizetype firstIndex_ = 0;
    QSizeF cellSize_;
    ProjectThumbnails thumbnails_;
    bool didShow_ = false;
};

}  // namespace lumvik
