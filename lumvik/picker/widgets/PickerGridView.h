#pragma once
// The thumbnail grid: the rows of PickerGridModel laid out in the configured number of columns
// with the configured spacings, painted by the cell delegate, scrolled by the wheel, the
// scroll bar or the keys. Its visible-range tracker tells the controller which positions came
// on screen and which left (the display and end-display callbacks); scrolling that comes to
// rest asks for the grid's video preview, which plays in one overlay over its cell. Cells never
// move under the pointer while the library changes: at the top, what arrives before the cell
// under the pointer is held out of sight above until the pointer leaves the grid or rests there
// (arrivalsRestMs without a move or another arrival). GUI thread.

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHash>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>

#include "lumvik/picker/widgets/PickerGridModel.h"
#include "lumvik/picker/widgets/VXPhotoCollectionViewCell.h"

namespace lumvik {

class AutoReplayPlayer;
class VideoPlayerView;

class PickerGridView : public QAbstractItemView {
    Q_OBJECT
  public:
    PickerGridView(PickerController& controller, PickerGridModel& model, QWidget* parent = nullptr);
    ~PickerGridView() override;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Rows whose cells show at least partly.
    std::vector<int> visibleRows() const;
    QRect itemRect(int row) const;  // in content coordinates
    int contentHeight() const;

    QPointF contentOffset() const { return QPointF(0, top()); }
    void setContentOffset(QPointF offset);

    // The preview overlay over row, playing movie (muted when asked), or none.
    void playPreview(int row, platform::media::AssetPtr movie, bool muted);
    void stopPreview();
    bool isPreviewPlaying() const;
    bool isPreviewMuted() const;
    int previewRow() const { return previewRow_; }

    void pop(int row);
    VXPhotoCollectionViewCell& cellDelegate() { return *cell_; }
    // Recomputes which positions show and tells the controller (also after model changes).
    void updateVisibleRange();
    // The item size changed: scroll range, preview, visible range and paint follow.
    void relayout();
    // Forgets every position shown, telling the controller they all left.
    void endAllDisplaying();
    // How opaque row's cell is drawn: a cell showing an asset fades in over 0.1 s as it comes on
    // screen, with an ease-in curve; 1 once it has.
    qreal cellOpacity(int row) const;
    static constexpr int fadeInMs = 100;
    static constexpr int arrivalsRestMs = 1000;
    // How long the pointer must rest for held arrivals to show (a rest under way starts anew).
    void setArrivalsRest(int ms) { arrivalsRest_.setInterval(ms); }
    // Whether photos that arrived at the top are held out of sight above the pointer.
    bool holdsArrivals() const { return held_ > 0; }

  signals:
    void contextMenuAsked(int row, QPoint globalPosition);

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return top(); }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;

  private:
    void placePreview();
    // Forgets which positions show (telling the controller), but not which assets did.
    void forgetPositions();
    // The layout position at a viewport point, whether or not a cell is there; -1 outside.
    int layoutRowAt(QPoint point) const;
    void keepAnchorOver(int start, int count);
    // Lets the lead go once the line it empties is scrolled into sight.
    void dropLeadInSight();
    void applyPendingScroll();
    // The content's y at the top of the viewport: the scroll, below the arrivals held above it.
    int top() const { return verticalScrollBar()->value() + held_; }
    bool pointerOverGrid() const;
    // Shows the arrivals held at the top: the grid back at its top, the cells closed up.
    void showHeldArrivals();
    double edge() const;
    double spacing() const { return controller_.configure.minimumInteritemSpacing; }
    double lineSpacing() const { return controller_.configure.minimumLineSpacing; }
    int columns() const { return controller_.gridColumns(); }

    PickerController& controller_;
    PickerGridModel& model_;
    VXPhotoCollectionViewCell* cell_;
    QSet<int> shown_;  // rows the controller was told are on screen
    QTimer rest_;      // scrolling came to rest after a short quiet
    QVariantAnimation popAnimation_;
    VideoPlayerView* previewView_ = nullptr;
    std::unique_ptr<AutoReplayPlayer> previewPlayer_;
    int previewRow_ = -1;
    QPoint pressPosition_;
    bool pressed_ = false;
    int popRow_ = -1;
    QElapsedTimer clock_;
    QSet<QString> onScreen_;             // the assets whose cells show
    QHash<QString, qint64> fadeStarts_;  // assets fading in, by the time they came on screen
    // The cell kept in place over a change of the library: its row as the change goes on, and
    // its top in the viewport before it; -1 when none.
    int anchorRow_ = -1;
    int anchorTop_ = 0;
    // Empty places before the first cell. Cells added or removed above a scrolled grid take or
    // give back places here, so that the cells after them keep their columns and move by whole
    // lines, which the scroll makes up; a reload, a change seen at the top or a scroll up to
    // their line lets them go.
    int lead_ = 0;
    int lead() const { return lead_ % columns(); }
    // Arrivals at the top while the pointer is over the grid take no scroll (a short grid has
    // none): the lines they push the cell under the pointer down by are held out of sight above
    // the content, held_ pixels of it, until arrivalsRest_ or the pointer's leaving shows them.
    // holdingAtTop_ while a change that does so is applied.
    int held_ = 0;
    bool holdingAtTop_ = false;
    QTimer arrivalsRest_;
    QTimer fadeTick_;
};

}  // namespace lumvik
