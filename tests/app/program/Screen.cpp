/*
 * Finds the program's visible widgets, sends them mouse and keyboard input, and describes or
 * pictures what is on screen. The lookups build on one another: the named searches filter the
 * sorted list of visible widgets, and the top screen is reached through the main window's stack.
 * Input goes to the native window that holds the widget, after that window has been made active,
 * so Qt's own dispatch decides which widget receives it. Widgets are looked up afresh on each call
 * and nothing is cached, so a returned pointer is good only until events run that may delete the
 * widget.
 */
#include "Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace drive {

namespace {

// A null within accepts every widget. isAncestorOf stops at window borders, so a dialog parented
// to within does not count as inside it.
bool inside(const QWidget* widget, const QWidget* within) {
    return !within || widget == within || within->isAncestorOf(widget);
}

QPoint globalTopLeft(const QWidget* widget) {
    return widget->mapToGlobal(QPoint(0, 0));
}

}  // namespace

QMainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QStackedWidget* screens() {
    QMainWindow* window = mainWindow();
    return window ? window->findChild<QStackedWidget*>(QStringLiteral("screens")) : nullptr;
}

// The page added last counts as the top one, whichever page the stack has as current. Null when
// there is no main window, no stack or no page.
QWidget* topScreen() {
    QStackedWidget* stack = screens();
    return stack && stack->count() ? stack->widget(stack->count() - 1) : nullptr;
}

QList<QWidget*> shown(const char* className, const QWidget* within) {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits(className) && widget->isVisible() && inside(widget, within))
            found.append(widget);
    // Reading order: rows top down, each row from the side the language starts on.
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    // Two widgets share a row only when their tops are equal to the pixel. Right to left compares
    // right edges: a widget at x 10 of width 100 ends at 110 and comes before one at x 60 of width
    // 20, which ends at 80.
    std::sort(found.begin(), found.end(), [rightToLeft](const QWidget* a, const QWidget* b) {
        const QPoint p = globalTopLeft(a), q = globalTopLeft(b);
        if (p.y() != q.y()) return p.y() < q.y();
        return rightToLeft ? globalTopLeft(a).x() + a->width() > globalTopLeft(b).x() + b->width()
                           : p.x() < q.x();
    });
    return found;
}

// When several visible widgets share the name, the first in reading order wins.
QWidget* shownNamed(const QString& objectName, const char* className, const QWidget* within) {
    for (QWidget* widget : shown(className, within))
        if (widget->objectName() == objectName) return widget;
    return nullptr;
}

QMessageBox* shownBox(const QString& objectName) {
    return qobject_cast<QMessageBox*>(shownNamed(objectName, "QMessageBox"));
}

QStringList shownNames(const QString& prefix, const QWidget* within) {
    QStringList names;
    // A name borne by several visible widgets is listed once for each of them.
    for (QWidget* widget : shown("QWidget", within))
        if (widget->objectName().startsWith(prefix)) names.append(widget->objectName());
    names.sort();
    return names;
}

namespace {

// The window of widget, given the keyboard first as a window manager does on a click: Xvfb has
// none, and a window without the keyboard has inactive graphics scenes and no text focus.
QWindow* activeWindowOf(QWidget* widget) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    // A popup is left as it is. For other windows the wait runs the event loop for up to a second,
    // and its outcome is ignored, so the input is sent even if activation never came.
    if (window && !top->isActiveWindow() && top->windowType() != Qt::Popup) {
        top->activateWindow();
        (void)QTest::qWaitFor([top] { return top->isActiveWindow(); }, 1000);
    }
    return window;
}

}  // namespace

