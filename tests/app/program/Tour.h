#pragma once
// The steps of a session as a person goes through the program, for the driver to walk: per round
// the gallery and its category chips, a template opened and edited (a layer chosen on the
// timeline, in the first round a photo and a movie added through Media from the library, every
// kind of row chosen with each kind of panel open and the layers dialog opened; a text typed, a
// sticker added), exported at 720 to the share screen, the save
// question answered with Escape (the editor stays) and then "Yes"; a second template edited (a
// text, a sticker, a photo imported or a layer deleted) and left with "No"; the Projects tab, the
// saved project reopened, its text deleted and the delete undone, and left; the project whose
// background file is missing exported (the alert, OK, back at once); the Tutorial tab. After the
// last round the window is closed.

#include <QSize>
#include <QString>

namespace drive {

class Driver;

struct TourOptions {
    int rounds = 2;
    int projectsAtStart = 1;  // the saved projects the list held when the program started
    int brokenProject = 0;    // the grid index of the project whose background file is missing
    // A photo and a movie of the user's picture and video folders, added through Media.
    QString libraryPhoto = QStringLiteral("tour-photo.jpg");
    QString libraryMovie = QStringLiteral("tour-movie.mp4");
    // One round walked with the main window at another size (as another screen opens it), the
    // others at the size it opened at; 0: none.
    int windowRound = 0;
    QSize roundWindow;
    // "signal" or "display": after the rounds, a template copy is opened and given a sticker
    // (which saves at once), and the program is then ended by SIGTERM or by its display's loss
    // (which the runner brings about) instead of by the window's close.
    QString ending;
};

// The text typed in round's kept and discarded template copies, to be found (or not) in the
// saved list afterwards.
QString keptText(int round);
QString droppedText(int round);

void planTour(Driver& driver, const TourOptions& options);

}  // namespace drive
