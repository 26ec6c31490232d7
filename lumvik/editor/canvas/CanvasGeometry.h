#pragma once
// The canvas's geometry over the preview, without any display: where the canvas (the project's
// aspect ratio) lies in the overlay, where a layer's selection frame and its handles go, and the
// quarter-turn snapping of rotations. Any thread.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "lumvik/model/Project.h"
#include "lumvik/model/TransInfo.h"

namespace lumvik::canvas {

// Side of a handle in points; the frame is this much larger than the layer each way, so its
// border (inset by half of it) outlines the layer and the handles sit on the border's corners.
inline constexpr double btnSize = 30;
// Rotations within this many radians of a quarter turn snap to it.
inline constexpr double snapTolerance = 0.03;
// Positions within this of the canvas centre show a centre guide.
inline constexpr double guideTolerance = 0.005;

// The canvas of ratio (width / height) fitted into (0, 0, 0.9 x overlay width, overlay height),
// then centred in the overlay. A ratio that is not positive counts as 1:1.
QRectF videoRect(double ratio, QSizeF overlay);

// Centre of a layer's frame in overlay points, from its transform (x -1..1 left to right, y -1..1
// bottom to top).
QPointF frameCenter(const TransInfo& trans, const QRectF& canvas);
// Bounds of a layer's frame: the layer (scale 1 = canvas height) plus btnSize each way.
QSizeF frameSize(const TransInfo& trans, const QRectF& canvas);

// Whether a layer drawn above layer (later in the project's stacking order) shows at time t over
// part of it, as boxes on a canvas of that size. The caller holds the project's lock.
bool coveredAbove(const Project& project, const BaseInfo& layer, QSizeF canvas, double t);

// The handles in the order the frame holds them.
enum class Handle {
    none = -1,
    btnDelete,
    btnRotate,
    btnResize,
    btnMove,
    btnMaskMove,
    btnMaskResize,
    btnMaskRotate
};
inline constexpr int handleCount = 7;
// How far the handles stand out from the frame's corners, sideways and up or down, for a layer
// whose box on screen has that size and whose content leaves sideRoom free at its left and right
// (a text's margin beside its lines). A handle centred on a corner reaches half a handle into the
// box each way: on a small text it hides the first and last letters, and on a box lower or
// narrower than a handle it hides the next handle. The handles move out just far enough to clear
// both.
QSizeF handleOutset(QSizeF box, double sideRoom);
// A handle's rectangle in the frame's own coordinates (origin at its top-left) for bounds size,
// moved out from its corner by outset.
QRectF handleRect(Handle handle, QSizeF bounds, QSizeF outset = QSizeF(0, 0));

// Where the preview's play button of size button goes in a preview of that size that shows the
// canvas: at the bottom centre, unless it would cover part of area (the selected layer's frame
// with its handles, which stays reachable and in sight); then at the free place nearest there:
// at the bottom beside the canvas or beside the frame, in the preview's bottom corners, or at
// the top; where every place covers part of it, the one that covers least.
QPointF playButtonPlace(QSizeF preview, const QRectF& canvas, const QRectF& area, QSizeF button);
// Where the note that a layer above hides the text, of size note, goes for a text whose frame
// is frame, inside view (what the preview shows): centred under the frame, or over it where
// there is no room below, slid sideways or to the other side of the frame to keep off keepOff
// (the play button); where no place keeps off it, centred.
QPointF coveredNotePlace(const QRectF& frame, QSizeF note, const QRectF& view,
                         const QRectF& keepOff);

// A rotation angle snapped to quarter turns while a gesture changes; guide tells which line to
// show (vertical for odd quarter turns, horizontal for even ones).
struct Snap {
    double angle = 0;
    enum class Guide { none, vertical, horizontal } guide = Guide::none;
};
// a is raised by 2 pi when below 2 pi; while changing, within snapTolerance of a quarter turn it
// becomes that quarter turn.
Snap snapRotation(double a, bool changing);

// The angle of a rotation by a, in (-pi, pi], as read back from its matrix.
double normalizedAngle(double a);

}  // namespace lumvik::canvas
