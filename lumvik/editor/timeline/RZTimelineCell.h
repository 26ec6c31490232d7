#pragma once
// The geometry and texts of one item of the timeline, without any display: a layer's cell (kind
// colour, name or icon, length label) and, for media layers, one sub-cell per content whose square
// tiles show that content's frames. The widget paints what these hold. GUI thread.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

// Item colours by layer kind.
QColor overlayItemColor();
QColor textItemColor();
QColor maskItemColor();
QColor marginItemColor();
QColor musicItemColor();

// The strip of one content inside a cell.
struct RZTimelineSubCell {
    ContentInfoPtr contentInfo;
    QRectF frame;  // in the cell
    double borderWidth = 0;
    // Square tiles of the sub-cell's height, left to right, in the sub-cell; the last one is cut
    // by the sub-cell's edge.
    QList<QRectF> tiles;

    // Lays the tiles out for the frame (none without a content).
    void refresh();
    // Where in the content's own media tile i lies, in seconds: the middle of the tile mapped onto
    // the content's time in its layer, wrapped into the used stretch as the preview repeats it.
    double tileAssetTime(int i) const;
};

// One layer's item.
class RZTimelineCell {
  public:
    // What a label or the icon shows and where, in the cell.
    struct Label {
        QString text;
        QRectF frame;
        bool shown = false;
    };
    struct Icon {
        QRectF frame;
        bool shown = false;
        QString imageName;  // a shipped image; empty: the first content's picture
    };
    // What a click at a point of the cell chooses.
    struct Choice {
        bool chosen = false;
        ContentInfoPtr content;
        int subCell = -1;
    };

    explicit RZTimelineCell(BaseInfoPtr layer) : mediaInfo(std::move(layer)) {}

    BaseInfoPtr mediaInfo;
    QRectF frame;  // backgrounds: in the scroll content; other items: in the rows
    QList<RZTimelineSubCell> subCellList;
    Label textLabel;
    Label timeLabel;
    Icon thumbOne;
    QColor background;  // invalid: clear
    double borderWidth = 0;
    bool isLongTab = false;
    int row = -1;  // the packed row of an item; -1 for backgrounds

    // Lays the cell out for its layer and frame.
    void refresh();
    bool isBackground() const;
    // Only items that are not backgrounds can be moved.
    bool movable() const { return mediaInfo && !isBackground(); }
    // A click at point (in the cell): a sub-cell chooses its content and is bordered alone; text,
    // sticker and music items choose a new empty content; other clicks choose nothing.
    Choice choose(QPointF point);
};

}  // namespace lumvik