void click(QWidget* widget, QPoint at) {
    // By default the middle of the part in view: a cell of a scrolled grid may be cut.
    if (at == QPoint(-1, -1)) {
        const QRegion visible = widget->visibleRegion();
        // For a cell 100 pixels high with only its lower 40 in view, the visible part spans 60 to
        // 99 and the click lands at 79; the middle of the whole cell, 49, would be out of view.
        // With nothing visible the whole rectangle is used.
        at = (visible.isEmpty() ? widget->rect() : visible.boundingRect()).center();
    }
    // Activating the window runs events, which may delete the widget; the guarded pointer then
    // turns null and no click is sent.
    QPointer<QWidget> target(widget);
    QWindow* window = activeWindowOf(widget);
    if (!window || !target) return;
    if (qEnvironmentVariableIsSet("LUMVIK_DRIVE_TRACE")) {
        const QWidget* under = QApplication::widgetAt(widget->mapToGlobal(at));
        std::fprintf(stdout, "lumvik-drive: click on %s \"%s\" lands on %s \"%s\"\n",
                     widget->metaObject()->className(), qPrintable(widget->objectName()),
                     under ? under->metaObject()->className() : "nothing",
                     under ? qPrintable(under->objectName()) : "");
    }
    // The position is turned into window coordinates, so a widget lying over this one gets the
    // click, as it would from a hand.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void drag(QWidget* widget, QPoint from, QPoint to, int moves) {
    QPointer<QWidget> target(widget);
    QWindow* window = activeWindowOf(widget);
    if (!window || !target) return;
    const auto at = [&](QPoint p) { return target->mapTo(target->window(), p); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(from));
    const QPoint way = to - from;
    moves = std::max(moves, 1);
    // Each point is worked out from the start, so rounding does not add up and the last move lands
    // exactly on the end: 100 pixels up in 6 moves passes -17, -33, -50, -67, -83 and -100. A
    // move's handlers may delete the widget, which ends the drag there.
    for (int i = 1; i <= moves && target; ++i) QTest::mouseMove(window, at(from + way * i / moves));
    if (target) QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to));
}

// The window passes the key to its focus widget, so the widget given here chooses the window and
// must already have the focus to get the key itself.
void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = activeWindowOf(widget)) QTest::keyClick(window, Qt::Key(key), modifiers);
}

void type(QWidget* widget, const QString& text) {
    QWindow* window = activeWindowOf(widget);
    if (!window) return;
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

void closeWindow(QWidget* window) {
    // Closing through the native window lets the widget's closeEvent run and refuse. A widget that
    // has no native window yet is left alone.
    if (QWindow* handle = window->windowHandle()) handle->close();
}

QString describeScreen() {
    QStringList parts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) continue;
        QString line =
            QStringLiteral("%1 \"%2\"")
                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            line += QStringLiteral(" text \"%1\"").arg(box->text());
        parts.append(line);
    }
    if (QWidget* top = topScreen())
        parts.append(
            QStringLiteral("top screen %1 \"%2\"")
                .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName()));
    if (QWidget* active = QApplication::activeWindow())
        parts.append(QStringLiteral("active window \"%1\"").arg(active->objectName()));
    if (QWidget* focus = QApplication::focusWidget())
        parts.append(
            QStringLiteral("focus %1 \"%2\"")
                .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName()));
    if (QWidget* modal = QApplication::activeModalWidget())
        parts.append(QStringLiteral("modal \"%1\"").arg(modal->objectName()));
    return parts.join(QStringLiteral("; "));
}

QImage grabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen)
        return screen->grabWindow(0).toImage();
    // Offscreen there is no screen to read back: the main window is drawn first, the dialogs
    // and popups over it.
    QImage image(screen ? screen->size() : QSize(1280, 900), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) windows.append(widget);
    // The partition is stable, so dialogs and popups keep their order among themselves while main
    // windows move to the front and are painted first.
    std::stable_partition(windows.begin(), windows.end(),
                          [](const QWidget* widget) { return widget->inherits("QMainWindow"); });
    for (QWidget* widget : windows)
        painter.drawPixmap(widget->geometry().topLeft(), widget->grab());
    return image;
}

}  // namespace drive
