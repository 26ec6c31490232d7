/*
 * Builds three sub-panels that turn taps and slider moves into delegate calls and keep no copy of
 * the text's settings. A tap arrives as a cell index and is looked up in the list the cells were
 * made from, so cells and list must keep the same order. The stroke and shadow panels fill their
 * swatches whenever they are shown, while the pattern tiles are made once. Slider values are
 * reported as they change, and the release is reported separately through textEditEnded. Without a
 * delegate, nothing is reported.
 */
#include "lumvik/panels/text/widgets/TextLineViews.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "lumvik/panels/text/TextPatterns.h"
#include "lumvik/panels/text/widgets/TextCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

constexpr int kColorRowHeight = 56;
constexpr int kPatternRowHeight = 96;
// Stroke width in percent of the letters' size; shadow offsets in raster points.
constexpr float kStrokeMax = 12;
// An offset slider runs from minus this to plus this, so 0, no offset, lies in the middle of its
// range.
constexpr float kShadowMax = 40;

// The row starts with no cells; fillSwatches adds them when the panel is shown.
CellStrip* makeSwatchRow(QWidget* parent) {
    auto* row = new CellStrip({}, parent);
    row->setFixedHeight(kColorRowHeight);
    return row;
}

QLabel* sliderTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #c8c8d0;"));
    label->setMinimumWidth(60);
    return label;
}

// Makes the swatches from colorArray in its own order, because the tap handlers use a cell's index
// to find its colour there.
void fillSwatches(CellStrip* row, SharedManager& catalogues) {
    row->setCells(makeSwatches(catalogues.color.colorArray), swatchSize(kColorRowHeight));
}

}  // namespace

TextStrokeView::TextStrokeView(SharedManager& catalogues, QWidget* parent)
    : BaseToolView(parent),
      catalogues_(catalogues),
      colorCollection_(makeSwatchRow(this)),
      sliderStrokeSize_(new FloatSlider(0, kStrokeMax, this)) {
    sliderStrokeSize_->setObjectName(QStringLiteral("sliderStrokeSize"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 8, 10, 0);
    layout->addWidget(colorCollection_);
    auto* line = new QHBoxLayout;
    line->addWidget(sliderTitle(tr("Width"), this));
    line->addWidget(sliderStrokeSize_);
    layout->addLayout(line);
    layout->addStretch();
    // The colour list is read at the time of the tap, and the bounds check covers a list that has
    // become shorter since the swatches were made.
    connect(colorCollection_, &CellStrip::tapped, this, [this](int index) {
        const QStringList& colors = catalogues_.color.colorArray;
        if (index >= 0 && index < colors.size() && delegate_)
            delegate_->textStrokeColorChosen(colors[index]);
    });
    connect(sliderStrokeSize_, &FloatSlider::valueChanged, this, [this](float value) {
        if (delegate_) delegate_->textStrokeWidthChanged(value);
    });
    connect(sliderStrokeSize_, &FloatSlider::released, this, [this] {
        if (delegate_) delegate_->textEditEnded();
    });
}

// Filling here rather than in the constructor lets the swatches follow colours the catalogue
// gained or lost while the panel was hidden.
void TextStrokeView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    fillSwatches(colorCollection_, catalogues_);
}

TextShadowView::TextShadowView(SharedManager& catalogues, QWidget* parent)
    : BaseToolView(parent),
      catalogues_(catalogues),
      colorCollection_(makeSwatchRow(this)),
      sliderShadowX_(new FloatSlider(-kShadowMax, kShadowMax, this)),
      sliderShadowY_(new FloatSlider(-kShadowMax, kShadowMax, this)) {
    sliderShadowX_->setObjectName(QStringLiteral("sliderShadowX"));
    sliderShadowY_->setObjectName(QStringLiteral("sliderShadowY"));
    // X is a direction on the picture, which does not mirror: right is right in any language.
    sliderShadowX_->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 8, 10, 0);
    layout->addWidget(colorCollection_);
    auto* grid = new QGridLayout;
    grid->addWidget(sliderTitle(QStringLiteral("X"), this), 0, 0);
    grid->addWidget(sliderShadowX_, 0, 1);
    grid->addWidget(sliderTitle(QStringLiteral("Y"), this), 1, 0);
    grid->addWidget(sliderShadowY_, 1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    connect(colorCollection_, &CellStrip::tapped, this, [this](int index) {
        const QStringList& colors = catalogues_.color.colorArray;
        if (index >= 0 && index < colors.size() && delegate_)
            delegate_->textShadowColorChosen(colors[index]);
    });
    connect(sliderShadowX_, &FloatSlider::valueChanged, this, [this](float value) {
        if (delegate_) delegate_->textShadowXChanged(static_cast<double>(value));
    });
    connect(sliderShadowY_, &FloatSlider::valueChanged, this, [this](float value) {
        if (delegate_) delegate_->textShadowYChanged(static_cast<double>(value));
    });
    // Releasing either slider ends the edit in the same way; only the change handlers above tell X
    // from Y.
    for (FloatSlider* slider : {sliderShadowX_, sliderShadowY_})
        connect(slider, &FloatSlider::released, this, [this] {
            if (delegate_) delegate_->textEditEnded();
        });
}

void TextShadowView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    fillSwatches(colorCollection_, catalogues_);
}

// The names are read once and kept, so tile i stands for m_arrPattern[i] for the life of the
// panel.
TextPatternView::TextPatternView(QWidget* parent)
    : BaseToolView(parent),
      m_arrPattern(TextPatterns::names()),
      m_patternsView(new CellStrip({}, this)) {
    // Tiles are 96 high and the strip 104, which leaves 8 to spare.
    m_patternsView->setFixedHeight(kPatternRowHeight + 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 8, 5, 0);
    layout->addWidget(m_patternsView);
    layout->addStretch();
    QList<QWidget*> cells;
    for (const QString& name : m_arrPattern) cells.append(new PatternCell(name));
    // A pattern tile is square, as wide as the row is high.
    m_patternsView->setCells(cells, {kPatternRowHeight, kPatternRowHeight});
    connect(m_patternsView, &CellStrip::tapped, this, [this](int index) {
        if (index >= 0 && index < m_arrPattern.size() && delegate_)
            delegate_->textPatternChosen(m_arrPattern[index]);
    });
}

}  // namespace lumvik
