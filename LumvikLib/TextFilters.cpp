/*
 * Constructs the filters for text and its background, and draws the neon text with its glow. Most
 * classes only pick a fragment function and one of the shared layouts; their setters store a field
 * and mirror it into a uniform. TextNeonFilter goes further: both its render overrides lead to
 * renderWithGlow(), which gets a glow texture from NeonGlowCache and draws it together with the
 * input in one command buffer. Filters that keep colour alpha turn the flag on in their
 * constructor before any colour is set.
 */
#include "LumvikLib/TextFilters.h"

#include "LumvikLib/FilterUniforms.h"
#include "LumvikLib/NeonGlow.h"
#include "LumvikLib/NeonGlowCache.h"

namespace lumvik {

namespace {

std::shared_ptr<const UniformLayout> backgroundLayout() {
    // With members numbered in list order, the seven floats take 0 to 6, one float of padding
    // follows, and bgColor starts at 8: 12 floats in all.
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"direction", UniformType::Float},
                                                  {"left", UniformType::Float},
                                                  {"right", UniformType::Float},
                                                  {"top", UniformType::Float},
                                                  {"bottom", UniformType::Float},
                                                  {"bgColor", UniformType::Float4}});
    return layout;
}

// Segment filters whose text colour loses its alpha.
std::shared_ptr<const UniformLayout> segmentLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"textColor", UniformType::Float3}});
    return layout;
}

// Packs exactly like segmentLayout(), since a Float3 also takes four floats. The declared type
// still has to agree with the shader's, because UniformLayout::matches() compares members by type
// as well as by name.
std::shared_ptr<const UniformLayout> segmentLayoutWithAlpha() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"textColor", UniformType::Float4}});
    return layout;
}

// The colour that the neon and wave filters start with.
const Color kNavy{0, 0, 0.5f, 1};

}  // namespace

BGColorShowFilter::BGColorShowFilter(QString fragmentFunctionName, int numberOfInputs,
                                     QString vertexFunctionName)
    : BasicFilter(std::move(fragmentFunctionName), numberOfInputs, backgroundLayout(),
                  std::move(vertexFunctionName)) {
    uniformSettings().setColorUniformsUseAlpha(true);
    // A starting value for the general filter. The subclasses below run after this and put their
    // own number over it.
    setDirection(1);
}

// This setter and those below store the field first and then mirror it, so the getter and the
// uniform agree as long as the uniform is not also set by name.
void BGColorShowFilter::setDirection(float value) {
    direction_ = value;
    mirrorFloat(uniformSettings(), "direction", value);
}

void BGColorShowFilter::setLeft(float value) {
    left_ = value;
    mirrorFloat(uniformSettings(), "left", value);
}

void BGColorShowFilter::setRight(float value) {
    right_ = value;
    mirrorFloat(uniformSettings(), "right", value);
}

void BGColorShowFilter::setTop(float value) {
    top_ = value;
    mirrorFloat(uniformSettings(), "top", value);
}

void BGColorShowFilter::setBottom(float value) {
    bottom_ = value;
    mirrorFloat(uniformSettings(), "bottom", value);
}

void BGColorShowFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "bgColor", value);
}

BGColorShowRightFilter::BGColorShowRightFilter()
    : BGColorShowFilter(QStringLiteral("BGColorShow"), 1) {
    setDirection(1);
}

BGColorShowLeftFilter::BGColorShowLeftFilter()
    : BGColorShowFilter(QStringLiteral("BGColorShow"), 1) {
    setDirection(2);
}

// Up is 3 and down is 4 here, the reverse of SimpleDirectionFilter, so direction numbers cannot be
// carried over between the two families.
BGColorShowUpFilter::BGColorShowUpFilter() : BGColorShowFilter(QStringLiteral("BGColorShow"), 1) {
    setDirection(3);
}

BGColorShowDownFilter::BGColorShowDownFilter()
    : BGColorShowFilter(QStringLiteral("BGColorShow"), 1) {
    setDirection(4);
}

// The alpha flag stays false, so setting "textColor" writes red, green and blue only.
TextNormalFilter::TextNormalFilter()
    : BasicFilter(QStringLiteral("TextNormalFilter"), 1, segmentLayout()) {}

