#pragma once
// The filters of text layers, and the pass-through NormalFilter.
// - The background boxes: the abstract BGColorShowFilter and its four subclasses, which lay a
//   box of `bgColor` between the edges `left`, `right`, `top` and `bottom` (texture coordinates
//   of the text raster, y downward: `bottom` is the upper edge) over their input, growing it in
//   the way `direction` names: right 1, left 2, up 3, down 4.
// - The segment filters, drawing one text segment as "tween" runs: TextNormalFilter,
//   TextSimpleFade, TextNeonFilter, TextWaveFilter, TextGlitch18, TextGlitchRGB and
//   AfterTextFilter. The text layer sets "textColor" and "opacity" on them; TextNeonFilter and
//   TextWaveFilter keep the text colour's alpha, and their field `bgColor` mirrors "textColor".
// Each field mirrors the uniform named in its comment; values set into a uniform by name leave
// the fields alone.
//
// Threads: as BasicFilter; the fields are written by one thread at a time.

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/Color.h"

namespace lumvik {

class BGColorShowFilter : public BasicFilter {
  public:
    float direction() const { return direction_; }  // "direction"
    void setDirection(float value);
    float left() const { return left_; }  // "left"
    void setLeft(float value);
    float right() const { return right_; }  // "right"
    void setRight(float value);
    float top() const { return top_; }  // "top"
    void setTop(float value);
    float bottom() const { return bottom_; }  // "bottom"
    void setBottom(float value);
    const Color& bgColor() const { return bgColor_; }  // "bgColor"
    void setBgColor(const Color& value);

  protected:
    // The fragment function must declare the uniform block of "BGColorShow". Sends colours with
    // alpha and sets "direction" to 1; the edges and the colour stay 0 in the uniforms until
    // set.
    BGColorShowFilter(QString fragmentFunctionName, int numberOfInputs,
                      QString vertexFunctionName = {});

  private:
    float direction_ = 1;
    float left_ = 0;
    float right_ = 1;
    float top_ = 1;
    float bottom_ = 0;
    Color bgColor_{0, 0, 0.5f, 1};
};

class BGColorShowRightFilter : public BGColorShowFilter {
  public:
    BGColorShowRightFilter();
};

class BGColorShowLeftFilter : public BGColorShowFilter {
  public:
    BGColorShowLeftFilter();
};

class BGColorShowUpFilter : public BGColorShowFilter {
  public:
    BGColorShowUpFilter();
};

class BGColorShowDownFilter : public BGColorShowFilter {
  public:
    BGColorShowDownFilter();
};

class TextNormalFilter : public BasicFilter {
  public:
    TextNormalFilter();
};

class TextSimpleFade : public BasicFilter {
  public:
    TextSimpleFade();
};

// Switches on like a neon tube, in a glow of the text colour. The glow of its input comes from
// NeonGlowCache, made in the draw's own command buffer ahead of it when it is not kept, at the
// radius the draw's matrix and texture coordinates give (see NeonGlow.h); the fragment function
// reads it as its second texture. Without an input it draws nothing.
class TextNeonFilter : public BasicFilter {
  public:
    TextNeonFilter();

    const Color& bgColor() const { return bgColor_; }  // "textColor"
    void setBgColor(const Color& value);

    void renderOver(const TextureList& inputTextures, const TexturePtr& output,
                    std::span<const float> matrix,
                    std::span<const float> textureCoordinates = {}) override;
    void renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                       std::span<const float> matrix,
                       std::span<const float> textureCoordinates = {}) override;

  private:
    void renderWithGlow(bool replace, const TextureList& inputTextures, const TexturePtr& output,
                        std::span<const float> matrix, std::span<const float> textureCoordinates);

    Color bgColor_{0, 0, 0.5f, 1};
};

class TextWaveFilter : public BasicFilter {
  public:
    TextWaveFilter();

    const Color& bgColor() const { return bgColor_; }  // "textColor"
    void setBgColor(const Color& value);

  private:
    Color bgColor_{0, 0, 0.5f, 1};
};

class TextGlitch18 : public BasicFilter {
  public:
    TextGlitch18();
};

class TextGlitchRGB : public BasicFilter {
  public:
    TextGlitchRGB();
};

// The segment arrives trailing afterimages; fragment function "AfterText".
class AfterTextFilter : public BasicFilter {
  public:
    AfterTextFilter();
};

// Its input unchanged ("normalFragmentShader"); "tween" and "opacity" are declared and ignored.
class NormalFilter : public BasicFilter {
  public:
    NormalFilter();
};

}  // namespace lumvik
