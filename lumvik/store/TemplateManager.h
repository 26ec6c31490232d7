#pragma once
// The template gallery's catalogue ("templates" of AppData): categories of project dictionaries.
// Built once by SharedManager, read-only afterwards; read on the GUI thread.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "lumvik/storedform/DictionaryForm.h"
#include "lumvik/model/Project.h"

namespace lumvik {

struct Category {
    QString category;  // the title
    QColor color = Qt::white;
    QString symbol;
    DictionaryList dictArray;  // project dictionaries, in catalogue order

    // nullopt when "templates" is not a list of dictionaries.
    static std::optional<Category> initWithDictionary(const Dictionary& entry);

    // Fresh projects, one per template, on every call: the gallery hands them to the editor.
    QList<ProjectPtr> makeProjects() const;
};

struct TemplateManager {
    QList<Category> categories;

    // One category per well-formed entry; see Catalogues.h for what *problem receives.
    static TemplateManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

}  // namespace lumvik