TextSimpleFade::TextSimpleFade()
    : BasicFilter(QStringLiteral("TextSimpleFade"), 1, segmentLayout()) {}

// The base is told of one input, the text. The second texture that the shader gets, the glow, is
// made in renderWithGlow().
TextNeonFilter::TextNeonFilter()
    : BasicFilter(QStringLiteral("TextNeonFilter"), 1, segmentLayoutWithAlpha()) {
    // Comes before setBgColor(): with the flag still false, navy's alpha of 1 would not be written
    // and the fourth float would stay 0.
    uniformSettings().setColorUniformsUseAlpha(true);
    setBgColor(kNavy);
}

// The field is called bgColor, but the uniform it drives is "textColor"; the layout has no
// "bgColor" to write to.
void TextNeonFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "textColor", value);
}

void TextNeonFilter::renderOver(const TextureList& inputTextures, const TexturePtr& output,
                                std::span<const float> matrix,
                                std::span<const float> textureCoordinates) {
    renderWithGlow(false, inputTextures, output, matrix, textureCoordinates);
}

void TextNeonFilter::renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                                   std::span<const float> matrix,
                                   std::span<const float> textureCoordinates) {
    renderWithGlow(true, inputTextures, output, matrix, textureCoordinates);
}

// Shared body of both render overrides; replace is passed on to encodeDraw() to tell them apart.
// Only the first input texture is used. With no input, no output or no pipelines it returns before
// a command buffer is made.
void TextNeonFilter::renderWithGlow(bool replace, const TextureList& inputTextures,
                                    const TexturePtr& output, std::span<const float> matrix,
                                    std::span<const float> textureCoordinates) {
    const TexturePtr input = inputTextures.empty() ? nullptr : inputTextures.front();
    if (!input || !output || !preparePipelines()) return;
    auto commandBuffer = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    commandBuffer->label = fragmentFunctionName();
    // A usable placement is a matrix of 16 floats with either no texture coordinates or 12 of
    // them; 16 with 8, say, is not. The glow radius is computed from these spans, so it is asked
    // for only when they have the right sizes.
    const bool placed =
        matrix.size() == 16 && (textureCoordinates.empty() || textureCoordinates.size() == 12);
    TexturePtr glow;
    if (placed)
        glow = NeonGlowCache::shared().glowFor(
            *commandBuffer, input,
            neonGlowRadius({input->width(), input->height()}, {output->width(), output->height()},
                           matrix, textureCoordinates));
    // A malformed placement goes on to drawQuad, which says why it draws nothing.
    if (glow || !placed)
        encodeDraw(*commandBuffer, replace, {input, glow}, output, matrix, textureCoordinates);
    // Committed even when a well-placed draw got no glow and was skipped, so work already recorded
    // in the buffer still runs.
    commandBuffer->commit();
}

TextWaveFilter::TextWaveFilter()
    : BasicFilter(QStringLiteral("TextWaveFilter"), 1, segmentLayoutWithAlpha()) {
    // Alpha first, then the colour, for the same reason as in TextNeonFilter.
    uniformSettings().setColorUniformsUseAlpha(true);
    setBgColor(kNavy);
}

// As in TextNeonFilter, the field bgColor drives the uniform "textColor".
void TextWaveFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "textColor", value);
}

// This filter and the two after it leave alpha off and set no colour of their own, so "textColor"
// holds zeros until it is set by name.
TextGlitch18::TextGlitch18() : BasicFilter(QStringLiteral("TextGlitch18"), 1, segmentLayout()) {}

TextGlitchRGB::TextGlitchRGB() : BasicFilter(QStringLiteral("TextGlitchRGB"), 1, segmentLayout()) {}

AfterTextFilter::AfterTextFilter() : BasicFilter(QStringLiteral("AfterText"), 1, segmentLayout()) {}

// Takes passThroughLayout() in place of the segment layouts used by the text filters above.
NormalFilter::NormalFilter()
    : BasicFilter(QStringLiteral("normalFragmentShader"), 1, passThroughLayout()) {}

}  // namespace lumvik
