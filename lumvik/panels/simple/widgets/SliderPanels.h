#pragma once
// The slider panels: opacity (photos, videos, stickers), volume (music), size (a sticker's scale,
// or a text's size), blur (which no tool opens) and the empty layout panel. Each reports every
// value its slider gives to its delegate; setting the value from the editor reports nothing.
// GUI thread.

#include <QLabel>
#include <QSlider>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/simple/SliderDelegates.h"

namespace lumvik {

// A titled slider over a range of floating-point values.
class SliderPanel : public BaseToolView {
    Q_OBJECT
  public:
    static constexpr int steps = 1000;

    SliderPanel(const QString& title, float minimum, float maximum, QWidget* parent = nullptr);

    float value() const;
    // Moves the slider without reporting (values outside the range are clamped).
    void setValue(float value);
    QSlider* slider() const { return slider_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }

  protected:
    // A value the user gave.
    virtual void changed(float value) = 0;
    // The user's change is over: the knob was let go, or a click or key moved it.
    virtual void ended() {}

  private:
    QLabel* title_ = nullptr;
    QLabel* readout_ = nullptr;
    QSlider* slider_ = nullptr;
    float minimum_, maximum_;
    void showReadout();
};

class OpacityView : public SliderPanel {
    Q_OBJECT
  public:
    explicit OpacityView(QWidget* parent = nullptr);
    void setDelegate(OpacityViewDelegate* delegate) { delegate_ = delegate; }
    QSlider* opacitySlider() const { return slider(); }

  protected:
    void changed(float value) override;
    void ended() override;

  private:
    OpacityViewDelegate* delegate_ = nullptr;
};

class VolumeView : public SliderPanel {
    Q_OBJECT
  public:
    explicit VolumeView(QWidget* parent = nullptr);
    void setDelegate(VolumeViewDelegate* delegate) { delegate_ = delegate; }
    QSlider* volumeSlider() const { return slider(); }

  protected:
    void changed(float value) override;
    void ended() override;

  private:
    VolumeViewDelegate* delegate_ = nullptr;
};

class FontSizeView : public SliderPanel {
    Q_OBJECT
  public:
    explicit FontSizeView(QWidget* parent = nullptr);
    void setDelegate(FontSizeViewDelegate* delegate) { delegate_ = delegate; }
    QSlider* sizeSlider() const { return slider(); }
    // Reports to stickerScaleChanged when set, to fontSizeChanged otherwise.
    bool isSticker = false;

  protected:
    void changed(float value) override;
    void ended() override;

  private:
    FontSizeViewDelegate* delegate_ = nullptr;
};

class BlurView : public SliderPanel {
    Q_OBJECT
  public:
    explicit BlurView(QWidget* parent = nullptr);
    void setDelegate(BlurViewDelegate* delegate) { delegate_ = delegate; }
    QSlider* blurSlider() const { return slider(); }

  protected:
    void changed(float value) override;

  private:
    BlurViewDelegate* delegate_ = nullptr;
};

class LayoutView : public BaseToolView {
    Q_OBJECT
  public:
    explicit LayoutView(QWidget* parent = nullptr);
};

}  // namespace lumvik
