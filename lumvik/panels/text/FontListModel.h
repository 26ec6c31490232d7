#pragma once
// The font panel's lists without a display: which of the three lists is shown (English, Arabic,
// favourites), its rows, the sample each row draws, which of the stars and the delete button a
// row shows, and the favourite toggles, which change and save the font catalogue's favourites.
// GUI thread (it changes the shared font catalogue).

#include <QString>

#include "lumvik/store/FontManager.h"

namespace lumvik {

struct FontRowLook {
    bool starOn = false;   // the filled star: the font is a favourite
    bool starOff = false;  // the empty star
    bool deleteShown = false;
};

class FontListModel {
  public:
    enum List { english = 0, arabic = 1, favourites = 2 };

    explicit FontListModel(FontManager& fonts) : fonts_(fonts) {}

    // Shows list 0, 1 or 2; the favourites list turns favourites mode on.
    void showList(int index);
    int categoryIndex() const { return categoryIndex_; }
    bool isFavorView() const { return isFavorView_; }
    bool importShown() const { return isFavorView_; }

    int rowCount() const;
    // The font file name of a row; empty out of range.
    QString fontName(int row) const;
    // "Corvane" in the English list, "Corvane - Corvane" in the others.
    QString sampleText() const;
    FontRowLook rowLook(int row) const;

    // A star (or, in favourites mode, the delete button) of a row was touched. Returns true when
    // the rows changed and the list must be drawn again (favourites mode only).
    bool favoriteToggled(int row, bool add);

    // Appends name to the favourites and saves them, unless it is there already (then nothing
    // changes). True when it was added. The font import adds its new font this way too.
    static bool addFavorite(FontManager& fonts, const QString& name);
    // The documents name of an imported font file: stamp (a time stamp) with the file's own
    // extension, ".ttf" or ".otf" (lower case); ".ttf" when it has neither.
    static QString importedFontName(const QString& pickedPath, const QString& stamp);

  private:
    const FontCategoryPtr& shown() const;

    FontManager& fonts_;
    int categoryIndex_ = 0;
    bool isFavorView_ = false;
};

}  // namespace lumvik
