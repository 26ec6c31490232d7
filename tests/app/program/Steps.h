#pragma once
// The steps the tour is made of, each added to the driver as one or a few steps that act on the
// screen and wait for its answer. Names of widgets are the program's object and class names.

#include <QString>

class QWidget;

namespace drive {

class Driver;

// What is on screen.
QWidget* editorOnTop();  // the editor when it is the top screen and shown, else null
bool galleryOnTop();     // the tabs are the top screen, and no HUD covers them
// The progress HUD, which takes every click while it is up and while it fades out.
bool hudShown();
bool editorReady();  // the editor with its tool bar and timeline
// The widget, or the end of the run naming what was missing.
QWidget* need(Driver& driver, QWidget* widget, const QString& what);

// Shell: the tabs, the category chips, a template cell, a project cell.
void openTab(Driver& driver, int index, const QString& name);
void tapEveryChip(Driver& driver);
void tapChip(Driver& driver, int round);
void openTemplate(Driver& driver, int which);
void expectProjects(Driver& driver, int count);
void openProject(Driver& driver, int which, bool last);
// The saved list (the documents folder's "projects"), once no write changes it, does not hold
// text.
void expectNotSaved(Driver& driver, const QString& text);

// Editor.
void showMainTools(Driver& driver);
void selectOnTimeline(Driver& driver);
// Every kind of row chosen with no panel and with each kind of panel open, each panel then
// closed by its close control; the template must have every kind of row.
void tapEveryRow(Driver& driver);
// Adds the library's photo (or movie) of that file name through the Media tool and its picker;
// its row then counts among every kind of row.
void addFromMedia(Driver& driver, const QString& name, bool movie);
// Imports the music file at path through the Music tool and its file dialog.
void addMusic(Driver& driver, const QString& path);
// Chooses the text's row, which opens the text panel.
void openTextPanel(Driver& driver);
// Opens the layers dialog, and closes it by its close button.
void openLayerList(Driver& driver);
// Deletes, in the layers dialog, the text layer showing text (with thatText), or the first layer
// that does not show it.
void deleteLayer(Driver& driver, const QString& text, bool thatText);
// Undo, once: the visit's only edit, so that nothing is left to undo.
void undoOnlyEdit(Driver& driver);
void typeText(Driver& driver, const QString& text);
void addSticker(Driver& driver);
// Exports at 720 and waits for the share screen, which it then closes unless closeShare is false.
void exportToShare(Driver& driver, bool closeShare = true);
// The export button, then the quality of that label ("720", "1080", "2048") on its sheet.
void chooseQuality(Driver& driver, const QString& label);
// The export's end: the share screen, with the HUD gone.
void waitForShareScreen(Driver& driver);
void exportFailing(Driver& driver);
void leaveWithEscape(Driver& driver);
void leaveWithAnswer(Driver& driver, const QString& answer);  // "yes" or "no"
void leaveSaved(Driver& driver);

// The window's close button; the process must then end by itself.
void closeMainWindow(Driver& driver);
// Says on standard output that the program is to end now ("lumvik-drive: ending the program"),
// and with bySignal sends it SIGTERM; else the runner takes its display away.
void endProgram(Driver& driver, bool bySignal);

}  // namespace drive
