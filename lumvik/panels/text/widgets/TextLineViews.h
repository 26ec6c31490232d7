#pragma once
// The outline, shadow and pattern sub-panels of the text panel: TextStrokeView (swatches and a
// width slider), TextShadowView (swatches and X and Y offset sliders) and TextPatternView (the
// fixed row of pattern tiles). The text panel seeds the sliders from the text; each choice goes
// to the editor through TextStlDelegate. GUI thread.

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/text/TextStlDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/text/widgets/FloatSlider.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

class SharedManager;

class TextStrokeView : public BaseToolView {
    Q_OBJECT
  public:
    TextStrokeView(SharedManager& catalogues, QWidget* parent = nullptr);
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }
    CellStrip* colorCollection() const { return colorCollection_; }
    FloatSlider* sliderStrokeSize() const { return sliderStrokeSize_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SharedManager& catalogues_;
    WeakDelegate<TextStlDelegate> delegate_;
    CellStrip* colorCollection_;
    FloatSlider* sliderStrokeSize_;
};

class TextShadowView : public BaseToolView {
    Q_OBJECT
  public:
    TextShadowView(SharedManager& catalogues, QWidget* parent = nullptr);
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }
    CellStrip* colorCollection() const { return colorCollection_; }
    FloatSlider* sliderShadowX() const { return sliderShadowX_; }
    FloatSlider* sliderShadowY() const { return sliderShadowY_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SharedManager& catalogues_;
    WeakDelegate<TextStlDelegate> delegate_;
    CellStrip* colorCollection_;
    FloatSlider* sliderShadowX_;
    FloatSlider* sliderShadowY_;
};

class TextPatternView : public BaseToolView {
    Q_OBJECT
  public:
    explicit TextPatternView(QWidget* parent = nullptr);
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }
    CellStrip* patternsView() const { return m_patternsView; }
    const QStringList& patterns() const { return m_arrPattern; }

  private:
    QStringList m_arrPattern;
    WeakDelegate<TextStlDelegate> delegate_;
    CellStrip* m_patternsView;
};

}  // namespace lumvik
