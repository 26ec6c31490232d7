#pragma once
// What a file screen can do with its file on the desktop in place of the phone's share sheet:
// open it with the default application, show it in the file manager, copy its path. GUI thread.

#include <QString>

namespace lumvik::files {

class DesktopServices {
  public:
    virtual ~DesktopServices() = default;
    virtual bool openWithDefaultApplication(const QString& path) = 0;
    virtual bool showInFileManager(const QString& path) = 0;
    virtual void copyPath(const QString& path) = 0;

    // The desktop's own: the default application, the file manager's folder, the clipboard.
    static DesktopServices* system();
};

}  // namespace lumvik::files
