/*
 * Offers rows of style samples and colour swatches and passes the chosen entry to the delegate.
 * The rows are empty until reloadRows runs, which each show event triggers, so they follow the
 * catalogues as these change. A tap brings only an index, which is looked up in the catalogue at
 * that moment; cells must therefore stay in catalogue order. Both views hold the catalogues by
 * reference and must not outlive them.
 */
#include "lumvik/panels/text/widgets/TextColorViews.h"

#include <QLabel>
#include <QVBoxLayout>

#include "lumvik/panels/text/widgets/TextCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

constexpr int kStyleRowHeight = 64;
constexpr int kColorRowHeight = 56;
constexpr int kGradientRowHeight = 46;

CellStrip* makeRow(int height, QWidget* parent) {
    // Only the height is fixed, so the layout is free to stretch the row across the panel.
    auto* row = new CellStrip({}, parent);
    row->setFixedHeight(height);
    return row;
}

}  // namespace

TextColorView::TextColorView(SharedManager& catalogues, QWidget* parent)
    : BaseToolView(parent),
      catalogues_(catalogues),
      styleCollection_(makeRow(kStyleRowHeight, this)),
      colorCollection_(makeRow(kColorRowHeight, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 8, 5, 0);
    layout->setSpacing(6);
    layout->addWidget(styleCollection_);
    layout->addWidget(colorCollection_);
    layout->addStretch();
    connect(styleCollection_, &CellStrip::tapped, this, [this](int index) {
        const QList<TextStyle>& styles = catalogues_.textStyle.styles;
        // The index belongs to the cells as they were last built, so it is checked against the
        // list as it is now. Without a delegate the tap does nothing.
        if (index < 0 || index >= styles.size() || !delegate_) return;
        const TextStyle& style = styles[index];
        delegate_->textStyleChosen(style.textColor, style.strokeColor, style.strokeWidth);
    });
    connect(colorCollection_, &CellStrip::tapped, this, [this](int index) {
        const QStringList& colors = catalogues_.color.colorArray;
        if (index >= 0 && index < colors.size() && delegate_)
            delegate_->textColorChosen(colors[index]);
    });
}

void TextColorView::reloadRows() {
    QList<QWidget*> samples;
    for (const TextStyle& style : catalogues_.textStyle.styles)
        samples.append(new TextSubStyleCell(style.textColor, style.strokeColor, style.strokeWidth));
    // A style sample is square, as wide as its row is high.
    styleCollection_->setCells(samples, {kStyleRowHeight - 4, kStyleRowHeight - 4});
    // Swatches take 0.6 of the row's height, here 33 pixels a side.
    colorCollection_->setCells(makeSwatches(catalogues_.color.colorArray),
                               swatchSize(kColorRowHeight));
}

void TextColorView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    // Rebuilding here picks up catalogue entries added or removed while the panel was hidden.
    reloadRows();
}

TextGradientView::TextGradientView(SharedManager& catalogues, QWidget* parent)
    : BaseToolView(parent), catalogues_(catalogues) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        rows_[i] = makeRow(kGradientRowHeight, this);
        layout->addWidget(rows_[i]);
        // i is captured by value, so each row's handler keeps its own number after the loop has
        // ended. That number alone decides which of the gradient's colours is set, as all three
        // rows show the same swatches.
        connect(rows_[i], &CellStrip::tapped, this, [this, i](int index) {
            const QStringList& colors = catalogues_.color.colorArray;
            if (index < 0 || index >= colors.size() || !delegate_) return;
            if (i == 0)
                delegate_->gradientStartChosen(colors[index]);
            else if (i == 1)
                delegate_->gradientMiddleChosen(colors[index]);
            else
                delegate_->gradientEndChosen(colors[index]);
        });
    }
    layout->addStretch();
}

void TextGradientView::reloadRows() {
    // Each row needs swatches of its own, because a widget can sit in only one strip.
    for (CellStrip* row : rows_)
        row->setCells(makeSwatches(catalogues_.color.colorArray), swatchSize(kGradientRowHeight));
}

void TextGradientView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    reloadRows();
}

}  // namespace lumvik
