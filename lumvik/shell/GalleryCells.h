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
    // The square chip's size and the title's height beneath it (the same for every chip of a
    // strip, so every title has one font size); the cell is as wide as wantedWidth.
    void setChipSize(QSizeF chip);
    QString title() const { return title_; }
    // The width that shows the title whole at the strip's font size (twice the chip's side at
    // most: a longer title is cut with an ellipsis), and never less than the chip.
    int wantedWidth(QSizeF chip) const;

    // The title's font under chips of that size.
    QFont titleFont(QSizeF chip) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int categoryIndex_ = 0;
    QSizeF chip_;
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
// Draws image whole in rect: scaled to fit, centred, the rest of rect left as it is.
void drawAspectFit(class QPainter& painter, const QRectF& rect, const QImage& image);
// The cells' common look: clipped to corners of radius 10 over a dark ground, and a ring in the
// theme colour while the cell has the keyboard focus.
void beginRoundedCell(QPainter& painter, const QRect& rect);
void drawFocusRing(QPainter& painter, const QRect& rect);

}  // namespace lumvik
