#pragma once
// A stand-in for the desktop's "xdg-open" put first on the PATH while it lives: it records what
// it was asked to open and exits with the status given (1: started, but nothing could open it).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class FakeDesktopHelper {
  public:
    explicit FakeDesktopHelper(int exitStatus) : oldPath_(qgetenv("PATH")) {
        QFile helper(dir_.filePath("xdg-open"));
        if (helper.open(QIODevice::WriteOnly)) {
            helper.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/asked\"\nexit " +
                         QByteArray::number(exitStatus) + "\n");
            helper.close();
            helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir_.path().toUtf8() + ':' + oldPath_);
    }
    ~FakeDesktopHelper() { qputenv("PATH", oldPath_); }
    FakeDesktopHelper(const FakeDesktopHelper&) = delete;
    FakeDesktopHelper& operator=(const FakeDesktopHelper&) = delete;

    // What it was asked to open, one line each.
    QByteArray asked() const {
        QFile file(dir_.filePath("asked"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};
