#pragma once
// The "Style" sub-panel: the style categories as a row of chips and the styles of the chosen
// category as a three-column grid of live previews. Previews play while their cells are in
// view and stop when they leave it or the panel is cleared. A click on a preview gives the
// style's first text to the editor; the speed slider sets the text animation's duration.
// GUI thread.

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/text/TextStyleList.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/text/widgets/FloatSlider.h"
#include "lumvik/panels/text/widgets/StyleCells.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

class TextAnimationView : public BaseToolView {
    Q_OBJECT
  public:
    TextAnimationView(const TextAnimManager& catalogue, QWidget* parent = nullptr);
    ~TextAnimationView() override;
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }

    // Stops every preview started and forgets the cells.
    void clearContent() override;
    // Category 0, its chip selected, its styles loaded.
    void reloadContent() override;

    void loadStyles(int index);
    TextStyleList& styles() { return styles_; }
    CellStrip* collectionCategory() const { return collectionCategory_; }
    CellStrip* collectionItem() const { return collectionItem_; }
    FloatSlider* speedSlider() const { return speedSlider_; }
    StyleItemCell* itemCell(int index) const;
    // The preview cells started since the last clearContent, each once.
    const QList<StyleItemCell*>& cellArray() const { return cellArray_.cells(); }

    // Starts the previews of the cells in view and stops those that left it.
    void updatePreviews();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TextStyleList styles_;
    WeakDelegate<TextStlDelegate> delegate_;
    PreviewCellList<StyleItemCell> cellArray_;
    CellStrip* collectionCategory_;
    CellStrip* collectionItem_;
    FloatSlider* speedSlider_;
};

}  // namespace lumvik
