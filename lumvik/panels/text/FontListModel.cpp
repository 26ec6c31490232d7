/*
 * Answers the font panel's questions about one list at a time. showList() stores which list is
 * open, shown() turns that index into a category of the shared catalogue, and the row methods read
 * through it without caching, so a catalogue change shows in the next call. The toggles find a
 * row's font by name and then edit the favourites.
 */
#include "lumvik/panels/text/FontListModel.h"

#include <QFileInfo>

namespace lumvik {

namespace {
// shown() returns a reference, so its "no list" answer has to be an object that outlives the call.
const FontCategoryPtr kNoCategory;
}

void FontListModel::showList(int index) {
    // An index past either end opens the nearest list: 7 becomes 2, the favourites, and -1 becomes
    // 0.
    categoryIndex_ = qBound(0, index, 2);
    isFavorView_ = categoryIndex_ == favourites;
}

const FontCategoryPtr& FontListModel::shown() const {
    // The favourites are the catalogue's own object, whatever the number of shipped lists; a
    // shipped list the catalogue lacks shows no rows.
    if (categoryIndex_ == favourites) return fonts_.favorCategory;
    // Only the upper bound needs a check, since showList() never stores a negative index.
    if (categoryIndex_ < fonts_.shippedCount()) return fonts_.categoryArray[categoryIndex_];
    return kNoCategory;
}

int FontListModel::rowCount() const {
    const FontCategoryPtr& category = shown();
    return category ? static_cast<int>(category->fontArray.size()) : 0;
}

QString FontListModel::fontName(int row) const {
    const FontCategoryPtr& category = shown();
    if (!category || row < 0 || row >= category->fontArray.size()) return {};
    return category->fontArray[row];
}

QString FontListModel::sampleText() const {
    return categoryIndex_ == english ? QStringLiteral("Corvane")
                                     : QStringLiteral("Corvane - Corvane");
}

FontRowLook FontListModel::rowLook(int row) const {
    FontRowLook look;
    if (isFavorView_) {
        look.deleteShown = true;
        return look;
    }
    const bool favourite =
        fonts_.favorCategory && fonts_.favorCategory->fontArray.contains(fontName(row));
    look.starOn = favourite;
    look.starOff = !favourite;
    return look;
}

bool FontListModel::favoriteToggled(int row, bool add) {
    const QString name = fontName(row);
    if (name.isEmpty()) return false;
    // In favourites mode add is ignored, as either value removes the font; its row goes, so the
    // caller must redraw.
    if (isFavorView_) {
        fonts_.removeFavorite(name);
        return true;
    }
    if (add) {
        addFavorite(fonts_, name);
    } else {
        fonts_.removeFavorite(name);
    }
    // The rows shown belong to a shipped list, which a change of favourites leaves as it was.
    return false;
}

bool FontListModel::addFavorite(FontManager& fonts, const QString& name) {
    // A font that is a favourite already is not listed twice.
    if (name.isEmpty() || !fonts.favorCategory || fonts.favorCategory->fontArray.contains(name))
        return false;
    fonts.favorCategory->fontArray.append(name);
    fonts.saveFavorites();
    return true;
}

QString FontListModel::importedFontName(const QString& pickedPath, const QString& stamp) {
    // Only the text after the last dot counts: "A.B.OTF" gives ".otf", "x.ttc" gives ".ttf".
    const QString suffix = QFileInfo(pickedPath).suffix().toLower();
    return stamp +
           (suffix == QLatin1String("otf") ? QStringLiteral(".otf") : QStringLiteral(".ttf"));
}

}  // namespace lumvik
