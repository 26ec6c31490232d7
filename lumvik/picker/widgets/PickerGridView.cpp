/*
 * Lays out square cells in columns and tells the controller which positions enter and leave the
 * screen. itemRect places rows in content coordinates, after lead_ empty places; visualRect and
 * layoutRowAt convert to and from the viewport. When rows change, keepAnchorOver picks a cell to
 * hold still and applyPendingScroll sets the scroll position that keeps it there. Arrivals above
 * the top can be held back as held_ pixels, outside the scroll range, until showHeldArrivals lets
 * them in. A single movie preview lies over its cell and is placed again whenever the layout or
 * scroll changes.
 */
#include "lumvik/picker/widgets/PickerGridView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "platform/media/PlayerItem.h"

namespace lumvik {

PickerGridView::PickerGridView(PickerController& controller, PickerGridModel& model,
                               QWidget* parent)
    : QAbstractItemView(parent), controller_(controller), model_(model) {
    cell_ = new VXPhotoCollectionViewCell(model, controller, this);
    setItemDelegate(cell_);
    setModel(&model);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(NoFrame);
    verticalScrollBar()->setSingleStep(30);
    // Each scroll step restarts this timer, so autoplay is asked for once, 200 ms after the last
    // step.
    rest_.setSingleShot(true);
    rest_.setInterval(200);
    connect(&rest_, &QTimer::timeout, this, [this] { controller_.autoplayVisibleVideo(); });
    // A move over the grid tells whether the pointer rests.
    viewport()->setMouseTracking(true);
    arrivalsRest_.setSingleShot(true);
    arrivalsRest_.setInterval(arrivalsRestMs);
    connect(&arrivalsRest_, &QTimer::timeout, this, [this] {
        if (pressed_)
            arrivalsRest_.start();  // never between a press and its release
        else
            showHeldArrivals();
    });
    // Fade starts are times on this clock. The tick repaints about every 16 ms while a fade runs
    // and stops itself after the last one.
    clock_.start();
    fadeTick_.setInterval(16);
    connect(&fadeTick_, &QTimer::timeout, this, [this] {
        const qint64 now = clock_.elapsed();
        for (auto it = fadeStarts_.begin(); it != fadeStarts_.end();)
            it = now - it.value() >= fadeInMs ? fadeStarts_.erase(it) : std::next(it);
        if (fadeStarts_.isEmpty()) fadeTick_.stop();
        viewport()->update();
    });
    popAnimation_.setStartValue(0.0);
    popAnimation_.setEndValue(1.0);
    popAnimation_.setDuration(200);
    connect(&popAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        cell_->setPop(popRow_, v.toDouble());
        viewport()->update();
    });
}

// The preview view belongs to the viewport, which outlives the members of this class, so it must
// let go of the player before the player is destroyed.
PickerGridView::~PickerGridView() {
    stopPreview();
}

// The controller's thumbnail width wins once it is known. Until then the width is shared out and
// rounded down: 360 pixels, 3 columns and spacing 5 give (360 - 10) / 3, so 116.
double PickerGridView::edge() const {
    const double known = controller_.thumbnailSize().width();
    if (known > 0) return known;
    return std::max(1.0,
                    std::floor((viewport()->width() - (columns() - 1) * spacing()) / columns()));
}

QRect PickerGridView::itemRect(int row) const {
    const double e = edge();
    const int place = row + lead();
    const int col = place % columns(), line = place / columns();
    return QRectF(col * (e + spacing()), line * (e + lineSpacing()), e, e).toRect();
}

int PickerGridView::contentHeight() const {
    const int rows = model_.rowCount();
    if (rows == 0) return 0;
    // Rounds up to whole lines, the empty lead places included. Ten rows in 3 columns without a
    // lead make 4 lines, and with a pitch of 121 and spacing 5 a height of 479, as no gap follows
    // the last line.
    const int lines = (rows + lead() + columns() - 1) / columns();
    return int(std::ceil(lines * (edge() + lineSpacing()) - lineSpacing()));
}

QRect PickerGridView::visualRect(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    QRect rect = itemRect(index.row()).translated(0, -top());
    // Right to left, the first column is the rightmost.
    if (isRightToLeft()) rect.moveLeft(viewport()->width() - 1 - rect.right());
    return rect;
}

