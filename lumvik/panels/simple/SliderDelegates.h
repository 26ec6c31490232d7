#pragma once
// What the slider panels report to the editor: one call per value the slider reports, and the
// end of the change (the knob let go, or a click or key that moved it). GUI thread.

namespace lumvik {

class OpacityViewDelegate {
  public:
    virtual ~OpacityViewDelegate() = default;
    virtual void opacityChanged(float value) = 0;
    virtual void opacityEnded() {}
};

class VolumeViewDelegate {
  public:
    virtual ~VolumeViewDelegate() = default;
    virtual void volumeChanged(float value) = 0;
    virtual void volumeEnded() {}
};

class FontSizeViewDelegate {
  public:
    virtual ~FontSizeViewDelegate() = default;
    // The size of the selected text (the panel's text mode).
    virtual void fontSizeChanged(double value) = 0;
    // The scale of the selected sticker (the panel's sticker mode).
    virtual void stickerScaleChanged(float value) = 0;
    // Either size's change ended.
    virtual void sizeEnded() {}
};

class BlurViewDelegate {
  public:
    virtual ~BlurViewDelegate() = default;
    virtual void blurChanged(float value) = 0;
};

}  // namespace lumvik
