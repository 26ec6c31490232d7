#include "Tour.h"

#include <QMainWindow>
#include <QString>

#include "Driver.h"
#include "Screen.h"
#include "Steps.h"

namespace drive {

QString keptText(int round) {
    return QStringLiteral("Kept in round %1").arg(round);
}

QString droppedText(int round) {
    return QStringLiteral("Dropped in round %1").arg(round);
}

namespace {

// The main window at the round's size: the one asked for, else the size it opened at.
void sizeWindow(Driver& driver, const TourOptions& options, int round) {
    static QSize opened;
    const auto wanted = [options, round] {
        return round == options.windowRound ? options.roundWindow : opened;
    };
    driver.add(
        QStringLiteral("the window's size for round %1").arg(round),
        [wanted] {
            QMainWindow* window = mainWindow();
            if (!window) return;
            if (!opened.isValid()) opened = window->size();
            window->resize(wanted());
        },
        [wanted] { return mainWindow() && mainWindow()->size() == wanted(); });
}

// The main window's native window, as the window system knows it, when first seen.
WId firstWindowId = 0;

// The window keeps the native window it opened with: one made again (as for a web view's
// surface) gets a new id, blinks, and is lost to whatever held the old id.
void expectSameNativeWindow(Driver& driver, const QString& after) {
    driver.add(QStringLiteral("the window's native window after %1").arg(after), [&driver, after] {
        QMainWindow* window = mainWindow();
        need(driver, window, QStringLiteral("the main window"));
        const WId id = window->internalWinId();
        if (!firstWindowId) firstWindowId = id;
        if (id != firstWindowId)
            driver.fail(QStringLiteral("the main window was made again after %1: native window "
                                       "%2, before %3")
                            .arg(after)
                            .arg(id, 0, 16)
                            .arg(firstWindowId, 0, 16));
    }, {});
}

void planRound(Driver& driver, const TourOptions& options, int round) {
    driver.add(QStringLiteral("round %1").arg(round), [&driver, round] { driver.setRound(round); },
               {});
    if (options.windowRound > 0) sizeWindow(driver, options, round);
    driver.waitFor(
        QStringLiteral("the gallery"),
        [] { return galleryOnTop() && !shown("lumvik::TemplateCell").isEmpty(); }, 60000);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("gallery")); },
               {});
    expectSameNativeWindow(driver, QStringLiteral("the start"));
    tapEveryChip(driver);
    tapChip(driver, round);

    // A template copy edited, exported, and kept after Escape on the question.
    openTemplate(driver, 0);
    selectOnTimeline(driver);
    driver.add(QStringLiteral("screenshot"),
               [&driver] { driver.shot(QStringLiteral("timeline-selection")); }, {});
    // The first category's first template has a row of every kind; the library's photo and
    // movie make two more.
    if (round == 1) {
        addFromMedia(driver, options.libraryPhoto, false);
        addFromMedia(driver, options.libraryMovie, true);
        tapEveryRow(driver);
        openLayerList(driver);
    }
    typeText(driver, keptText(round));
    addSticker(driver);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("edited")); },
               {});
    exportToShare(driver);
    leaveWithAnswer(driver, QStringLiteral("yes"));

    // Another copy edited and thrown away: Escape on the question, then "No". Its edits that
    // save at once (a sticker; a photo imported, or a layer deleted) must leave it out of the
    // list all the same.
    openTemplate(driver, 1);
    typeText(driver, droppedText(round));
    addSticker(driver);
    if (round == 1)
        addFromMedia(driver, options.libraryPhoto, false);
    else
        deleteLayer(driver, droppedText(round), false);
    leaveWithEscape(driver);
    expectNotSaved(driver, droppedText(round));

    // The saved one reopened, its text deleted, the delete undone and the project left: the
    // list keeps the text. The broken one exported and left at once.
    openTab(driver, 1, QStringLiteral("Projects"));
    expectProjects(driver, options.projectsAtStart + round);
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("projects")); },
               {});
    openProject(driver, 0, true);
    deleteLayer(driver, keptText(round), true);
    undoOnlyEdit(driver);
    leaveSaved(driver);
    openProject(driver, options.brokenProject, false);
    exportFailing(driver);
    expectProjects(driver, options.projectsAtStart + round);

    openTab(driver, 2, QStringLiteral("Tutorial"));
    driver.pause(2500);  // the web view's page
    driver.add(QStringLiteral("screenshot"), [&driver] { driver.shot(QStringLiteral("tutorial")); },
               {});
    expectSameNativeWindow(driver, QStringLiteral("the tutorial's web view"));
    openTab(driver, 0, QStringLiteral("Home"));
}

}  // namespace

void planTour(Driver& driver, const TourOptions& options) {
    for (int round = 1; round <= options.rounds; ++round) planRound(driver, options, round);
    if (options.ending.isEmpty()) {
        closeMainWindow(driver);
        return;
    }
    driver.waitFor(
        QStringLiteral("the gallery"),
        [] { return galleryOnTop() && !shown("lumvik::TemplateCell").isEmpty(); }, 60000);
    openTemplate(driver, 1);
    addSticker(driver);
    endProgram(driver, options.ending == QLatin1String("signal"));
}

}  // namespace drive