// A gap counts as part of the cell before it, and the row may lie past the last one; indexAt
// rejects both. Points beside the columns or on an empty lead place give -1.
int PickerGridView::layoutRowAt(QPoint point) const {
    const double e = edge();
    const double x = isRightToLeft() ? viewport()->width() - 1 - point.x() : point.x();
    const double y = point.y() + top();
    if (x < 0 || y < 0) return -1;
    const int col = int(x / (e + spacing()));
    if (col >= columns()) return -1;
    const int row = int(y / (e + lineSpacing())) * columns() + col - lead();
    return row >= 0 ? row : -1;
}

void PickerGridView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid()) return;
    const QRect shown = itemRect(index.row());
    // A cell in full view ends the call here, so the held arrivals stay held when nothing needs to
    // scroll.
    if (shown.top() >= top() && shown.bottom() <= top() + viewport()->height()) return;
    showHeldArrivals();  // the keys move through every cell
    // Measured again because showing the arrivals clears the lead, which can move the cell to
    // another place.
    const QRect rect = itemRect(index.row());
    QScrollBar* bar = verticalScrollBar();
    if (rect.top() < bar->value())
        bar->setValue(rect.top());
    else if (rect.bottom() > bar->value() + viewport()->height())
        bar->setValue(rect.bottom() - viewport()->height() + 1);
}

QModelIndex PickerGridView::indexAt(const QPoint& point) const {
    const int row = layoutRowAt(point);
    if (row < 0 || row >= model_.rowCount() || !visualRect(model_.index(row)).contains(point))
        return {};
    return model_.index(row);
}

std::vector<int> PickerGridView::visibleRows() const {
    std::vector<int> rows;
    const int count = model_.rowCount();
    if (count == 0 || viewport()->height() <= 0) return rows;
    const double pitch = edge() + lineSpacing();
    const int top = this->top();
    const int first = std::max(0, std::max(0, int(top / pitch)) * columns() - lead());
    const int last = std::min(
        count - 1, (int((top + viewport()->height() - 1) / pitch) + 1) * columns() - 1 - lead());
    // The line range can include a line of which only the gap below it is in view; this test drops
    // its cells.
    for (int row = first; row <= last; ++row)
        if (itemRect(row).bottom() >= top && itemRect(row).top() < top + viewport()->height())
            rows.push_back(row);
    return rows;
}

// Compares the rows in view with those of the last pass, so that the controller hears of the
// differences alone. Rows that leave are reported before rows that enter.
void PickerGridView::updateVisibleRange() {
    QSet<int> now;
    for (int row : visibleRows()) now.insert(row);
    QSet<int> leaving = shown_;
    leaving.subtract(now);
    for (int row : leaving) controller_.endDisplaying(controller_.pathForRow(row));
    QSet<int> entering = now;
    entering.subtract(shown_);
    shown_ = now;
    // In reading order, so the top of the screen is asked for first.
    std::vector<int> ordered(entering.begin(), entering.end());
    std::sort(ordered.begin(), ordered.end());
    for (int row : ordered) controller_.willDisplay(controller_.pathForRow(row));
    // An asset that was on screen already (its cell moved with a change of the library) does
    // not fade in again: only what comes on screen does.
    const qint64 startedAt = clock_.elapsed();
    QSet<QString> onScreen;
    for (int row : now) {
        const PickerController::Cell cell = controller_.cell(controller_.pathForRow(row));
        if (cell.isCamera || !cell.asset) continue;
        onScreen.insert(cell.asset->localIdentifier);
        // Both tests are needed: after forgetPositions every visible row counts as entering, and
        // only the asset's identifier tells a moved cell from a new one.
        if (entering.contains(row) && !onScreen_.contains(cell.asset->localIdentifier)) {
            fadeStarts_.insert(cell.asset->localIdentifier, startedAt);
            fadeTick_.start();
        }
    }
    // A fade whose asset has left the screen is dropped, so the asset starts a fresh one when it
    // comes back.
    for (auto it = fadeStarts_.begin(); it != fadeStarts_.end();)
        it = onScreen.contains(it.key()) ? std::next(it) : fadeStarts_.erase(it);
    onScreen_ = std::move(onScreen);
}

