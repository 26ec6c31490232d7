// Draws the progress HUD over a stand-in main window and saves what the window shows:
//     overlays_shots OUTDIR
// writes OUTDIR/progress-radial.png (the editor's look at 42 percent), progress-activity.png and
// progress-default.png (the default look with a logo); status-kinds.png and status-styles.png (the
// status HUD's kinds in the light style, and its styles and masks); toast.png (the toast at the
// top, the bottom and the centre).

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
#include <functional>

#include "lumvik/overlays/QDProgressHUD.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
#include "lumvik/overlays/ToastIndicatorView.h"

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
    // A new QImage holds undefined pixels, so the gradient has to cover the whole canvas.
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
    // The picture stretches with the label, so the canvas fills the window at both sizes used in
    // main.
    label->setScaledContents(true);
    // Without an explicit minimum, a label asks for at least its pixmap's size, here 900 by 560,
    // and the later resize to 480 by 340 could not take hold.
    label->setMinimumSize(100, 100);
    window->setCentralWidget(label);
    window->statusBar()->showMessage("00:03 / 00:12");
    window->resize(1000, 700);
    return window;
}

// Presents the HUD with the current configuration, grabs the window and takes the HUD down again,
// so each call starts without the one before. Returns whether the picture could be written.
bool shoot(QWidget* window, const QString& path) {
    RZProgress::presentHUD(true);
    QTest::qWait(400);  // past the fade-in
    // Set after the fade-in and before a short wait, so the new value has been drawn when the
    // window is grabbed.
    RZProgress::setPercent(42);
    QTest::qWait(50);
    const bool saved = window->grab().save(path);
    RZProgress::dismissHUD(false);
    // Lets the event loop finish the dismissal before the caller changes the configuration and
    // presents again.
    QTest::qWait(50);
    return saved;
}

// Several grabs side by side, each with its caption.
bool saveSheet(const QList<QPair<QString, QImage>>& shots, int columns, const QString& path) {
    // The first shot sets the cell size for the whole sheet, so the list must not be empty and the
    // shots should share one size.
    const QSize cell = shots.first().second.size();
    // Rounds up, so a last row that is only partly filled still gets its space: 6 shots in 3
    // columns give (6 + 2) / 3 = 2 rows, and 7 would give 3.
    const int rows = int((shots.size() + columns - 1) / columns);
    QImage sheet(columns * cell.width(), rows * (cell.height() + 24), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < shots.size(); ++i) {
        // Fills row by row. Shot 5 in a sheet of 4 columns lands in column 1 of row 1, one cell
        // width across and one cell height plus the 24 pixel caption strip down.
        const QPoint at((i % columns) * cell.width(), (i / columns) * (cell.height() + 24));
        painter.drawText(QRect(at, QSize(cell.width(), 24)), Qt::AlignCenter, shots[i].first);
        painter.drawImage(at + QPoint(0, 24), shots[i].second);
        painter.setPen(Qt::gray);
        // An outline drawn with a one pixel pen reaches one pixel past the rectangle's right and
        // bottom, so it is shrunk to stay inside the cell.
        painter.drawRect(QRect(at + QPoint(0, 24), cell).adjusted(0, 0, -1, -1));
        // Back to black for the next caption, which uses the same painter.
        painter.setPen(Qt::black);
    }
    painter.end();
    return sheet.save(path);
}

using Show = std::function<void()>;

// Takes one picture of the status HUD: setUp changes settings, show brings the HUD up, and after
// the grab it is dismissed and the settings return to a common base. Colours given to the HUD are
// not part of that base and carry over to later shots.
QImage statusShot(QWidget* window, const Show& setUp, const Show& show) {
    setUp();
    show();
    QTest::qWait(450);
    const QImage shot = window->grab().toImage();
    // With no fade, the short wait below is enough to clear the HUD before the next shot.
    QDProgressHUD::setFadeOutAnimationDuration(0);
    QDProgressHUD::dismiss();
    QTest::qWait(60);
    // Restored after the wait, so that the dismissal itself still runs with the zero duration.
    QDProgressHUD::setFadeOutAnimationDuration(0.15);
    QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::light);
    QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::none);
    QDProgressHUD::setDefaultAnimationType(QDProgressHUDAnimationType::flat);
    return shot;
}

