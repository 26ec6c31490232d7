#pragma once
// The background panel without a display: its two modes (the categories, each shown by its first
// item, behind an "add from the library" item; one category's items behind a "back" item), what
// each position shows, what a tap does, and the cell size. The mode and category survive the
// panel's closing. GUI thread.

#include <QSizeF>
#include <QString>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/store/MediaCatalogues.h"

namespace lumvik {

class BgPanelModel {
  public:
    static const QString addImage;   // "bg_add.png", first in category mode
    static const QString backImage;  // "bg_back.png", first in item mode

    // What a cell shows: a shipped image or movie; an empty file shows an empty cell.
    struct Cell {
        ContentType kind = ContentType::photo;
        QString file;
    };
    // What a tap asks of the panel.
    struct Tap {
        enum class Action { none, openLibrary, showItems, showCategories, choose };
        Action action = Action::none;
        ContentType kind = ContentType::photo;
        QString file;
        bool isAdd = false;
    };

    // The catalogue must outlive the model.
    explicit BgPanelModel(const BGManager& catalogue);

    bool isCategory = true;
    int categoryIndex = 0;
    bool isAdd = false;

    int count() const;
    Cell cellAt(int item) const;
    // Changes the mode as the tap asks and says what follows.
    Tap tap(int item);

    // By the layout: on a pad, four per row of the list's width, 0.6 as wide as high; otherwise
    // as high as the list and 0.6 as wide.
    static QSizeF cellSize(QSizeF list, bool pad);

  private:
    const BGManager& catalogue_;
};

}  // namespace lumvik
