// files-harness [FOLDER] [--shot OUT.png --after MS]: opens the file browser on the documents
// folder (FOLDER becomes the documents folder when given) in a window of its own and prints what
// the user chose. With --shot, saves a picture of the window after MS milliseconds and quits.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "lumvik/files/Configuration.h"
#include "lumvik/files/widgets/FolderBrowserViewController.h"

namespace {

struct PrintingDelegate : lumvik::files::FolderBrowserViewControllerDelegate {
    void didFinish(lumvik::files::FolderBrowserViewController*) override {
        std::printf("finished\n");
        QApplication::quit();
    }
    void didChooseURLs(lumvik::files::FolderBrowserViewController*,
                       const QList<QUrl>& urls) override {
        for (const QUrl& url : urls) std::printf("chosen: %s\n", qPrintable(url.toLocalFile()));
        QApplication::quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The web view's PDF viewer runs without its sandbox when started as root.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumvik");
    QCommandLineParser parser;
    parser.addPositionalArgument("folder", "the folder to use as the documents folder");
    parser.addOption({"shot", "save a picture of the window to FILE", "file"});
    parser.addOption({"after", "milliseconds before the picture", "ms", "1500"});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        qputenv("LUMVIK_DOCUMENTS",
                QDir(parser.positionalArguments().first()).absolutePath().toUtf8());

    PrintingDelegate delegate;
    lumvik::files::FolderBrowserViewController browser;
    browser.delegate = &delegate;
    browser.resize(440, 760);
    browser.show();
    if (parser.isSet("shot")) {
        QTimer::singleShot(parser.value("after").toInt(), &browser, [&] {
            browser.grab().save(parser.value("shot"));
            QApplication::quit();
        });
    }
    return app.exec();
}
