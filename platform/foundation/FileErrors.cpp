/*
 * Turns a failed file operation into a short translated phrase, from the error a QFileDevice holds
 * or from an errno value. Both functions use one translation context, so equal phrases share one
 * translation.
 */
#include "platform/foundation/FileErrors.h"

#include <QCoreApplication>
#include <cerrno>

namespace platform {

// Reads the error held now, so ask before another operation on file replaces or clears it.
QString fileErrorText(const QFileDevice& file) {
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            return QCoreApplication::translate("FileErrors", "permission denied");
        case QFileDevice::ResourceError:
            return QCoreApplication::translate("FileErrors", "the disk is full");
        case QFileDevice::OpenError:
            return QCoreApplication::translate("FileErrors", "the file cannot be opened");
        case QFileDevice::ReadError:
            return QCoreApplication::translate("FileErrors", "the file cannot be read");
        case QFileDevice::WriteError:
            return QCoreApplication::translate("FileErrors", "the file cannot be written");
        case QFileDevice::RenameError:
            return QCoreApplication::translate("FileErrors", "the file cannot be renamed");
        case QFileDevice::RemoveError:
            return QCoreApplication::translate("FileErrors", "the file cannot be removed");
        case QFileDevice::CopyError:
            return QCoreApplication::translate("FileErrors", "the file cannot be copied");
        // NoError lands here too: call this after a failure, not to find out whether there was
        // one.
        default:
            return QCoreApplication::translate("FileErrors", "the file cannot be used");
    }
}

QString fileOpenErrorText(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return QCoreApplication::translate("FileErrors", "permission denied");
        case ENOSPC:
        // A user's used-up quota reads as a full disk, even when the disk has room for others.
        case EDQUOT:
            return QCoreApplication::translate("FileErrors", "the disk is full");
        // ENOENT would end here as well; openRegularFile words that case itself before calling.
        default:
            return QCoreApplication::translate("FileErrors", "the file cannot be opened");
    }
}

}  // namespace platform
