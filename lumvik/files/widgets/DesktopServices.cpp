#include "lumvik/files/widgets/DesktopServices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace lumvik::files {

namespace {

class SystemDesktopServices : public DesktopServices {
  public:
    bool openWithDefaultApplication(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool showInFileManager(const QString& path) override {
        // The containing folder: every file manager opens one, few can also select the file.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }
    void copyPath(const QString& path) override { QGuiApplication::clipboard()->setText(path); }
};

}  // namespace

DesktopServices* DesktopServices::system() {
    static SystemDesktopServices services;
    return &services;
}

}  // namespace lumvik::files
