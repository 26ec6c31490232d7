#pragma once
// The animation presets of AppData: "stickeranim" (one media layer each) and "textanim" (one
// text layer each), grouped in titled categories. Each preset is a project with ratioIndex 1, no
// history and the one layer over a default background; users copy it through its dictionary form
// before use. Built once by SharedManager, read-only afterwards; read on the GUI thread.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "lumvik/storedform/DictionaryForm.h"
#include "lumvik/model/Project.h"

namespace lumvik {

struct StickerAnim {
    QList<ProjectPtr> templates;
    QString category;

    // nullopt when "category" is not a text or "templates" not a list of dictionaries.
    static std::optional<StickerAnim> initWithDictionary(const Dictionary& entry);
};

struct StickerAnimManager {
    QList<StickerAnim> categories;

    // See Catalogues.h for what *problem receives.
    static StickerAnimManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

struct TextAnim {
    QList<ProjectPtr> templates;
    QString category;

    // nullopt when "category" is not a text or "templates" not a list of dictionaries.
    static std::optional<TextAnim> initWithDictionary(const Dictionary& entry);
};

struct TextAnimManager {
    QList<TextAnim> categories;

    // See Catalogues.h for what *problem receives.
    static TextAnimManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

}  // namespace lumvik
