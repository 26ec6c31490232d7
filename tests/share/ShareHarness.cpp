// share-harness MOVIE [--shots DIR]: lays the share screen over a stand-in editor window for
// MOVIE (as the exported "result.mov") with the desktop's targets, as after an export. With
// --shots, presses the Instagram, Instagram story and Snapchat buttons in turn, saves a picture
// of the screen with each message shown, and quits.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "lumvik/share/widgets/ShareScreen.h"

namespace {

// The window and the message box over it, as the user sees them.
QImage screenWith(QWidget& window, QWidget* box) {
    QImage shot = window.grab().toImage();
    if (box) {
        QPainter painter(&shot);
        const QImage message = box->grab().toImage();
        painter.drawImage(QPoint((shot.width() - message.width()) / 2, 60), message);
    }
    return shot;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumvik");
    QCommandLineParser parser;
    parser.addPositionalArgument("movie", "the exported movie");
    parser.addOption({"shots", "save the screens to DIR", "dir"});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().isEmpty()) parser.showHelp(1);

    QTemporaryDir documents;
    const QString movie = documents.filePath("result.mov");
    QFile::copy(parser.positionalArguments().first(), movie);
    QWidget editor;
    editor.setWindowTitle("Share");
    editor.resize(900, 640);
    QPalette ground = editor.palette();
    ground.setColor(QPalette::Window, QColor(58, 51, 64));
    editor.setPalette(ground);
    editor.setAutoFillBackground(true);
    (new QLabel("the editor", &editor))->move(20, 20);
    auto* screen = new lumvik::ShareScreen(movie, &editor, nullptr, documents.filePath("Videos"));
    QObject::connect(screen, &lumvik::ShareScreen::closed, &app, &QApplication::quit);
    editor.show();
    screen->show();

    if (parser.isSet("shots")) {
        const QDir shots(parser.value("shots"));
        const QStringList buttons{"toInsta", "toInstaStory", "toSnapchat"};
        auto step = std::make_shared<int>(0);
        auto* timer = new QTimer(&app);
        timer->setInterval(700);
        QObject::connect(timer, &QTimer::timeout, &app, [&, step, shots, buttons, timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                const QString name = shots.filePath("share-" + buttons.value(*step - 1) + ".png");
                screenWith(editor, box).save(name);
                std::printf("%s: %s\n", qPrintable(name), qPrintable(box->text()));
                box->accept();
                return;
            }
            if (*step == 0) screenWith(editor, nullptr).save(shots.filePath("share-screen.png"));
            if (*step >= buttons.size()) {
                timer->stop();
                QApplication::quit();
                return;
            }
            // Outside this slot: a timer's slot is not entered again while a message box waits.
            QTimer::singleShot(0, screen->button(buttons[(*step)++]), &QPushButton::click);
        });
        timer->start();
    }
    return app.exec();
}
