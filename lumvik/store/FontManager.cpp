/*
 * Builds the list of font categories from the shipped catalogue, ends it with the user's
 * favourites read from disk, and writes those favourites back after a change. The shipped part is
 * filled first and loadFavorites runs after it, so the favourites come last. Once they are loaded,
 * favorCategory and that last element of categoryArray are one shared object, so a change through
 * either is seen through both. Loading also decides whether saveFavorites may later replace the
 * file.
 */
#include "lumvik/store/FontManager.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>

#include "lumvik/global/Global.h"
#include "lumvik/store/CatalogueReading.h"
#include "lumvik/storedform/PropertyList.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {

namespace {

const QString kFavoritesFile = QStringLiteral("favorFonts");

void warn(const QString& line) {
    qWarning().noquote() << QStringLiteral("FontManager: ") + line;
}

// An absent key leaves complete true; it turns false only for a value that was present and
// dropped, because a later save would lose that value.
struct FavoritesReading {
    FontCategoryPtr favorites = std::make_shared<FontCategory>();
    bool complete = true;  // nothing of the file was left out
};

// The favourites held by a dictionary: a non-text title or non-text names are left out.
FavoritesReading favoritesFrom(const Dictionary& dict) {
    FavoritesReading reading;
    if (const auto title = dict.constFind(QStringLiteral("category")); title != dict.constEnd()) {
        if (title->typeId() == QMetaType::QString)
            reading.favorites->category = title->toString();
        else
            reading.complete = false;
    }
    if (const auto fonts = dict.constFind(QStringLiteral("fonts")); fonts != dict.constEnd()) {
        if (fonts->typeId() != QMetaType::QVariantList) {
            reading.complete = false;
            // The title read above is still returned, so a broken list does not cost the user the
            // title.
            return reading;
        }
        // Names are judged one by one: the list "a.ttf", 3, "b.ttf" gives a.ttf and b.ttf in that
        // order, with complete false.
        for (const QVariant& name : fonts->toList()) {
            if (name.typeId() == QMetaType::QString)
                reading.favorites->fontArray.append(name.toString());
            else
                reading.complete = false;
        }
    }
    return reading;
}

}  // namespace

std::shared_ptr<FontCategory> FontCategory::initWithDictionary(const Dictionary& entry) {
    auto category = std::make_shared<FontCategory>();
    category->category = dictString(entry, QStringLiteral("category"), QString());
    // Unlike favoritesFrom, which keeps the readable names, a single element that is not a text
    // leaves the category without fonts.
    category->fontArray = dictTextList(entry, QStringLiteral("fonts")).value_or(QStringList());
    return category;
}

FontManager FontManager::initWithArray(const QVariant& value, QString* problem) {
    FontManager manager;
    manager.categoryArray = readCatalogueEntries<FontCategoryPtr>(
        value,
        [](const QVariant& element) -> std::optional<FontCategoryPtr> {
            const std::optional<Dictionary> entry = entryDictionary(element);
            if (!entry) return std::nullopt;
            return FontCategory::initWithDictionary(*entry);
        },
        problem);
    // Must follow the assignment above, which would otherwise overwrite the favourites appended to
    // categoryArray.
    manager.loadFavorites();
    return manager;
}

void FontManager::loadFavorites() {
    const QString path = Global::documentsPath(kFavoritesFile);
    // Meant to run once per manager: a second call would leave the earlier favourites in
    // categoryArray, where shippedCount would count them as shipped.
    favorCategory = std::make_shared<FontCategory>();
    categoryArray.append(favorCategory);
    favoritesLoaded_ = true;
    mayWriteFavorites_ = true;
    // Lives until the function returns, so it spans the parse and the keeping aside as well.
    const ReadingMark mark(path);
    if (!QFileInfo::exists(path)) return;
    if (mark.readingAgain())
        warn(QStringLiteral("an earlier start stopped while reading %1; reading it again")
                 .arg(path));
    if (mark.earlierReadingsDied()) {
        const QString problem =
            QStringLiteral("two starts in a row stopped while reading %1").arg(path);
        QString moveError;
        // Once the file is moved its name is free, so saving stays allowed; only a failed move
        // forbids it.
        if (const auto moved = moveAside(path, QStringLiteral("unreadable"), &moveError)) {
            warn(QStringLiteral("%1; moved it aside as %2 unread; starting with no favourite fonts")
                     .arg(problem, *moved));
            return;
        }
        mayWriteFavorites_ = false;
        warn(QStringLiteral("%1; %2, so it will not be replaced").arg(problem, moveError));
        return;
    }

    QString reason;
    const std::optional<QVariant> stored = readPropertyList(path, &reason);
    if (stored && stored->typeId() != QMetaType::QVariantMap)
        reason = QStringLiteral("%1 is not a dictionary").arg(path);
    bool partly = false;
    if (stored && stored->typeId() == QMetaType::QVariantMap) {
        // Copied by value into favorCategory: replacing the pointer instead would part it from the
        // element already in categoryArray.
        FavoritesReading reading = favoritesFrom(stored->toMap());
        *favorCategory = *reading.favorites;
        if (reading.complete) return;
        partly = true;
        reason = QStringLiteral("%1 holds values that are not texts").arg(path);
    }

    QString keepError;
    // Reached when the file did not parse, is not a dictionary or was read in part. A later save
    // writes favorCategory alone, so this copy is what preserves the dropped values.
    const auto kept = keepBeside(
        path, partly ? QStringLiteral("skipped") : QStringLiteral("unreadable"), &keepError);
    if (kept) {
        warn(QStringLiteral("%1; kept it as %2; %3")
                 .arg(reason, *kept,
                      partly ? QStringLiteral("using the names that could be read")
                             : QStringLiteral("starting with no favourite fonts")));
        return;
    }
    mayWriteFavorites_ = false;
    warn(QStringLiteral("%1; %2, so it will not be replaced").arg(reason, keepError));
}

// The first reason that applies is reported, and the write is tried only when none does. On
// success *error is left untouched.
bool FontManager::saveFavorites(QString* error) {
    QString reason;
    if (!refusal_.isEmpty())
        reason = refusal_;
    else if (!favoritesLoaded_)
        reason = QStringLiteral("the favourite fonts were not read, so %1 is left as it is")
                     .arg(kFavoritesFile);
    else if (!mayWriteFavorites_)
        reason = QStringLiteral("%1 could not be read nor kept aside, so it is left as it is")
                     .arg(kFavoritesFile);
    else if (writeStoredList(Global::documentsPath(kFavoritesFile),
                             Dictionary{{QStringLiteral("category"), favorCategory->category},
                                        {QStringLiteral("fonts"), favorCategory->fontArray}},
                             &reason))
        return true;
    warn(reason);
    if (error) *error = reason;
    return false;
}

bool FontManager::removeFavorite(const QString& name) {
    // The name is gone from memory even when the save fails; the file can then still list it until
    // a later save succeeds.
    favorCategory->fontArray.removeAll(name);
    return saveFavorites();
}

qsizetype FontManager::shippedCount() const {
    // Compares pointers, not titles, so a shipped category titled like the favourites still
    // counts. With 5 shipped categories and the favourites loaded, categoryArray holds 6 and this
    // gives 5.
    return std::count_if(categoryArray.cbegin(), categoryArray.cend(),
                         [&](const FontCategoryPtr& c) { return c != favorCategory; });
}

}  // namespace lumvik