qreal PickerGridView::cellOpacity(int row) const {
    // Spares a controller lookup for each painted cell while nothing fades.
    if (fadeStarts_.isEmpty()) return 1;
    const PickerController::Cell cell = controller_.cell(controller_.pathForRow(row));
    if (!cell.asset) return 1;
    const auto it = fadeStarts_.constFind(cell.asset->localIdentifier);
    if (it == fadeStarts_.constEnd()) return 1;
    // The curve is quadratic, so halfway through its time a cell has an opacity of 0.25.
    const qreal t = qreal(clock_.elapsed() - it.value()) / fadeInMs;
    return t >= 1 ? 1 : QEasingCurve(QEasingCurve::InQuad).valueForProgress(std::max<qreal>(t, 0));
}

// Forgets the assets too, unlike forgetPositions, so whatever is shown next fades in.
void PickerGridView::endAllDisplaying() {
    forgetPositions();
    onScreen_.clear();
    fadeStarts_.clear();
}

// Ends the display of the known rows but keeps onScreen_. The next visible-range pass then reports
// the rows afresh without fading in assets that merely moved.
void PickerGridView::forgetPositions() {
    const QSet<int> leaving = std::exchange(shown_, {});
    for (int row : leaving) controller_.endDisplaying(controller_.pathForRow(row));
}

bool PickerGridView::pointerOverGrid() const {
    return viewport()->underMouse() &&
           viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()));
}

// count is positive for rows inserted at start and negative for rows removed from there. The
// anchor is chosen by the first change and kept until applyPendingScroll uses it, so several
// removals and an insertion after them share one anchor.
void PickerGridView::keepAnchorOver(int start, int count) {
    // The cell under the pointer (scrolled down, else the top one) keeps its place when cells
    // are added or removed before it. At the top, what was added shows, unless the pointer is
    // over the grid: a click it is about to make must not land on a photo that just arrived.
    if (anchorRow_ < 0) {
        const bool pointed = pointerOverGrid();
        if (top() <= 0 && !pointed) {
            lead_ = 0;
            return;
        }
        const QPoint at = pointed ? viewport()->mapFromGlobal(QCursor::pos())
                                  : QPoint(viewport()->width() / 2, 0);
        anchorRow_ = layoutRowAt(at);
        if (anchorRow_ < 0) {
            if (top() <= 0) lead_ = 0;
            return;
        }
        // The scroll bar, not top(), is asked here: with arrivals held already it is still at 0
        // while top() is not, and further arrivals must join them.
        holdingAtTop_ = pointed && verticalScrollBar()->value() <= 0;
        // The anchor's distance from the viewport's top edge, which applyPendingScroll restores.
        anchorTop_ = itemRect(anchorRow_).top() - top();
    }
    // The cells after the change move by count places; the lead takes up the rest of a line.
    const auto shift = [&](int by) {
        anchorRow_ += by;
        // Keeps the anchor in its column. With 3 columns and no lead, one row inserted before row
        // 4 makes it row 5 with a lead of 2: place 7, in column 1 like place 4 before. Adding
        // columns() again keeps the remainder from being negative.
        lead_ = ((lead() - by) % columns() + columns()) % columns();
    };
    // For a removal, start - count is the first row behind the removed ones. Removing three rows
    // from row 2 moves an anchor at 5 to 2, while an anchor at 3 was itself removed and also ends
    // at 2.
    if (count > 0 && anchorRow_ >= start)
        shift(count);
    else if (count < 0 && anchorRow_ >= start - count)
        shift(count);
    else if (count < 0 && anchorRow_ >= start)
        shift(start - anchorRow_);  // the anchor itself went: what follows it takes its place
}

// The lead is always less than a full line, so its empty places are out of sight once the grid is
// scrolled down by one line.
void PickerGridView::dropLeadInSight() {
    // The empty places only keep the columns of cells seen further down; scrolled up to where
    // they would show, the cells close up from the first place, so that the first line has no
    // hole that a click falls into.
    if (lead() == 0 || top() >= edge() + lineSpacing()) return;
    lead_ = 0;
    updateGeometries();
    viewport()->update();
}

void PickerGridView::setContentOffset(QPointF offset) {
    // The range must be current first, or the bar would cut the new value to the old range. The
    // visible-range pass is called outright because setting an unchanged value scrolls nothing.
    updateGeometries();
    verticalScrollBar()->setValue(int(offset.y()));
    updateVisibleRange();
}

