#pragma once
// The sticker panel's catalogue ("stickers" of AppData): categories of media-layer dictionaries.
// Built once by SharedManager, read-only afterwards; read on the GUI thread.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

struct StickerCategory {
    QString categoryTitle;
    DictionaryList dictArray;  // one media-layer dictionary per sticker

    // nullopt when "items" is not a list of dictionaries.
    static std::optional<StickerCategory> initWithDictionary(const Dictionary& entry);
};

struct StickerManager {
    QList<StickerCategory> categoryArray;

    // See Catalogues.h for what *problem receives.
    static StickerManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

}  // namespace lumvik
