/*
 * Shows the imports' file picker and alerts as window-modal dialogs over one parent widget. Both
 * are opened without waiting, so control returns to the caller at once and the answer arrives
 * later through a signal. When the parent is gone, requests are dropped silently.
 */
#include "lumvik/editor/imports/widgets/ImportDialogBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/overlays/FileDialogs.h"

namespace lumvik {

void ImportDialogBox::pickDocument(const QStringList& documentTypes,
                                   std::function<void(const QStringList&)> picked) {
    if (!parent_) return;
    // The lists are compared whole, order included: anything but the exact list from
    // fontDocumentTypes gets the music title and folder.
    const bool fonts = documentTypes == fontDocumentTypes();
    QString folder = QStandardPaths::writableLocation(fonts ? QStandardPaths::HomeLocation
                                                            : QStandardPaths::MusicLocation);
    // The standard music folder may not exist on disk, so the home folder stands in.
    if (!QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog* dialog = makeFileDialog(
        parent_,
        fonts ? QObject::tr("Import a font") : QObject::tr("Import music or a movie's sound"),
        folder,
        fileFilter(fonts ? QObject::tr("Fonts") : QObject::tr("Music and movies"),
                   namePatterns(documentTypes)));
    dialog->setObjectName(QStringLiteral("documentPicker"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling emits no filesSelected, so picked is then not called.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [picked](const QStringList& files) {
                         if (picked) picked(files);
                     });
    dialog->open();
}

void ImportDialogBox::showAlert(const QString& title, const QString& message) {
    if (!parent_) return;
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, parent_);
    box->setObjectName(QStringLiteral("importAlert"));
    // open returns while the box is still up, so the box has to delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The untitled alert is the picker's selection limit, which answers in Arabic.
    box->addButton(title.isEmpty() ? QObject::tr("حسناً") : QObject::tr("OK"),
                   QMessageBox::AcceptRole);
    box->open();
}

}  // namespace lumvik
