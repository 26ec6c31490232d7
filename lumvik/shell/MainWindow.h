#pragma once
// The program's one window: a stack of screens whose bottom is the tab screen (home gallery,
// saved projects, tutorial). Closing asks the screen on top first. On a screen smaller than the
// editor's least size the window fits what the desktop's bars leave, and a screen over the tabs
// scrolls; the tab screen itself fits the window, its tabs always in view. GUI thread.

#include <QMainWindow>
#include <memory>

#include "lumvik/shell/ShellContext.h"

class QScrollArea;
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
    // The least size of a screen over the tabs for the layout: the editor's preview, its open
    // panel (scrolling where it is short) and timeline still fit, and it fits a 1024-wide screen
    // with the window's frame and a 1366x768 laptop screen with its desktop's bars.
    static QSize smallestSize(DeviceIdiom idiom);
    // The least size of the window on a screen whose bars leave available (unknown when empty):
    // smallestSize where it fits with the frame, else what fits (a screen then scrolls).
    static QSize leastSize(DeviceIdiom idiom, const QRect& available = {});

    // The window system's close while a modal box blocks the window: the screen on top is asked
    // as for any close; one that settles later closes the window then (closeApproved), when the
    // box is answered; one that lets the program end now takes the box away first.
    void closeWhileBlocked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The stack's least size for the screen on top: none for the tab screen, which fits any
    // window; the layout's least size for the others, less a scroll bar's width when it is
    // shorter than that (only the height then scrolls).
    void fitContent();

    QSize contentLeast_;
    QScrollArea* scroller_;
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
