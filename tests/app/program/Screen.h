#pragma once
// What the driver sees of the program and how it touches it: widgets found by class name, object
// name or text among those on screen, and real input (mouse clicks and keys) delivered through
// the window system interface, so that modal dialogs block, popups close and shortcuts fire as
// they do for a person. Knows only Qt, so it can be loaded into any build of the program.
// GUI thread only.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

class QWidget;
class QMainWindow;
class QMessageBox;
class QStackedWidget;

namespace drive {

// The program's main window (the visible QMainWindow).
QMainWindow* mainWindow();
// The window's stack of screens (inside the scroll area that holds it on a small screen).
QStackedWidget* screens();
// The screen on top of the window's stack of screens (the tabs when no screen is pushed).
QWidget* topScreen();

// The visible widgets that inherit className, in reading order (top to bottom, then along).
QList<QWidget*> shown(const char* className, const QWidget* within = nullptr);
// The first visible widget of that object name (and class), or null.
QWidget* shownNamed(const QString& objectName, const char* className = "QWidget",
                    const QWidget* within = nullptr);
// The visible message box of that object name, or null.
QMessageBox* shownBox(const QString& objectName);
// The object names of the visible widgets whose name starts with prefix, sorted.
QStringList shownNames(const QString& prefix, const QWidget* within = nullptr);

// A left click at a point of widget (by default the middle of its part in view).
void click(QWidget* widget, QPoint at = QPoint(-1, -1));
// A left-button drag on widget from one point to another in that many even moves, as a quick
// hand's drag reaches the program: each move is answered (and painted) before the next.
void drag(QWidget* widget, QPoint from, QPoint to, int moves);
// A key click into the window of widget, as the keyboard sends it to its focused widget.
void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text (Latin-1 letters, digits, space) into the window of widget.
void type(QWidget* widget, const QString& text);
// Asks the window to close, as its title bar's close button does.
void closeWindow(QWidget* window);

// The top-level widgets on screen and the texts of the message boxes, for a failure line.
QString describeScreen();
// The screen as shown: the X screen when there is one, else the windows drawn one over another.
QImage grabScreen();

}  // namespace drive
