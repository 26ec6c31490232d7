/*
 * Shows style categories as chips and the chosen category's styles as a grid of previews, of which
 * only those in view are started. Choosing a chip runs loadStyles, which replaces the grid's cells
 * with empty ones; updatePreviews later gives a style to each cell that is in view. Loading,
 * showing and resizing queue updatePreviews for the next turn of the event loop, when the grid has
 * been laid out, while scrolling calls it at once. cellArray_ remembers the started cells so that
 * they can be stopped together, which has to happen before their rows are replaced.
 */
#include "lumvik/panels/text/widgets/TextAnimationView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "lumvik/global/InterfaceText.h"

namespace lumvik {

namespace {

constexpr int kCategoryRowHeight = 34;
// One row of whole previews at least.
constexpr int kLeastGridHeight = 96;
constexpr float kSpeedMin = 0.1f;
constexpr float kSpeedMax = 3.0f;

// Three previews a row: each square (grid width - 25) / 3, but no taller than the grid, so that
// a wide, low panel still shows whole previews (more of them to a row then).
QSizeF previewSize(QSizeF grid) {
    // A grid 325 wide and 200 high gives min(300 / 3, 190) = 100. One 700 wide and 110 high gives
    // min(225, 100) = 100, so the height decides. The side never falls below 40, even in a grid
    // too small for that.
    const double side =
        std::max(40.0, std::floor(std::min((grid.width() - 25) / 3, grid.height() - 10)));
    return {side, side};
}

}  // namespace

TextAnimationView::TextAnimationView(const TextAnimManager& catalogue, QWidget* parent)
    : BaseToolView(parent),
      styles_(catalogue),
      collectionCategory_(new CellStrip({}, this)),
      collectionItem_(new CellStrip(
          {.flow = CellStrip::Flow::grid, .sizer = previewSize, .spacing = 2, .insets = 2}, this)),
      speedSlider_(new FloatSlider(kSpeedMin, kSpeedMax, this)) {
    speedSlider_->setObjectName(QStringLiteral("speedSlider"));
    speedSlider_->setValue(1.0f);
    collectionCategory_->setFixedHeight(kCategoryRowHeight);
    collectionItem_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    collectionItem_->setMinimumHeight(kLeastGridHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 6, 5, 0);
    layout->setSpacing(6);
    layout->addWidget(collectionCategory_);
    auto* speed = new QHBoxLayout;
    auto* title = new QLabel(tr("Speed"), this);
    title->setStyleSheet(QStringLiteral("color: #c8c8d0;"));
    speed->addWidget(title);
    speed->addWidget(speedSlider_);
    layout->addLayout(speed);
    layout->addWidget(collectionItem_, 1);

    connect(collectionCategory_, &CellStrip::tapped, this, [this](int index) {
        // Chips are made in category order, so the chip's index is the category's index.
        styles_.categoryIndex = index;
        loadStyles(index);
    });
    connect(collectionItem_, &CellStrip::tapped, this, [this](int index) {
        // tap may return no duration, and then the slider keeps its value.
        if (const std::optional<double> duration = styles_.tap(index, delegate_.get()))
            speedSlider_->setValue(static_cast<float>(*duration));
    });
    connect(speedSlider_, &FloatSlider::valueChanged, this, [this](float value) {
        if (delegate_) delegate_->textAnimationSpeedChanged(static_cast<double>(value));
    });
    // Value changes are reported as they come; the release tells the delegate that the edit is
    // over.
    connect(speedSlider_, &FloatSlider::released, this, [this] {
        if (delegate_) delegate_->textEditEnded();
    });
    connect(collectionItem_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TextAnimationView::updatePreviews);
}

TextAnimationView::~TextAnimationView() {
    // This body runs before the members and the child widgets are destroyed, so the remembered
    // cells still exist here.
    cellArray_.stopAll([](StyleItemCell* cell) { cell->stopPreview(); });
}

void TextAnimationView::clearContent() {
    // The grid keeps its cells; only their playback ends.
    cellArray_.stopAll([](StyleItemCell* cell) { cell->stopPreview(); });
}

void TextAnimationView::reloadContent() {
    QList<QWidget*> chips;
    const int height = kCategoryRowHeight - 4;
    // Wide enough for each title in the bold of a chosen chip.
    int width = static_cast<int>(height * 2.5);
    for (int i = 0; i < styles_.categoryCount(); ++i) {
        const QString title = catalogueText(styles_.categoryTitle(i));
        chips.append(new StyleCategoryCell(title));
        width = std::max(width, StyleCategoryCell::widthFor(title));
    }
    collectionCategory_->setCells(chips, {width, height});
    collectionCategory_->selectItem(0);
    collectionCategory_->horizontalScrollBar()->setValue(0);
    styles_.categoryIndex = 0;
    loadStyles(0);
}

void TextAnimationView::loadStyles(int index) {
    // The old cells go with the rows: stop and forget them first.
    cellArray_.stopAll([](StyleItemCell* cell) { cell->stopPreview(); });
    // The rows must be loaded before styleCount() is read below, since one cell is made for each
    // style.
    styles_.loadStyles(index);
    QList<QWidget*> cells;
    for (int i = 0; i < styles_.styleCount(); ++i) cells.append(new StyleItemCell);
    collectionItem_->setCells(cells);
    // Cells are placed once the list has laid them out.
    QTimer::singleShot(0, this, &TextAnimationView::updatePreviews);
}

StyleItemCell* TextAnimationView::itemCell(int index) const {
    return qobject_cast<StyleItemCell*>(collectionItem_->cell(index));
}

void TextAnimationView::updatePreviews() {
    // Cells are not started while the view is hidden; showEvent queues another pass.
    if (!isVisible()) return;
    const QList<int> visible = collectionItem_->displayedItems();
    for (int i = 0; i < collectionItem_->count(); ++i) {
        StyleItemCell* cell = itemCell(i);
        if (!cell) continue;
        const bool inView = visible.contains(i);
        // The isPlaying checks make repeated calls harmless: a cell that already plays in view is
        // not restarted, and one that is out of view and idle is left alone.
        if (inView && !cell->isPlaying()) {
            cell->showStyle(styles_.styleForDisplay(i));
            cellArray_.remember(cell);
        } else if (!inView && cell->isPlaying()) {
            cell->stopPreview();
        }
    }
}

void TextAnimationView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    QTimer::singleShot(0, this, &TextAnimationView::updatePreviews);
}

void TextAnimationView::hideEvent(QHideEvent* event) {
    // Hidden previews cost decoding for nothing.
    cellArray_.stopAll([](StyleItemCell* cell) { cell->stopPreview(); });
    BaseToolView::hideEvent(event);
}

void TextAnimationView::resizeEvent(QResizeEvent* event) {
    BaseToolView::resizeEvent(event);
    QTimer::singleShot(0, this, &TextAnimationView::updatePreviews);
}

}  // namespace lumvik
