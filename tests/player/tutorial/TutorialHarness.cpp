// Shows the tutorial screen in a window of its own, as the main window's tutorial tab will.
//   tutorial_harness [--dark] [--screenshot FILE [--after MILLISECONDS]]
// With --screenshot the window's pixels are saved once the time has passed, and it closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include "lumvik/player/tutorial/ContentView.h"
#include "lumvik/player/web/WebEngineSetup.h"

int main(int argc, char** argv) {
    lumvik::player::prepareWebVideoPlayers({true});
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"dark", "Use a dark palette."});
    parser.addOption({"screenshot", "Save the window's pixels to FILE and quit.", "FILE"});
    parser.addOption({"after", "Milliseconds before the screenshot (default 6000).", "MS", "6000"});
    parser.process(app);

    if (parser.isSet("dark")) {
        app.setStyle(QStyleFactory::create("Fusion"));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(45, 45, 48));
        dark.setColor(QPalette::ButtonText, Qt::white);
        app.setPalette(dark);
    }

    lumvik::player::ContentView view;
    view.setWindowTitle(view.title());
    view.resize(900, 720);
    view.show();

    if (parser.isSet("screenshot")) {
        const QString file = parser.value("screenshot");
        QTimer::singleShot(parser.value("after").toInt(), &app, [&view, file] {
            view.screen()->grabWindow(view.winId()).save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
