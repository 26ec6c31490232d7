#pragma once
// Small helpers shared by the tests of the stored lists and catalogues.

#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "lumvik/model/Project.h"
#include "lumvik/storedform/PropertyList.h"
#include "support/BinaryPropertyList.h"

namespace lumvik::testing {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Names in folder that match pattern (such as "projects.*"), sorted.
inline QStringList filesMatching(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::System | QDir::Hidden,
                                  QDir::Name);
}

// Entries that may stand where a stored list is expected, none of them a regular file.
enum class SpecialEntry { pipe, linkToDevice, folder };
inline const char* entryName(SpecialEntry kind) {
    switch (kind) {
        case SpecialEntry::pipe:
            return "a named pipe";
        case SpecialEntry::linkToDevice:
            return "a link to /dev/zero";
        case SpecialEntry::folder:
            return "a folder";
    }
    return "";
}
inline bool makeSpecialEntry(const QString& path, SpecialEntry kind) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
        case SpecialEntry::pipe:
            return ::mkfifo(name.constData(), 0600) == 0;
        case SpecialEntry::linkToDevice:
            return ::symlink("/dev/zero", name.constData()) == 0;
        case SpecialEntry::folder:
            return QDir().mkdir(path);
    }
    return false;
}
// Whether the entry at path is of that kind (a link as a link, not what it leads to).
inline bool isSpecialEntry(const QString& path, SpecialEntry kind) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return false;
    switch (kind) {
        case SpecialEntry::pipe:
            return S_ISFIFO(status.st_mode);
        case SpecialEntry::linkToDevice:
            return S_ISLNK(status.st_mode);
        case SpecialEntry::folder:
            return S_ISDIR(status.st_mode);
    }
    return false;
}
inline bool entryExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The stored form of a small project told apart by its creation date.
inline Dictionary projectForm(const QString& createTime, int64_t ratioIndex = 0) {
    ProjectPtr project = Project::init();
    project->createTime = createTime;
    project->ratioIndex = ratioIndex;
    return project->toDictionary();
}

// The dictionary forms of projects, in order.
inline QVariantList formsOf(const QList<ProjectPtr>& projects) {
    QVariantList forms;
    for (const ProjectPtr& project : projects) forms.append(project->toDictionary());
    return forms;
}

// value as a binary property list.
inline QByteArray binaryPropertyList(const QVariant& value) {
    return binaryFromXml(propertyListToXml(value));
}

}  // namespace lumvik::testing
