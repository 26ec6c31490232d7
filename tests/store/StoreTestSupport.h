#pragma once
// Small helpers shared by the tests of the stored lists and catalogues.

#include <plist/plist.h>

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
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::Dirs, QDir::Name);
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
