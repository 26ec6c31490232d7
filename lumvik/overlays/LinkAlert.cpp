#include "lumvik/overlays/LinkAlert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/foundation/Isolated.h"
#include "platform/share/DesktopOpener.h"

namespace lumvik {

void showLinkAlert(QWidget* over, const QString& message, const QString& objectName) {
    auto* box = new QMessageBox(QMessageBox::Information, QString(), message, QMessageBox::Ok, over);
    // Qt's own "OK" has no entry in the program's tables.
    box->button(QMessageBox::Ok)->setText(QObject::tr("OK"));
    box->setObjectName(objectName);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void openInBrowser(const QUrl& link, QWidget* over) {
    // Without a window the application waits for the answer; a window gone by then has nothing
    // left to say it over.
    QObject* context = over ? static_cast<QObject*>(over) : qApp;
    platform::share::openOnDesktop(link, context, [over, link](bool opened) {
        if (opened) return;
        showLinkAlert(over,
                      QCoreApplication::translate("LinkAlert",
                                                  "No web browser could be opened for %1.")
                          .arg(platform::isolated(link.toString())),
                      QStringLiteral("linkAlert"));
    });
}

}  // namespace lumvik
