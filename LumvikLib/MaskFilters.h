#pragma once
// The mask filters: the layer's picture (input 0) drawn only where a mask picture (input 1) has
// the colour or shade that the class names. RedGreenMaskFilter takes two pictures and the mask
// (inputs 0, 1, 2): the first where the mask is red, the second where it is green. They add no
// field; the layer model sets their "tween" and "opacity". Without a mask texture the mask
// input reads as opaque black.
//
// Threads: as BasicFilter.

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/RedGreenParts.h"

namespace lumvik {

class RedMaskFilter : public BasicFilter {
  public:
    RedMaskFilter();
};

class GreenMaskFilter : public BasicFilter {
  public:
    GreenMaskFilter();
};

// Drawn with two pictures and the mask by the compositor's red-green pass, and with one picture
// and a mask (or the picture alone) elsewhere: each draw tells the shader how many inputs it has
// in the uniform "inputCount". With one picture and a mask the picture shows under red and green;
// with no mask it shows whole.
class RedGreenMaskFilter : public BasicFilter {
  public:
    RedGreenMaskFilter();

    // The opacity at which the pair's draw also lays the first picture's red part under itself,
    // as the first half of the pair would have drawn it just before (0: it does not). One pass
    // instead of two for the same picture; the compositor sets it around the pair's draw.
    void setFirstBelow(float opacity) { firstBelow_ = opacity; }
    // The parts (see splitRedGreenPair) the next draws with two pictures and the mask are drawn
    // in: where the mask is red alone only the first picture is read, where green alone only the
    // second, elsewhere all three; the same pixels as one draw. Empty parts: one draw. The
    // compositor sets them around the pair's draw.
    void setParts(RedGreenParts parts) { parts_ = std::move(parts); }

    void renderOver(const TextureList& inputTextures, const TexturePtr& output,
                    std::span<const float> matrix,
                    std::span<const float> textureCoordinates = {}) override;
    void renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                       std::span<const float> matrix,
                       std::span<const float> textureCoordinates = {}) override;

  private:
    void mirrorDrawValues(size_t inputCount);
    void renderOverInParts(const TextureList& inputTextures, const TexturePtr& output,
                           std::span<const float> matrix,
                           std::span<const float> textureCoordinates);

    float firstBelow_ = 0;
    RedGreenParts parts_;
    // The pair's draw where one picture shows alone, reading that one only.
    std::unique_ptr<BasicFilter> firstAlone_;
    std::unique_ptr<BasicFilter> secondAlone_;
};

class BlackMaskFilter : public BasicFilter {
  public:
    BlackMaskFilter();
};

class WhiteMaskFilter : public BasicFilter {
  public:
    WhiteMaskFilter();
};

// White keeps the picture, black hides it, greys keep part of it.
class BWMaskFilter : public BasicFilter {
  public:
    BWMaskFilter();
};

}  // namespace lumvik