bool shootStatusHud(QWidget* window, const QDir& out) {
    const Show nothing = [] {};
    // A braced list is evaluated from left to right, so the shots are taken one after another in
    // the order written, each starting from the settings the last one left.
    QList<QPair<QString, QImage>> kinds = {
        {"show()", statusShot(window, nothing, [] { QDProgressHUD::show(); })},
        {"show(status)",
         statusShot(window, nothing, [] { QDProgressHUD::show("Loading photos"); })},
        {"showProgress(0.6, status)",
         statusShot(window, nothing, [] { QDProgressHUD::showProgress(0.6f, "Exporting"); })},
        {"showSuccess", statusShot(window, nothing, [] { QDProgressHUD::showSuccess("Saved"); })},
        {"showError", statusShot(window, nothing,
                                 [] { QDProgressHUD::showError("The video could not be read"); })},
        {"showInfo",
         statusShot(window, nothing, [] { QDProgressHUD::showInfo("Two layers hidden"); })},
        {"native spinner",
         statusShot(
             window,
             [] { QDProgressHUD::setDefaultAnimationType(QDProgressHUDAnimationType::native); },
             [] { QDProgressHUD::show("Please wait"); })},
        {"showProgress(0.25)",
         statusShot(window, nothing, [] { QDProgressHUD::showProgress(0.25f); })},
    };
    QList<QPair<QString, QImage>> styles = {
        {"dark", statusShot(
                     window, [] { QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::dark); },
                     [] { QDProgressHUD::showProgress(0.4f, "Uploading"); })},
        {"dark, success",
         statusShot(
             window, [] { QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::dark); },
             [] { QDProgressHUD::showSuccess("Done"); })},
        {"custom colours", statusShot(
                               window,
                               [] {
                                   QDProgressHUD::setHudBackgroundColor(QColor(40, 90, 160));
                                   QDProgressHUD::setForegroundColor(QColor(255, 230, 120));
                               },
                               [] { QDProgressHUD::show("Custom"); })},
        {"mask black", statusShot(
                           window,
                           [] {
                               // The yellow foreground of the custom colours shot is still set at
                               // this point, so black is asked for explicitly.
                               QDProgressHUD::setForegroundColor(Qt::black);
                               QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::black);
                           },
                           [] { QDProgressHUD::show("Dimmed"); })},
        {"mask gradient",
         statusShot(
             window, [] { QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::gradient); },
             [] { QDProgressHUD::show("Gradient"); })},
        {"mask custom", statusShot(
                            window,
                            [] {
                                QDProgressHUD::setBackgroundLayerColor(QColor(120, 0, 60, 110));
                                QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::custom);
                            },
                            [] { QDProgressHUD::showError("Blocked"); })},
    };
    // All shots are taken by now. If the first sheet cannot be saved, the second is not tried and
    // the result is false.
    return saveSheet(kinds, 4, out.filePath("status-kinds.png")) &&
           saveSheet(styles, 3, out.filePath("status-styles.png"));
}

bool shootToasts(QWidget* window, const QDir& out) {
    QList<QPair<QString, QImage>> shots;
    auto shoot = [&](const QString& caption, const std::function<ToastIndicatorView*()>& make) {
        ToastIndicatorView* banner = make();
        // Gives the toast time to arrive before the grab; the wait after dismiss() gives it time
        // to leave, so two toasts do not share a picture.
        QTest::qWait(900);
        shots.append({caption, window->grab().toImage()});
        // The pointer may be null, in which case the grab is still kept but there is nothing to
        // dismiss.
        if (banner) banner->dismiss();
        QTest::qWait(700);
    };
    // Must come before the first present call, since none of the calls below names a window.
    ToastIndicator::setDefaultWindow(window);
    shoot("top, done", [] {
        return ToastIndicator::present("Saved", QString("result.mov"),
                                       {ToastIndicatorIconPreset::done, {}},
                                       ToastIndicatorPresentSide::top);
    });
    shoot("bottom, error", [] {
        return ToastIndicator::present("Export failed", QString("The disk is full"),
                                       {ToastIndicatorIconPreset::error, {}},
                                       ToastIndicatorPresentSide::bottom);
    });
    shoot("top, long title", [] {
        return ToastIndicator::present(
            "Your video was saved to the library", QString("Videos/Lumvik"),
            {ToastIndicatorIconPreset::done, {}}, ToastIndicatorPresentSide::top);
    });
    shoot("centre, text only", [] {
        return ToastIndicator::present("Copied", std::nullopt, ToastIndicatorHaptic::none,
                                       ToastIndicatorPresentSide::center);
    });
    return saveSheet(shots, 2, out.filePath("toast.png"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Tested after QApplication is built, because that removes the options Qt itself understands,
    // such as -platform, from argc and argv. What remains has to be the program name and one
    // folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlays_shots OUTDIR\n");
        return 2;
    }
    // The folder has to exist already: QDir does not create it, and a save into a missing folder
    // returns false, which ends in exit code 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QMainWindow* window = makeMainWindow();
    window->show();
    RZProgress::setHostWidget(window);

    // A reference to the live configuration, so the edits below reach the next presentHUD without
    // being handed over.
    RZConfig& config = RZProgress::currentConfig();
    config.hudType = HudType::radial;
    config.hudYOffset = 30;
    config.circleBorderColor = QColor(61, 215, 190);
    config.message = "Exporting the video";
    bool ok = shoot(window, out.filePath("progress-radial.png"));

    config.hudType = HudType::activityIndicator;
    config.message = "Saving";
    // The call stands before "&& ok", so this picture is still taken when an earlier one failed.
    // The calls below follow the same order.
    ok = shoot(window, out.filePath("progress-activity.png")) && ok;

    // Assigning through the reference resets the shared configuration itself, so the offset,
    // border colour and type of the first two pictures do not leak into the default look.
    config = RZConfig();
    QImage logo(40, 40, QImage::Format_ARGB32);
    // Clears the undefined pixels, and keeps the corners around the disc transparent.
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

    // A smaller window keeps the sheets manageable: four columns of 480 make 1920 pixels across at
    // a pixel ratio of 1.
    window->resize(480, 340);
    QTest::qWait(50);
    ok = shootStatusHud(window, out) && ok;
    ok = shootToasts(window, out) && ok;
    // The window has no parent to delete it, and widgets must be gone before the QApplication is
    // destroyed.
    delete window;
    return ok ? 0 : 1;
}
