// The lumvik program: one window with the template gallery, the saved projects and the tutorial.

#include <QApplication>
#include <QSettings>

#include "app/Program.h"
#include "lumvik/player/web/WebEngineSetup.h"
#include "lumvik/shell/Translations.h"

int main(int argc, char** argv) {
    // The web player's scheme and engine settings must be in place before the application exists.
    lumvik::player::prepareWebVideoPlayers();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumvik"));
    QCoreApplication::setApplicationName(QStringLiteral("lumvik"));
    lumvik::installTranslations();
    QSettings settings;
    lumvik::Program program(settings);
    program.start();
    return app.exec();
}