void PickerGridView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // The bar's zero lies held_ pixels down the content, so the range is shorter by that much and
    // the held arrivals cannot be scrolled to.
    bar->setRange(0, std::max(0, contentHeight() - held_ - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void PickerGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row : visibleRows()) {
        option.rect = visualRect(model_.index(row));
        if (!option.rect.intersects(event->rect())) continue;
        // Set for each cell, since the painter would otherwise keep the opacity of the one before.
        painter.setOpacity(cellOpacity(row));
        cell_->paint(&painter, option, model_.index(row));
    }
}

void PickerGridView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
    placePreview();
    updateVisibleRange();
}

void PickerGridView::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, dy);
    // Scrolled, the held arrivals stay above as they do in any scrolled grid: the scroll takes
    // them over, and nothing moves.
    if (held_ > 0) {
        const int taken = std::exchange(held_, 0);
        arrivalsRest_.stop();
        updateGeometries();
        // Without the block, setting the value would scroll again and come back into this method.
        // With 121 pixels held and the bar at 30, the bar goes to 151 and the same cells stay in
        // view.
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + taken);
    }
    dropLeadInSight();
    placePreview();
    updateVisibleRange();
    rest_.start();
}

void PickerGridView::mousePressEvent(QMouseEvent* event) {
    pressPosition_ = event->position().toPoint();
    // While this is set, the arrivals timer only restarts itself, so the cells do not shift under
    // a click when it runs out.
    pressed_ = true;
    QAbstractItemView::mousePressEvent(event);
}

void PickerGridView::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    QAbstractItemView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Selects only when press and release fall on the same cell. Both points are looked up in the
    // layout at release, and a press in a gap has no cell and selects nothing.
    if (index.isValid() && index == indexAt(pressPosition_))
        controller_.selectItem(controller_.pathForRow(index.row()));
}

void PickerGridView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) emit contextMenuAsked(index.row(), event->globalPos());
}

// A page is four lines. Without a current cell the move starts from row 0, and targets are clamped
// to the rows there are; in an empty grid the index is invalid.
QModelIndex PickerGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    int target = row;
    switch (action) {
        case MoveLeft:
            target = row - 1;
            break;
        case MoveRight:
            target = row + 1;
            break;
        case MoveUp:
            target = row - columns();
            break;
        case MoveDown:
            target = row + columns();
            break;
        case MovePageUp:
            target = row - columns() * 4;
            break;
        case MovePageDown:
            target = row + columns() * 4;
            break;
        case MoveHome:
            target = 0;
            break;
        case MoveEnd:
            target = model_.rowCount() - 1;
            break;
        default:
            break;
    }
    return model_.index(std::clamp(target, 0, std::max(0, model_.rowCount() - 1)));
}

void PickerGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // shown_ holds row numbers, which mean other cells after the change, so it is emptied here and
    // filled again by the queued pass.
    forgetPositions();
    keepAnchorOver(start, end - start + 1);
    // The model counts the new rows by now, so the scroll position can be corrected at once,
    // before the next paint.
    applyPendingScroll();
    // Every cell from start on now shows another asset.
    viewport()->update();
    // Queued so that it runs after the whole batch, when the model's rows and the controller's
    // positions agree again.
    QMetaObject::invokeMethod(
        this, [this] { updateVisibleRange(); }, Qt::QueuedConnection);
}

void PickerGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    forgetPositions();
    // The model still counts the rows that go, so only the anchor is moved now. The scroll follows
    // in the queued call, or earlier with an insertion of the same batch, which uses up the
    // anchor.
    keepAnchorOver(start, -(end - start + 1));
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    QMetaObject::invokeMethod(
        this,
        [this] {
            applyPendingScroll();
            updateVisibleRange();
            viewport()->update();
        },
        Qt::QueuedConnection);
    viewport()->update();
}

void PickerGridView::applyPendingScroll() {
    updateGeometries();
    if (anchorRow_ < 0) return;
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker quiet(bar);  // the caller's visible-range pass follows
    // The scroll position that puts the anchor back at its old height. Taking the anchor out lets
    // the next change choose a new one.
    const int wanted = itemRect(std::exchange(anchorRow_, -1)).top() - anchorTop_;
    if (std::exchange(holdingAtTop_, false)) {
        // Assigned, not added, because wanted already includes what was held before. If one new
        // line of 121 pixels arrives above the first, held_ becomes 121, the bar stays at 0 and no
        // cell moves.
        held_ = std::max(0, wanted);
        // The range depends on held_, so it is computed again before the value is set.
        updateGeometries();
        bar->setValue(0);
        if (held_ > 0) arrivalsRest_.start();  // a burst of arrivals shows once it is over
    } else {
        // The bar counts from below the held arrivals, so they are taken off.
        bar->setValue(wanted - held_);
    }
    placePreview();
}

