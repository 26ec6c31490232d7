// Steps in the window's shell: the tabs, the gallery's chips and cells, the projects grid and the
// window's close button or another end of the program.

#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>

#include "Driver.h"
#include "Screen.h"
#include "Steps.h"

namespace drive {

namespace {

// The tab widget is page 0 of the window's stack, so it is found even while another screen is
// pushed on top of it. Null when there is no stack, the stack is empty or page 0 is of another
// class.
QTabWidget* tabs() {
    QStackedWidget* stack = screens();
    return stack && stack->count() ? qobject_cast<QTabWidget*>(stack->widget(0)) : nullptr;
}

// Cells whose centre a click can reach: the grids scroll, and a cell out of view gets nothing.
QList<QWidget*> reachable(const char* className) {
    QList<QWidget*> cells;
    // Keeps the reading order of shown(), so an index names the same cell in two calls as long as
    // nothing scrolls or is remade between them. A cell cut off at the edge still counts when its
    // centre shows.
    for (QWidget* cell : shown(className))
        if (cell->visibleRegion().contains(cell->rect().center())) cells.append(cell);
    return cells;
}

// Scrolls the grid that holds cell until the cell is in view, as the wheel would.
void bringIntoView(QWidget* cell) {
    // Stops at the nearest scroll area above the cell; a cell inside none is left where it is.
    for (QWidget* up = cell->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            // Margins of 0 scroll no further than it takes to show the cell.
            area->ensureWidgetVisible(cell, 0, 0);
            return;
        }
}

}  // namespace

// Callers such as openTab ignore the result and use their own pointer unchecked afterwards, so
// they rely on fail() not returning.
QWidget* need(Driver& driver, QWidget* widget, const QString& what) {
    if (!widget) driver.fail(what + QStringLiteral(" is not on screen"));
    return widget;
}

// Looks at the top screen alone: an editor with another screen pushed over it gives null.
QWidget* editorOnTop() {
    QWidget* top = topScreen();
    return top && top->objectName() == QLatin1String("EditController") && top->isVisible()
               ? top
               : nullptr;
}

bool hudShown() {
    return !shown("lumvik::RZProgressBackgroundView").isEmpty();
}

// Compares pointers, and the test of top first keeps two nulls (no window yet) from counting as a
// match.
bool galleryOnTop() {
    QWidget* top = topScreen();
    return top && top == tabs() && top->isVisible() && !hudShown();
}

// Both lookups are confined to the editor, so widgets of the same names elsewhere don't count.
// openTemplate and openProject wait on this before later steps touch the editor.
bool editorReady() {
    QWidget* editor = editorOnTop();
    return editor && !shownNames(QStringLiteral("tool_"), editor).isEmpty() &&
           shownNamed(QStringLiteral("timelineView"), "QWidget", editor);
}

void openTab(Driver& driver, int index, const QString& name) {
    driver.add(
        QStringLiteral("the %1 tab").arg(name),
        [&driver, index] {
            QTabWidget* tabWidget = tabs();
            need(driver, tabWidget, QStringLiteral("the tab bar"));
            QTabBar* bar = tabWidget->tabBar();
            // tabRect() is in the bar's own coordinates, so the click has to go to the bar and not
            // to the tab widget.
            click(bar, bar->tabRect(index).center());
        },
        [index] {
            // Looked up afresh at each check. galleryOnTop() comes first because it is true only
            // when tabs() is not null, which makes the uses of tabWidget after it valid.
            QTabWidget* tabWidget = tabs();
            return galleryOnTop() && tabWidget->currentIndex() == index &&
                   tabWidget->currentWidget()->isVisible();
        });
}

void tapEveryChip(Driver& driver) {
    driver.add(QStringLiteral("the category chips"),
               [&driver] {
                   // Counted when the step runs, since the chips don't exist yet while the tour is
                   // being planned.
                   const int count = int(reachable("lumvik::CategoryCell").size());
                   if (count == 0) driver.fail(QStringLiteral("no category chip is in view"));
                   std::deque<Step> taps;
                   for (int i = 0; i < count; ++i)
                       taps.push_back(
                           Step{QStringLiteral("chip %1 of %2").arg(i + 1).arg(count),
                                [&driver, i] {
                                    // A tap may remake the chips, so each one finds them again by
                                    // index instead of holding pointers from the count.
                                    const QList<QWidget*> chips = reachable("lumvik::CategoryCell");
                                    if (i >= chips.size())
                                        driver.fail(QStringLiteral("the chips went away"));
                                    click(chips.at(i));
                                },
                                [&driver] {
                                    // Long enough for the grid to be remade and its cells to
                                    // start their previews.
                                    return driver.elapsed() > 250 &&
                                           !reachable("lumvik::TemplateCell").isEmpty();
                                },
                                10000});
                   // Put directly after this step, ahead of the steps planned earlier; adding them
                   // at the end would tap chips after the whole tour.
                   driver.insertNext(std::move(taps));
               },
               {});
}

void tapChip(Driver& driver, int round) {
    driver.add(
        QStringLiteral("a category chip"),
        [&driver, round] {
            const QList<QWidget*> chips = reachable("lumvik::CategoryCell");
            if (chips.isEmpty()) driver.fail(QStringLiteral("no category chip is in view"));
            // Rounds count from 1, so round 1 takes chip 0; with 5 chips in view, round 6 is back
            // at chip 0.
            click(chips.at((round - 1) % chips.size()));
        },
        [&driver] {
            // The old grid's cells may still be up right after the click, so their presence alone
            // could pass too early; the elapsed time rules that out.
            return driver.elapsed() > 400 && !reachable("lumvik::TemplateCell").isEmpty();
        });
}

void openTemplate(Driver& driver, int which) {
    driver.add(
        QStringLiteral("open template %1").arg(which),
        [&driver, which] {
            const QList<QWidget*> cells = reachable("lumvik::TemplateCell");
            if (cells.isEmpty()) driver.fail(QStringLiteral("no template cell is in view"));
            // Wraps round instead of failing: with 3 cells in view, template 4 opens cell 1.
            click(cells.at(which % cells.size()));
        },
        editorReady, 30000);
    driver.pause(800);  // the preview's first frames
}

void expectProjects(Driver& driver, int count) {
    driver.add(
        QStringLiteral("%1 saved projects shown").arg(count), {},
        [count] {
            // Without the null check a missing grid would pass null to shown(), which then
            // searches everything on screen. Cells scrolled out of view are counted too, as
            // shown() is used and not reachable().
            const QWidget* grid = shownNamed(QStringLiteral("ProjectController"));
            return grid && shown("lumvik::ProjectCell", grid).size() == count;
        },
        5000);
}

void openProject(Driver& driver, int which, bool last) {
    driver.add(
        last ? QStringLiteral("open the last saved project")
             : QStringLiteral("open saved project %1").arg(which),
        [&driver, which, last] {
            // Takes cells out of view as well, because the wanted one is scrolled to below.
            const QList<QWidget*> cells = shown("lumvik::ProjectCell");
            // With no cells, last gives -1, which the range check turns into a failure.
            const int index = last ? int(cells.size()) - 1 : which;
            if (index < 0 || index >= cells.size())
                driver.fail(
                    QStringLiteral("no project cell %1 of %2").arg(index).arg(cells.size()));
            // In reading order, which is the list's order.
            QWidget* cell = cells.at(index);
            bringIntoView(cell);
            // The point is relative to the cell, so the scrolling doesn't shift it: a cell of 200
            // by 160 is clicked at (100, 120).
            click(cell, QPoint(cell->width() / 2, cell->height() * 3 / 4));
        },
        editorReady, 30000);
    driver.pause(800);
}

void closeMainWindow(Driver& driver) {
    driver.add(
        QStringLiteral("close the window"),
        [&driver] { closeWindow(need(driver, mainWindow(), QStringLiteral("the main window"))); },
        [] { return mainWindow() == nullptr; }, 60000);
}

void expectNotSaved(Driver& driver, const QString& text) {
    const QString list = qEnvironmentVariable("LUMVIK_DOCUMENTS") + QStringLiteral("/projects");
    // A write handed over before is let land: the file unchanged for a second.
    auto last = std::make_shared<std::pair<QDateTime, qint64>>();
    // The check runs many times and its captures are const copies, so the last state seen and the
    // timer live behind shared pointers to carry over from one call to the next.
    auto since = std::make_shared<QElapsedTimer>();
    driver.waitFor(
        QStringLiteral("the saved list settled"),
        [list, last, since] {
            const QFileInfo file(list);
            const std::pair now{file.lastModified(), file.size()};
            // The first check has no valid timer and just records a baseline. Any later change
            // starts the second again: a write seen at 400 ms means the wait ends at 1400 ms at
            // the earliest.
            if (!since->isValid() || now != *last) {
                *last = now;
                since->start();
                return false;
            }
            return since->elapsed() >= 1000;
        },
        30000);
    driver.add(QStringLiteral("the saved list without \"%1\"").arg(text),
               [&driver, list, text] {
                   // Must come after the wait above, or a write still under way could add the text
                   // once the file has been read.
                   QFile file(list);
                   if (!file.open(QIODevice::ReadOnly))
                       driver.fail(QStringLiteral("the saved list cannot be read"));
                   if (file.readAll().contains(text.toUtf8()))
                       driver.fail(QStringLiteral("the saved list holds the copy thrown away"));
               },
               {});
}

void endProgram(Driver& driver, bool bySignal) {
    // The condition is constantly false, so the step can't complete: it lasts until the process
    // ends or its time runs out.
    driver.add(
        bySignal ? QStringLiteral("end the program by SIGTERM")
                 : QStringLiteral("end the program by the display's loss"),
        [bySignal] {
            std::fprintf(stdout, "lumvik-drive: ending the program\n");
            // Standard output into a pipe is buffered, and the signal may end the process before
            // it is written; the runner needs the line to know when to take the display away.
            std::fflush(stdout);
            if (bySignal) ::kill(::getpid(), SIGTERM);
        },
        [] { return false; }, 60000);
}

}  // namespace drive
