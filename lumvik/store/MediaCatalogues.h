#pragma once
// The shipped media catalogues of AppData: "music" (which no screen shows) and "background".
// Their file names are resource names, looked up with Global::resourcePath, which refuses a name
// that is not a plain file name. Built once by SharedManager, read-only afterwards; read on the
// GUI thread.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

struct MusicItem {
    QString title;
    QString file;

    static MusicItem initWithDictionary(const Dictionary& entry);
};

struct MusicCategory {
    QString categoryTitle;  // from "categoryName"
    QString font;
    QList<MusicItem> musicArray;

    // nullopt when "items" is not a list of dictionaries.
    static std::optional<MusicCategory> initWithDictionary(const Dictionary& entry);
};

struct MusicManager {
    QList<MusicCategory> categoryArray;

    // See Catalogues.h for what *problem receives.
    static MusicManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

struct BGItem {
    ContentType type = ContentType::photo;  // video only for the exact text "video"
    QString file;

    static BGItem initWithDictionary(const Dictionary& entry);
};

struct BGCategory {
    QString categoryTitle;
    QList<BGItem> bgArray;

    // nullopt when "items" is not a list of dictionaries.
    static std::optional<BGCategory> initWithDictionary(const Dictionary& entry);
};

struct BGManager {
    QList<BGCategory> categoryArray;

    // See Catalogues.h for what *problem receives.
    static BGManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

}  // namespace lumvik
