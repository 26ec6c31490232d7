#pragma once
// The text panel the editor opens for a selected text: a strip of ten sub-tools, an area showing
// one sub-panel at a time (font, style, colour, gradient, stroke, shadow, pattern), the size and
// opacity sliders with their value labels, and a close button. It reports size, opacity,
// alignment, the sliders' release and closing through TextStlDelegate; its sub-panels report
// through the same delegate (the font panel through FontViewDelegate). GUI thread.

#include <QPointer>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/text/TextEditModel.h"
#include "lumvik/panels/text/TextStlDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/text/widgets/FloatSlider.h"
#include "lumvik/panels/text/widgets/SubTool.h"

class QLabel;
class QPushButton;

namespace lumvik {

class SharedManager;
class FontViewDelegate;
class TextFontView;
class TextColorView;
class TextGradientView;
class TextStrokeView;
class TextShadowView;
class TextPatternView;
class TextAnimationView;

class TextEditView : public BaseToolView, public SubToolDelegate {
    Q_OBJECT
  public:
    // Size slider: the text's line height; its label shows 150 times the value.
    static constexpr float sizeMinimum = 0.02f, sizeMaximum = 1.0f;

    TextEditView(SharedManager& catalogues, QWidget* parent = nullptr);

    // Stores the text and seeds the sliders and labels from it.
    void bindText(const TextInfoPtr& text);
    const TextInfoPtr& inText() const { return inText_; }
    // The editor becomes the weak delegate of the panel and of every sub-panel.
    void attachDelegate(TextStlDelegate* delegate, FontViewDelegate* fontDelegate);
    template <typename Editor>
    void attachDelegate(Editor* editor) {
        attachDelegate(static_cast<TextStlDelegate*>(editor),
                       static_cast<FontViewDelegate*>(editor));
    }

    // Builds the sub-tool strip and opens "Font".
    void reloadContent() override;
    // Stops the style sub-panel's previews.
    void clearContent() override;
    void selectSubTool(const QString& title) override;
    // Clears the shown sub-panel and lays panel in (none: only clears).
    void showSubPanel(BaseToolView* panel);

    SubTool* toolView() const { return toolView_; }
    QWidget* toolContentView() const { return toolContentView_; }
    BaseToolView* backupToolView() const { return backupToolView_; }
    TextFontView* textFont() const { return textFont_; }
    TextColorView* textColor() const { return textColor_; }
    TextGradientView* textGradient() const { return textGradient_; }
    TextStrokeView* textStroke() const { return textStroke_; }
    TextShadowView* textShadow() const { return textShadow_; }
    TextPatternView* textPattern() const { return textPattern_; }
    TextAnimationView* textAnimation() const { return textAnimation_; }
    FloatSlider* sliderTextSize() const { return sliderTextSize_; }
    FloatSlider* sliderTextOpacity() const { return sliderTextOpacity_; }
    QLabel* labelSize() const { return labelSize_; }
    QLabel* labelOpacity() const { return labelOpacity_; }
    QPushButton* closeButton() const { return btnClose_; }

  signals:
    // A sub-tool was chosen: typing on the canvas ends (its text editor gives up the keyboard).
    void endCanvasTyping();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the sub-tool's panel and applies its action, without ending typing.
    void openSubTool(const QString& title);

    WeakDelegate<TextStlDelegate> delegate_;
    TextInfoPtr inText_;
    SubTool* toolView_;
    QWidget* toolContentView_;
    QPointer<BaseToolView> backupToolView_;
    TextFontView* textFont_;
    TextColorView* textColor_;
    TextGradientView* textGradient_;
    TextStrokeView* textStroke_;
    TextShadowView* textShadow_;
    TextPatternView* textPattern_;
    TextAnimationView* textAnimation_;
    FloatSlider* sliderTextSize_;
    FloatSlider* sliderTextOpacity_;
    QLabel* labelSize_;
    QLabel* labelOpacity_;
    QPushButton* btnClose_;
};

}  // namespace lumvik
