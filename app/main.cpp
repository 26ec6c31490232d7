// The lumvik program: one window with the template gallery, the saved projects and the tutorial;
// one program per documents folder, ended with a status whatever ends it.

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "app/Program.h"
#include "app/ProgramEnding.h"
#include "app/SingleInstance.h"
#include "lumvik/player/web/WebEngineSetup.h"
#include "lumvik/shell/IconLabelStyle.h"
#include "lumvik/shell/Translations.h"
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

int main(int argc, char** argv) {
    // The web player's scheme and engine settings must be in place before the application exists.
    lumvik::player::prepareWebVideoPlayers();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumvik"));
    QCoreApplication::setApplicationName(QStringLiteral("lumvik"));
    // A logout, a signal or a lost display ends the program with a status from here on.
    lumvik::ProgramEnding ending;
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
    if (claim == lumvik::SingleInstance::Claim::unlocked) program.refuseSaving(instance.message());
    instance.raise = [&program] { program.raiseWindow(); };
    ending.stop = [&program, &instance] {
        program.stop();
        instance.release();
    };
    QTimer::singleShot(0, &ending, [&ending] { ending.eventLoopRunning(); });
    program.start();
    return app.exec();
}