void PickerGridView::showHeldArrivals() {
    arrivalsRest_.stop();
    if (held_ == 0) return;
    held_ = 0;
    // The first line comes into view now, so it must have no empty places.
    lead_ = 0;
    updateGeometries();
    verticalScrollBar()->setValue(0);
    placePreview();
    // The bar is often at 0 already and then reports no scroll, so the preview, the visible range
    // and the repaint are seen to here.
    updateVisibleRange();
    viewport()->update();
}

bool PickerGridView::viewportEvent(QEvent* event) {
    if (held_ > 0) {
        // Leaving, or scrolling up to them (no scroll reaches above the top), shows them.
        const bool up = event->type() == QEvent::Wheel &&
                        static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 &&
                        verticalScrollBar()->value() == 0;
        // A moving pointer restarts the wait, so the arrivals come in only after it has rested for
        // arrivalsRestMs.
        if (event->type() == QEvent::Leave || up)
            showHeldArrivals();
        else if (event->type() == QEvent::MouseMove)
            arrivalsRest_.start();
    }
    return QAbstractItemView::viewportEvent(event);
}

void PickerGridView::relayout() {
    updateGeometries();
    placePreview();
    updateVisibleRange();
    viewport()->update();
}

void PickerGridView::reset() {
    forgetPositions();  // what shows again after a reload does not fade in again
    lead_ = 0;
    held_ = 0;
    arrivalsRest_.stop();
    QAbstractItemView::reset();
    updateGeometries();
    updateVisibleRange();
    viewport()->update();
}

void PickerGridView::pop(int row) {
    popRow_ = row;
    // A running animation ignores start(), so it is stopped first and a second pop begins again
    // from 0.
    popAnimation_.stop();
    popAnimation_.start();
}

// Replaces the preview of another row; the same row is left playing even when a different movie is
// passed.
void PickerGridView::playPreview(int row, platform::media::AssetPtr movie, bool muted) {
    if (!movie || row < 0) return;
    if (previewPlayer_ && previewRow_ == row) return;  // that cell already has its player
    stopPreview();
    auto item = platform::media::PlayerItem::itemWithURL(movie->path());
    // Limits the decoded picture to twice the cell's size, 232 by 232 for an edge of 116.
    item->preferredMaximumResolution = itemRect(row).size() * 2;
    previewPlayer_ = std::make_unique<AutoReplayPlayer>(item);
    if (muted) previewPlayer_->setVolume(0);
    // The view is made once and used again for later previews. It lets mouse events through, so a
    // click on the movie still reaches the grid.
    if (!previewView_) {
        previewView_ = new VideoPlayerView(viewport());
        previewView_->setVideoGravity(platform::media::VideoGravity::resizeAspectFill);
        previewView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    previewRow_ = row;
    previewView_->setPlayer(previewPlayer_.get());
    placePreview();
    previewView_->show();
    previewPlayer_->play();
}

// The view is hidden and detached first because it was given a bare pointer to the player
// destroyed below. Calling this with no preview does no harm.
void PickerGridView::stopPreview() {
    if (previewView_) {
        previewView_->hide();
        previewView_->setPlayer(nullptr);
    }
    if (previewPlayer_) previewPlayer_->pause();
    previewPlayer_.reset();
    previewRow_ = -1;
}

bool PickerGridView::isPreviewPlaying() const {
    return previewPlayer_ && previewPlayer_->rate() > 0;
}

bool PickerGridView::isPreviewMuted() const {
    return previewPlayer_ && previewPlayer_->volume() == 0;
}

// The preview follows its row number, not its asset, and has to be placed again after each scroll
// or layout change.
void PickerGridView::placePreview() {
    if (!previewView_ || previewRow_ < 0) return;
    // The duration strip stays visible under the playing movie.
    QRect rect = visualRect(model_.index(previewRow_));
    rect.setBottom(rect.bottom() - 20);
    previewView_->setGeometry(rect);
}

}  // namespace lumvik
