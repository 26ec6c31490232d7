#pragma once
// The font catalogue: the shipped categories of "fonts" in AppData, then the user's favourites,
// kept in the documents file "favorFonts" as {"category": title, "fonts": list of names}. Font
// names are file names, resolved by Global::registerFont. Used on the GUI thread.
//
// The favourites file is the user's: it is rewritten only when it was read whole, was absent, or
// was kept beside under another name because some of it could not be read. A manager whose
// favourites were never read (no AppData) writes nothing.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

struct FontCategory {
    QString category;  // the title
    QStringList fontArray;

    // "fonts" that is not a list of texts gives no fonts.
    static std::shared_ptr<FontCategory> initWithDictionary(const Dictionary& entry);
};

using FontCategoryPtr = std::shared_ptr<FontCategory>;

class FontManager {
  public:
    // The shipped categories in file order, then favorCategory, when the favourites were read.
    QList<FontCategoryPtr> categoryArray;
    FontCategoryPtr favorCategory = std::make_shared<FontCategory>();

    // The shipped categories of value, then loadFavorites(). See Catalogues.h for *problem.
    static FontManager initWithArray(const QVariant& value, QString* problem = nullptr);

    // Reads "favorFonts" into a new favorCategory and appends it to categoryArray. A missing file
    // gives empty favourites; a file that cannot be read whole also logs one line and is kept
    // beside as "favorFonts.unreadable-<time>" (or ".skipped-<time>" when only some names were
    // unreadable). A file that the two starts before died reading (see ReadingMark) is moved
    // aside as "favorFonts.unreadable-<time>" unread.
    void loadFavorites();
    // Writes favorCategory to "favorFonts" atomically. False with one line in *error (also
    // logged) when it may not or could not be written; the old file then stays as it was.
    bool saveFavorites(QString* error = nullptr);
    // From now on saveFavorites() fails with why and leaves the file as it is.
    void refuseSaving(const QString& why) { refusal_ = why; }
    // Removes every occurrence of name from the favourites, then saves them (also when none was
    // there). Returns what saveFavorites returned.
    bool removeFavorite(const QString& name);

    // The shipped categories, without the favourites.
    qsizetype shippedCount() const;

  private:
    bool favoritesLoaded_ = false;
    bool mayWriteFavorites_ = false;
    QString refusal_;
};

}  // namespace lumvik
