#pragma once
// The container of a file's viewer or information screen: the screen above a toolbar with the
// desktop's actions on the file (open, show in folder, copy path) and a trash button. GUI thread.

#include "lumvik/files/widgets/ViewController.h"

class QToolBar;

namespace lumvik::files {

enum class DesktopAction { openWithDefaultApplication, showInFileManager, copyPath };

class ActionsViewControllerDelegate {
  public:
    virtual ~ActionsViewControllerDelegate() = default;
    virtual void didRequestShare(DesktopAction action) = 0;
    virtual void didRequestRemoval() = 0;
};

class ActionsViewController : public ViewController {
    Q_OBJECT
  public:
    ActionsViewController(ViewController* contentViewController,
                          ActionsViewControllerDelegate* delegate, QWidget* parent = nullptr);

    ActionsViewControllerDelegate* delegate;  // not owned; may be null
    ViewController* contentViewController() const { return content_; }
    QToolBar* toolbar() const { return toolbar_; }

    void handleShareButtonTap(DesktopAction action);
    void handleTrashButtonTap();

  private:
    ViewController* content_;
    QToolBar* toolbar_;
};

}  // namespace lumvik::files
