// The lumvik program: one window with the template gallery, the saved projects and the tutorial;
// one program per documents folder, ended with a status whatever ends it.

#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Program.h"
#include "app/ProgramEnding.h"
#include "app/SingleInstance.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/player/web/WebEngineSetup.h"
#include "lumvik/shell/IconLabelStyle.h"
#include "lumvik/shell/Translations.h"
#include "lumvik/store/Leftovers.h"
#include "lumvik/store/SharedManager.h"
#include "platform/foundation/Bundle.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build of the program starts with the options it needs whatever the environment
// holds (the environment still sets each option it names): the web engine frees some of its own
// objects through a pointer to a type of another size (inside libQt6WebEngineCore alone), and the
// GPU driver, fontconfig and the web engine keep allocations for the life of the process.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:detect_leaks=0";
}
#endif

namespace {

// How long the end waits for the thumbnails being made, from the window's going: the process
// ends within 5 s of it, cancelling the movie left taking at most a second more.
constexpr std::chrono::milliseconds kThumbnailsAfterClose{3000};

// Waits for the saved-project list handed to its writer, at most bound; true when it is written.
// Past the bound the file keeps the last list written whole.
bool finishSaving(std::chrono::milliseconds bound) {
    if (lumvik::SharedManager::shared().project.finishSaving(bound)) return true;
    std::fprintf(stderr,
                 "lumvik: the saved projects were still being written when the program "
                 "had to end; the file keeps the list last written whole\n");
    return false;
}

// The program from its application to the close of its last window; the status to end with.
int run(int& argc, char** argv, lumvik::ProgramEnding& ending) {
    // The web player's scheme and engine settings must be in place before the application exists.
    lumvik::player::prepareWebVideoPlayers();
    QApplication app(argc, argv);
    ending.displayOpened();
    QCoreApplication::setOrganizationName(QStringLiteral("Lumvik"));
    QCoreApplication::setApplicationName(QStringLiteral("lumvik"));
    lumvik::installTranslations();
    lumvik::installIconLabelStyle();
    // Before the saved projects are read: a second program on them would save over the first's.
    lumvik::SingleInstance instance(platform::documentsDirectory());
    const lumvik::SingleInstance::Claim claim = instance.claim();
    if (claim != lumvik::SingleInstance::Claim::sole) {
        std::printf("%s\n", qPrintable(instance.message()));
        std::fflush(stdout);
        if (claim == lumvik::SingleInstance::Claim::another) return 0;
    }
    QSettings settings;
    lumvik::Program program(settings);
    program.tellAboutClaim(claim, instance);
    instance.raise = [&program] { program.raiseWindow(); };
    ending.stop = [&program, &instance] {
        program.stop();
        // Within the stop's own bound, which ends the process regardless.
        finishSaving(std::chrono::seconds(lumvik::ProgramEnding::kStopSeconds - 2));
        instance.release();
        // Thumbnails still to be made are given up at once; the next start makes them.
        lumvik::finishThumbnails(std::chrono::milliseconds(0));
    };
    // The display gone: the list being written is finished first, as on a signal.
    ending.finishWriting = [] {
        finishSaving(std::chrono::seconds(lumvik::ProgramEnding::kStopSeconds - 2));
    };
    QTimer::singleShot(0, &ending, [&ending] { ending.eventLoopRunning(); });
    program.start();
    // Only the program that holds the folder's lock clears what killed runs left there.
    if (claim == lumvik::SingleInstance::Claim::sole) {
        lumvik::removeLeftoversLater(lumvik::SharedManager::shared().project);
        // So does it make the thumbnails that a run gave up at its end.
        lumvik::remakePendingThumbnails(lumvik::SharedManager::shared().project.projects);
    }
    // The folder is let go of as soon as the window is gone and the last save is on disk: a new
    // start must not find it taken by a process that is only tidying up.
    ending.finishClosing = [&settings, &instance] {
        const auto windowGone = std::chrono::steady_clock::now();
        // A minute is far more than writing even thousands of saved projects takes.
        finishSaving(std::chrono::minutes(1));
        settings.sync();
        instance.release();
        // The thumbnail a close left is finished if it can be soon; else the next start makes it.
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - windowGone);
        lumvik::finishThumbnails(
            std::max(kThumbnailsAfterClose - waited, std::chrono::milliseconds(0)));
    };
    return ending.windowClosed(app.exec());
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a logout, a signal, a display that cannot be opened or one that is lost ends
    // the program with a status and a line from here on, also while Qt opens the display.
    lumvik::ProgramEnding ending;
    const int status = run(argc, argv, ending);
    // The static objects' teardown would wait for work whose result nobody takes any more, as the
    // application's would (ProgramEnding::windowClosed).
    std::fflush(nullptr);
    ::_exit(status);
}
