#pragma once
// The browser's artwork, drawn once per process at twice the point size: "GenericFolderIcon",
// "GenericDocumentIcon", "DetailButtonImage" and "DisclosureButtonImage". GUI thread.

#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace lumvik::files {

const QImage& genericFolderIcon();
const QImage& genericDocumentIcon();
const QImage& detailButtonImage();
const QImage& disclosureButtonImage();

// The check mark inside rect: a short stroke down, a long one up.
QPainterPath checkmarkPath(const QRectF& rect);
// A 22-point checkmark disc: white with a grey ring, or blue with a white ring and a white check
// of which the first part, drawn from 0 to 1, shows.
void paintCheckmark(class QPainter* painter, const QRectF& rect, bool selected, qreal drawn = 1);

}  // namespace lumvik::files
