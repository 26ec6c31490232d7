#pragma once
// The main window's stack of screens, the desktop form of the phone's navigation: the tab screen
// at the bottom, the editor pushed over it. A pushed screen that has a finished() signal is popped
// when it emits it. A screen that implements CloseGuard is asked before the window closes; one
// that cannot answer at once (it asks or saves first) settles later, and closeApproved() then
// says the window may close after all. GUI thread.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "lumvik/model/Project.h"

class QStackedWidget;
class QWidget;

namespace lumvik {

// Implemented by a pushed screen that must save or ask before the program ends.
class CloseGuard {
  public:
    virtual ~CloseGuard() = default;
    // True when the program may end now. False keeps the window open for now; a screen that has
    // started asking or saving then calls settled once: true when the program may end after all.
    virtual bool requestClose(std::function<void(bool mayClose)> settled) = 0;
};

// Makes the editor's screen for a project; isTemplate marks an unsaved template copy. The screen
// emits finished() when the user leaves it.
using EditorFactory =
    std::function<QWidget*(std::shared_ptr<lumvik::Project> project, bool isTemplate)>;

class Navigator : public QObject {
    Q_OBJECT
  public:
    // stack shows the screens; its current widget is the root, which is never popped.
    explicit Navigator(QStackedWidget* stack, QObject* parent = nullptr);

    // Shows screen over the others and owns it from now on.
    void push(QWidget* screen);
    // Removes and deletes the top screen (later, so a screen may pop itself); the root stays.
    void pop();
    QWidget* top() const;
    // Screens above the root.
    int depth() const;
    // Whether the top screen lets the program end now (true when it has no CloseGuard).
    // Screens from folders below the shell offer requestClose() and closeSettled(bool) by name.
    bool requestClose();

  signals:
    void topChanged(QWidget* top);
    // The screen asked last by requestClose has settled with a yes: close the window again.
    void closeApproved();

  private slots:
    void screenFinished();
    void screenCloseSettled(bool mayClose);

  private:
    void closeSettled(QWidget* screen, bool mayClose);

    QStackedWidget* stack_;
    QPointer<QWidget> root_;
    QPointer<QWidget> closeAsked_;  // the screen whose close is still being settled
};

}  // namespace lumvik
