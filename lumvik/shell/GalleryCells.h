#pragma once
// The home gallery's two cells: a category chip (coloured square with its symbol, the name under
// it, an underline while chosen) and a template cell that loops the template's preview movie.
// Thin widgets; GUI thread.

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <memory>

#include "lumvik/model/Project.h"
#include "lumvik/shell/PreviewCellPlayer.h"
#include "lumvik/store/TemplateManager.h"

class QVariantAnimation;

namespace lumvik {

class CategoryCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit CategoryCell(QWidget* parent = nullptr);
    // Fills the chip from category index of the catalogue.
    void configure(int index, const Category& category);
    int categoryIndex() const { return categoryIndex_; }
    // Shows or hides the underline; becoming selected bounces the chip.
    void setSelectedState(bool selected);
    bool isSelectedState() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int categoryIndex_ = 0;
    QString title_, symbol_;
    QColor color_ = Qt::white;
    bool selected_ = false;
    double scale_ = 1.0;
    QVariantAnimation* bounce_;
};

class TemplateCell : public QAbstractButton {
    Q_OBJECT
  public:
    TemplateCell(PreviewPlayerFactory players, QWidget* parent = nullptr);
    ~TemplateCell() override;

    // Loops the template's shipped preview movie, starting after the current event; a template
    // without one leaves the cell empty.
    void play(const ProjectPtr& project);
    // Stops and lets go of the player.
    void stop();
    bool hasPlayer() const { return bool(player_); }
    // The last frame drawn (null before the first).
    const QImage& frame() const { return frame_; }

  signals:
    void frameShown();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PreviewPlayerFactory players_;
    std::unique_ptr<PreviewCellPlayer> player_;
    QImage frame_;
    int generation_ = 0;  // so that a start posted before a stop does nothing
};

// Draws image over rect the way a resize-aspect-fill layer does: scaled to cover, centred, cut.
void drawAspectFill(class QPainter& painter, const QRectF& rect, const QImage& image);
// The cells' common look: clipped to corners of radius 10 over a dark ground, and a ring in the
// theme colour while the cell has the keyboard focus.
void beginRoundedCell(QPainter& painter, const QRect& rect);
void drawFocusRing(QPainter& painter, const QRect& rect);

}  // namespace lumvik
