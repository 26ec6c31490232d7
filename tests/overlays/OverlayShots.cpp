// Draws the progress HUD over a stand-in main window and saves what the window shows:
//     overlays_shots OUTDIR
// writes OUTDIR/progress-radial.png (the editor's look at 42 percent), progress-activity.png and
// progress-default.png (the default look with a logo).

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"

using namespace lumvik;

namespace {

// A window that looks roughly like the editor: menus, a tool bar and a coloured canvas.
QMainWindow* makeMainWindow() {
    auto* window = new QMainWindow;
    window->menuBar()->addMenu("File");
    window->menuBar()->addMenu("Edit");
    QToolBar* tools = window->addToolBar("Tools");
    for (const char* name : {"Text", "Sticker", "Music", "Export"}) tools->addAction(name);
    QImage canvas(900, 560, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QLinearGradient gradient(0, 0, 900, 560);
    gradient.setColorAt(0, QColor(250, 180, 90));
    gradient.setColorAt(1, QColor(60, 120, 200));
    painter.fillRect(canvas.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(64);
    painter.setFont(font);
    painter.drawText(canvas.rect(), Qt::AlignCenter, "Happy Birthday");
    painter.end();
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(canvas));
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->statusBar()->showMessage("00:03 / 00:12");
    window->resize(1000, 700);
    return window;
}

bool shoot(QWidget* window, const QString& path) {
    RZProgress::presentHUD(true);
    QTest::qWait(400);  // past the fade-in
    RZProgress::setPercent(42);
    QTest::qWait(50);
    const bool saved = window->grab().save(path);
    RZProgress::dismissHUD(false);
    QTest::qWait(50);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlays_shots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QMainWindow* window = makeMainWindow();
    window->show();
    RZProgress::setHostWidget(window);

    RZConfig& config = RZProgress::currentConfig();
    config.hudType = HudType::radial;
    config.hudYOffset = 30;
    config.circleBorderColor = QColor(61, 215, 190);
    config.message = "Exporting the video";
    bool ok = shoot(window, out.filePath("progress-radial.png"));

    config.hudType = HudType::activityIndicator;
    config.message = "Saving";
    ok = shoot(window, out.filePath("progress-activity.png")) && ok;

    config = RZConfig();
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 200, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(6, 6, 28, 28));
    painter.end();
    config.logoImage = logo;
    config.message = "Importing";
    ok = shoot(window, out.filePath("progress-default.png")) && ok;
    delete window;
    return ok ? 0 : 1;
}
