/*
 * Builds the overlay of share targets and connects its buttons to ShareController, while
 * WidgetShareDesktop carries out the dialogs, folder opening and copying that the ShareDesktop
 * interface asks for. The constructor has the controller prepare the copy before the target
 * buttons are made, because the result decides whether they are enabled. Closing goes through the
 * controller: the private close() asks it, and its closed signal then takes the widget down.
 */
#include "lumvik/share/widgets/ShareScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "lumvik/overlays/FileDialogs.h"
#include "platform/share/DesktopOpener.h"

namespace lumvik {

void WidgetShareDesktop::showAlert(const QString& message) {
    auto* box =
        new QMessageBox(QMessageBox::Information, QString(), message, QMessageBox::Ok, owner_);
    // Qt's own "OK" has no entry in the program's tables.
    box->button(QMessageBox::Ok)->setText(QObject::tr("OK"));
    box->setObjectName(QStringLiteral("shareAlert"));
    // open() returns at once instead of waiting for an answer, so the box lives on the heap and
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString WidgetShareDesktop::chooseSavePath(const QString& suggestedPath) {
    QFileDialog* dialog =
        makeFileDialog(owner_, QObject::tr("Save the video as"), QFileInfo(suggestedPath).path(),
                       fileFilter(QObject::tr("QuickTime movies"), {QStringLiteral("*.mov")}));
    dialog->setObjectName(QStringLiteral("saveAsDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("mov"));
    dialog->selectFile(QFileInfo(suggestedPath).fileName());
    // The dialog deletes itself as it closes: the choice is taken as it is made.
    QString path;
    QObject::connect(dialog, &QFileDialog::fileSelected,
                     [&path](const QString& file) { path = file; });
    // exec() runs its own event loop until the dialog ends, so the lambda writes to path while
    // this call is still active. Cancelling emits no fileSelected, and the caller gets an empty
    // string.
    dialog->exec();
    return path;
}

// Opens the folder that holds the file, not the file itself: /v/a.mov gives /v. A relative path is
// resolved against the working directory.
void WidgetShareDesktop::showInFolder(const QString& path, std::function<void(bool)> done) {
    platform::share::openOnDesktop(QUrl::fromLocalFile(QFileInfo(path).absolutePath()), owner_,
                                   std::move(done));
}

void WidgetShareDesktop::copyToClipboard(const QString& text, const QList<QUrl>& files) {
    auto* data = new QMimeData;
    if (!files.isEmpty()) {
        data->setUrls(files);
        // File managers of the GNOME family paste files from this form.
        QByteArray gnome = "copy";
        // Two files give "copy" and then one encoded URL on each line, with no line break at the
        // end.
        for (const QUrl& url : files) gnome += '\n' + url.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    }
    if (!text.isEmpty()) data->setText(text);
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

ShareScreen::ShareScreen(const QString& moviePath, QWidget* parent,
                         std::shared_ptr<ShareDesktop> desktop, const QString& videosFolder,
                         ShareTargets targets)
    : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ShareController"));
    // The default desktop uses this screen as the owner of its dialogs, so they belong to the
    // overlay and not to the screen below.
    if (!desktop) desktop = std::make_shared<WidgetShareDesktop>(this);
    if (!targets.opener && !targets.loginKit)
        targets.settings = platform::share::ShareServiceSettings::read(QSettings());
    controller_ =
        new ShareController(moviePath, std::move(desktop), videosFolder, this, std::move(targets));
    // closed() goes out before QWidget::close(), which leads to the deletion of this object
    // because of WA_DeleteOnClose.
    connect(controller_, &ShareController::closed, this, [this] {
        emit closed();
        QWidget::close();
    });

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("bgView"));
    panel_->setAttribute(Qt::WA_StyledBackground);
    panel_->setStyleSheet(QStringLiteral(
        "#bgView { background: #24242c; border-radius: 14px; }"
        "QLabel { color: white; }"
        "QPushButton { color: white; background: #3a3a46; border: none; border-radius: 8px;"
        "  padding: 10px 14px; font-size: 14px; }"
        "QPushButton:hover { background: #4a4a58; }"
        "QPushButton:disabled { color: #77777f; background: #2e2e36; }"
        "QPushButton#actionClose { background: transparent; font-size: 18px; padding: 4px; }"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(20, 14, 20, 20);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(tr("Share"), panel_);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    top->addWidget(title);
    top->addStretch();
    auto* closeButton = new QPushButton(QStringLiteral("✕"), panel_);
    closeButton->setObjectName(QStringLiteral("actionClose"));
    closeButton->setToolTip(tr("Close"));
    connect(closeButton, &QPushButton::clicked, this, &ShareScreen::close);
    top->addWidget(closeButton);
    layout->addLayout(top);

    message_ = new QLabel(panel_);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #ff9a8a;"));
    layout->addWidget(message_);

    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    layout->addLayout(grid);
    // Must run before ready() and message() are read for the panel. The answer is taken once: the
    // buttons made below keep the enabled state they get here.
    controller_->prepareCopy();
    const bool ready = controller_->ready();
    message_->setText(controller_->message());
    message_->setVisible(!ready);

    // The name becomes the button's object name, which button() searches for; action is the
    // controller method that a click calls.
    struct Target {
        const char* name;
        QString text;
        void (ShareController::*action)();
    };
    const Target desktopTargets[] = {
        {"toAlbum", tr("Save to Videos"), &ShareController::saveToVideos},
        {"saveAs", tr("Save as…"), &ShareController::saveAs},
        {"showInFolder", tr("Show in folder"), &ShareController::showInFolder},
        {"copyFile", tr("Copy the file"), &ShareController::copyFile},
        {"toMore", tr("Copy text and link"), &ShareController::shareMore},
    };
    // The outside services: on this desktop they say what they could not do.
    const Target outside[] = {
        {"toInsta", tr("Instagram"), &ShareController::openInstagramLibrary},
        {"toInstaStory", tr("Instagram story"), &ShareController::shareToInstaStory},
        {"toSnapchat", tr("Snapchat"), &ShareController::shareToSnapchat},
    };
    int index = 0;
    // Fills two columns row by row, with index running on across both tables: the sixth target,
    // toInsta, has index 5 and lands in row 2, column 1, beside toMore.
    const auto add = [&](const Target& target) {
        QPushButton* button = addTarget(QString::fromLatin1(target.name), target.text, ready);
        connect(button, &QPushButton::clicked, controller_, target.action);
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    };
    for (const Target& target : desktopTargets) add(target);
    for (const Target& target : outside) add(target);
    // With the width fixed, adjustSize() finds the height the contents need; resizeEvent() centres
    // the panel by that size.
    panel_->setFixedWidth(420);
    panel_->adjustSize();

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

QPushButton* ShareScreen::addTarget(const QString& objectName, const QString& text, bool enabled) {
    auto* button = new QPushButton(text, panel_);
    button->setObjectName(objectName);
    button->setEnabled(enabled);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* ShareScreen::button(const QString& objectName) const {
    return panel_->findChild<QPushButton*>(objectName);
}

// Hides QWidget::close() inside this class. The lambda in the constructor therefore names the base
// class: calling this one there would go back to the controller and leave the widget open.
void ShareScreen::close() {
    controller_->close();
}

void ShareScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 140));
}

void ShareScreen::resizeEvent(QResizeEvent*) {
    panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
}

// Releases on the panel's bare areas arrive here too, since a plain widget passes unhandled mouse
// events to its parent; the geometry test keeps them from closing the screen.
void ShareScreen::mouseReleaseEvent(QMouseEvent* event) {
    // A touch ending on the screen outside its buttons closes it.
    if (!panel_->geometry().contains(event->position().toPoint())) close();
}

// Keeps the overlay as large as its parent. The event is only watched and then passed on, so the
// parent still handles its own resize.
bool ShareScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumvik
