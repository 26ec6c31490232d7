#pragma once
// The sticker filters: StickerNormalFilter draws the sticker as it is. The shipped stickers are
// movies without alpha, so the others key their background out: StickerBlackFilter drops black and
// colours what is bright with `bgColor` under a moving gloss; StickerWhiteFilter drops white and
// colours the ink; StickerGradientFilter drops black and colours with a gradient from `startColor`
// to `endColor`, which StickerBlackFilter also draws when it is not all black. Black and gradient
// advance "time" by 0.1 on each over draw (TimeSteppedFilter). The three colour classes send
// colours with alpha; the colour fields mirror the uniforms of the same names, which the layer
// model also sets by name.
//
// Threads: as BasicFilter; the fields are written by one thread at a time.

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/Color.h"
#include "LumvikLib/TimeSteppedFilter.h"

namespace lumvik {

class StickerNormalFilter : public BasicFilter {
  public:
    StickerNormalFilter();
};

class StickerBlackFilter : public TimeSteppedFilter {
  public:
    StickerBlackFilter();

    const Color& bgColor() const { return bgColor_; }
    void setBgColor(const Color& value);
    // A gradient other than all black colours the sticker in place of bgColor.
    const Color& startColor() const { return startColor_; }
    void setStartColor(const Color& value);
    const Color& endColor() const { return endColor_; }
    void setEndColor(const Color& value);

  protected:
    explicit StickerBlackFilter(const QString& className);

  private:
    Color bgColor_{0, 0, 0, 1};
    Color startColor_{0, 0, 0, 1};
    Color endColor_{0, 0, 0, 1};
};

class StickerWhiteFilter : public BasicFilter {
  public:
    StickerWhiteFilter();

    const Color& bgColor() const { return bgColor_; }
    void setBgColor(const Color& value);

  private:
    Color bgColor_{0, 0, 0, 1};
};

// The black sticker's colours and key with a red to yellow gradient at first.
class StickerGradientFilter : public StickerBlackFilter {
  public:
    StickerGradientFilter();
};

}  // namespace lumvik
