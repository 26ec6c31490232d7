/*
 * Works out where everything in a timeline item goes, from its layer and a frame that the caller
 * sets first. Refreshing a cell rebuilds its labels, icon and sub-cells, and each sub-cell then
 * cuts its own strip into square tiles. Clicking a sub-cell changes only the borders, which the
 * next refresh carries over. The results are plain data, so they go stale until refresh is called
 * again after a change of layer or frame.
 */
#include "lumvik/editor/timeline/RZTimelineCell.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "lumvik/model/MusicInfo.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik {

QColor overlayItemColor() {
    return QColor(72, 76, 95, 128);
}
QColor textItemColor() {
    return QColor(108, 106, 234, 128);
}
// Opaque, like the margin colour, while the overlay, text and music colours are half transparent.
QColor maskItemColor() {
    return QColor(222, 71, 131);
}
QColor marginItemColor() {
    return QColor(75, 183, 93);
}
QColor musicItemColor() {
    return QColor(72, 76, 95, 128);
}

// A strip 100 wide and 40 high gets int(2.5) + 1 = 3 tiles, the last running from 80 to 120 past
// the edge. The negated comparisons also turn away NaN sizes.
void RZTimelineSubCell::refresh() {
    tiles.clear();
    if (!contentInfo) return;
    const double w = frame.width(), h = frame.height();
    if (!(h > 0) || !(w >= 0)) return;
    const int count = int(w / h) + 1;
    for (int i = 0; i < count; ++i) tiles.append(QRectF(h * i, 0, h, h));
}

// With a strip 100 wide and 40 high, duration 10, assetStart 2 and assetDuration 4, tile 1 has its
// middle at 60. That is 6 seconds into the layer, wrapped to 2, so the result is 4. A middle
// beyond the strip counts as its end, and without a usable assetDuration the result is assetStart.
double RZTimelineSubCell::tileAssetTime(int i) const {
    if (!contentInfo || i < 0 || i >= tiles.size() || !(frame.width() > 0)) return 0;
    const ContentInfo& content = *contentInfo;
    const double middle = std::min(tiles[i].center().x(), frame.width()) / frame.width();
    double inLayer = middle * content.duration;
    if (content.assetDuration > 0 && std::isfinite(inLayer))
        inLayer = std::fmod(inLayer, content.assetDuration);
    else
        inLayer = 0;
    return content.assetStart + inLayer;
}

bool RZTimelineCell::isBackground() const {
    return mediaInfo && mediaInfo->mediaType == MediaType::bg;
}

void RZTimelineCell::refresh() {
    const double W = frame.width(), H = frame.height(), h = H - 10;
    timeLabel.frame = QRectF(W - 45, 7.5, 35, 15);
    timeLabel.shown = true;
    textLabel.frame = QRectF(H, 0, W - H, H);
    textLabel.shown = true;
    // A refresh keeps which sub-cell is bordered, by position.
    QList<double> borders;
    // Saved before the list is cleared, since the new sub-cells start without a border.
    for (const auto& sub : subCellList) borders.append(sub.borderWidth);
    subCellList.clear();
    thumbOne = {};
    background = QColor();
    if (!mediaInfo) return;
    timeLabel.text = QCoreApplication::translate("RZTimelineView", "%1 s")
                         .arg(QString::number(mediaInfo->duration, 'f', 1));
    switch (mediaInfo->mediaType) {
        case MediaType::music: {
            const auto* music = dynamic_cast<const MusicInfo*>(mediaInfo.get());
            textLabel.text = music ? music->title : QString();
            background = musicItemColor();
            thumbOne = {QRectF(5, 5, h, h), true, QStringLiteral("tool_Music.png")};
            break;
        }
        case MediaType::text: {
            const auto* text = dynamic_cast<const TextInfo*>(mediaInfo.get());
            // The line feeds are replaced in a copy, so the layer's own text keeps them.
            textLabel.text =
                text ? QString(text->text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
            background = textItemColor();
            thumbOne = {QRectF(2, 3, 30, 30), true, QStringLiteral("tool_Text.png")};
            break;
        }
        case MediaType::sticker:
            textLabel.text.clear();
            background = overlayItemColor();
            // The empty image name stands for the first content's picture, so a sticker without
            // contents gets no icon.
            if (!mediaInfo->contents.isEmpty())
                thumbOne = {QRectF(5, 5, h + 5, h + 5), true, QString()};
            break;
        case MediaType::bg:
        case MediaType::overlay:
        case MediaType::mask:
        case MediaType::margin: {
            textLabel.shown = false;
            // A background layer matches none of these three tests and keeps the invalid colour,
            // which means clear.
            if (mediaInfo->mediaType == MediaType::overlay) background = overlayItemColor();
            if (mediaInfo->mediaType == MediaType::mask) background = maskItemColor();
            if (mediaInfo->mediaType == MediaType::margin) background = marginItemColor();
            const qsizetype n = mediaInfo->contents.size();
            for (qsizetype i = 0; i < n; ++i) {
                RZTimelineSubCell sub;
                sub.contentInfo = mediaInfo->contents[i];
                // Contents share the width equally whatever their durations: three in a cell 300
                // wide start at 0, 100 and 200. With no contents the loop never runs, so there is
                // no division by zero.
                sub.frame = QRectF(W / n * i, 0, W / n, H);
                sub.borderWidth = i < borders.size() ? borders[i] : 0;
                // Must follow the content and frame, from which the tiles are computed.
                sub.refresh();
                subCellList.append(sub);
            }
            break;
        }
    }
    // A short item's length keeps clear of its icon: beside it while there is room, else it is
    // not shown, as the icon is what tells a music item from an overlay of the same colour.
    if (thumbOne.shown) {
        // A music item 50 high has its icon end at 45. At width 80 the label moves from 35 to 45,
        // ends at 80 and is shown; at width 60 it would end at 80 and is hidden.
        timeLabel.frame.moveLeft(std::max(timeLabel.frame.left(), thumbOne.frame.right()));
        timeLabel.shown = timeLabel.frame.right() <= W;
    }
}

RZTimelineCell::Choice RZTimelineCell::choose(QPointF point) {
    Choice choice;
    if (!mediaInfo) return choice;
    for (int i = 0; i < subCellList.size(); ++i) {
        // The edges count as inside, so a point on the border between two sub-cells goes to the
        // left one.
        if (!subCellList[i].frame.contains(point)) continue;
        const ContentInfoPtr tapped = subCellList[i].contentInfo;
        for (auto& sub : subCellList) sub.borderWidth = sub.contentInfo == tapped ? 1 : 0;
        return {true, tapped, i};
    }
    switch (mediaInfo->mediaType) {
        case MediaType::text:
        case MediaType::sticker:
        case MediaType::music:
            return {true, ContentInfo::init(), -1};
        // Reached by media layers when no sub-cell was hit; the borders stay as they were.
        default:
            return choice;
    }
}

}  // namespace lumvik
