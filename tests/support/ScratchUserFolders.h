#pragma once
// Points the user's Pictures and Videos folders, and the settings, of a test process at a scratch
// folder: what the share screen saves to Videos or the picker lists must not be the developer's
// own files, nor outlive the run. Make one before the QApplication.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumvik::testing {

class ScratchUserFolders {
  public:
    ScratchUserFolders() {
        const QDir root(scratch_.path());
        root.mkpath(QStringLiteral("config"));
        QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly)) {
            for (const char* name : {"PICTURES", "VIDEOS", "MUSIC", "DOWNLOAD", "DOCUMENTS"}) {
                const QString folder = root.filePath(QString::fromLatin1(name).toLower());
                root.mkpath(folder);
                dirs.write("XDG_" + QByteArray(name) + "_DIR=\"" + folder.toUtf8() + "\"\n");
            }
        }
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    }

  private:
    QTemporaryDir scratch_;
};

}  // namespace lumvik::testing
