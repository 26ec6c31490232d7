#pragma once
// What the sticker colour and gradient panels report to the editor. GUI thread.

#include <QString>

#include "lumvik/store/Catalogues.h"

namespace lumvik {

class ColorViewDelegate {
  public:
    virtual ~ColorViewDelegate() = default;
    // A swatch of the colour catalogue was tapped; hex is its colour text.
    virtual void stickerColorChosen(const QString& hex) = 0;
};

class GradientDelegate {
  public:
    virtual ~GradientDelegate() = default;
    // A swatch of the gradient catalogue was tapped.
    virtual void stickerGradientChosen(const GradientItem& item) = 0;
};

}  // namespace lumvik
