#pragma once
// The program's one window: a stack of screens whose bottom is the tab screen (home gallery,
// saved projects, tutorial). Closing asks the screen on top first. GUI thread.

#include <QMainWindow>
#include <memory>

#include "lumvik/shell/ShellContext.h"

class QStackedWidget;
class QTabWidget;

namespace lumvik {

class ModalCloseRelay;
class ProjectController;
class TemplateController;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // context.navigator is filled in here: the screens open the editor on this window's stack.
    explicit MainWindow(ShellContext context, QWidget* parent = nullptr);
    ~MainWindow() override;

    Navigator* navigator() const { return navigator_; }
    QTabWidget* tabs() const { return tabs_; }
    TemplateController* templateController() const { return templates_; }
    ProjectController* projectController() const { return projects_; }
    // What a window's frame and title bar take beyond its size, at most.
    static constexpr QSize frameAllowance{16, 48};
    // The size the window opens at for the layout on a screen whose desktop bars leave available
    // (unknown when empty): the layout's own size where it fits with its frame, else what fits,
    // but never less than the least size.
    static QSize defaultSize(DeviceIdiom idiom, const QRect& available = {});
    // The least size the window can be made for the layout: the editor's preview, its open panel
    // (scrolling where it is short) and timeline still fit, and it fits a 1024-wide screen with
    // the window's frame and a 1366x768 laptop screen with its desktop's bars.
    static QSize smallestSize(DeviceIdiom idiom);

    // The window system's close while a modal box blocks the window: the screen on top is asked
    // as for any close; one that settles later closes the window then (closeApproved), when the
    // box is answered; one that lets the program end now takes the box away first.
    void closeWhileBlocked();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<ModalCloseRelay> closeRelay_;
    QStackedWidget* stack_;
    QTabWidget* tabs_;
    Navigator* navigator_;
    TemplateController* templates_;
    ProjectController* projects_;
};

// The tutorial tab until its player is part of the program: a plain page saying so.
QWidget* makeTutorialPlaceholder(QWidget* parent);

}  // namespace lumvik
