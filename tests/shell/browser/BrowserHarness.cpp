// browser-harness [--category N] [--step K] [--shot OUT.png --after MS] [--size WxH]: shows the
// template browser on the shipped catalogue over a stand-in editor window and prints what Done
// hands to the editor. Nothing in the program opens the browser; this is how it is seen. With
// --shot, saves a picture of the window after MS milliseconds (after choosing category N and
// stepping K templates on) and quits.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/shell/browser/TabCategoryCell.h"
#include "lumvik/shell/browser/TabTemplateController.h"
#include "lumvik/shell/browser/TemplateStripView.h"
#include "lumvik/store/SharedManager.h"

namespace {

struct PrintingEditor : lumvik::TabTemplateDelegate {
    void applyTemplate(int categoryIndex, int templateIndex) override {
        std::printf("applyTemplate(%d, %d)\n", categoryIndex, templateIndex);
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumvik");
    QCommandLineParser parser;
    parser.addOption({"category", "the category tab to choose", "index", "0"});
    parser.addOption({"step", "templates to move on before the picture", "count", "0"});
    parser.addOption({"shot", "save a picture of the window to FILE", "file"});
    parser.addOption({"after", "milliseconds before the picture", "ms", "2500"});
    parser.addOption({"size", "the window's size", "WxH", "1100x760"});
    parser.addHelpOption();
    parser.process(app);

    const QStringList size = parser.value("size").split('x');
    QWidget editor;
    editor.setWindowTitle("Template browser");
    editor.resize(size.value(0).toInt(), size.value(1).toInt());
    auto* behind = new QLabel("the editor", &editor);
    behind->move(20, 20);

    const auto delegate = std::make_shared<PrintingEditor>();
    auto* browser =
        new lumvik::TabTemplateController(lumvik::SharedManager::shared().templates, &editor);
    browser->setDelegate(delegate);
    QObject::connect(browser, &lumvik::TabTemplateController::dismissed, &app, [] {
        std::printf("closed\n");
        QTimer::singleShot(0, qApp, &QApplication::quit);
    });
    editor.show();
    browser->show();

    const int category = parser.value("category").toInt();
    const int step = parser.value("step").toInt();
    QTimer::singleShot(1200, browser, [browser, category, step] {
        if (category > 0 && category < browser->categoryCells().size())
            browser->categoryCells()[category]->click();
        if (step != 0) browser->templateCollection()->stepItems(step);
    });
    if (parser.isSet("shot")) {
        const QString shot = parser.value("shot");
        QTimer::singleShot(parser.value("after").toInt(), &editor, [&editor, browser, shot] {
            const bool saved = editor.grab().save(shot);
            std::printf("%s %s (category %d, template %d)\n", saved ? "saved" : "could not save",
                        qPrintable(shot), browser->browser().categoryIndex(),
                        browser->browser().templateIndex());
            QApplication::quit();
        });
    }
    const int result = app.exec();
    delete browser;
    lumvik::GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return result;
}
