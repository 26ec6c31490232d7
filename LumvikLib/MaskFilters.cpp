/*
 * Gives the plain mask filters one shared uniform layout, and draws the red-green pair either
 * whole or split into rectangles. Each red-green draw first has its input count and the opacity of
 * the red part laid below written into the uniforms. With three inputs and at least one
 * single-picture rectangle, renderOver then hands over to renderOverInParts, which records up to
 * three draws in one command buffer; otherwise the base class draws everything at once. The two
 * helper filters hold uniforms of their own, refreshed from this filter's just before each is
 * recorded.
 */
#include "LumvikLib/MaskFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

// Every mask function declares only what the layer model sets.
std::shared_ptr<const UniformLayout> maskLayout() {
    static const auto layout =
        makeUniformLayout({{"tween", UniformType::Float}, {"opacity", UniformType::Float}});
    return layout;
}

// The red-green function also learns how many inputs each draw has, and whether it lays the
// first picture's red part under itself.
std::shared_ptr<const UniformLayout> redGreenLayout() {
    // All three red-green filters are built on this one layout, so values can be copied between
    // them by uniform name.
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"inputCount", UniformType::Float},
                                                  {"firstBelow", UniformType::Float}});
    return layout;
}

}  // namespace

RedMaskFilter::RedMaskFilter() : BasicFilter(QStringLiteral("RedMaskFilter"), 2, maskLayout()) {}

GreenMaskFilter::GreenMaskFilter()
    : BasicFilter(QStringLiteral("GreenMaskFilter"), 2, maskLayout()) {}

RedGreenMaskFilter::RedGreenMaskFilter()
    : BasicFilter(QStringLiteral("RedGreenMaskFilter"), 2, redGreenLayout()),
      firstAlone_(
          std::make_unique<BasicFilter>(QStringLiteral("RedGreenMaskFirst"), 3, redGreenLayout())),
      secondAlone_(std::make_unique<BasicFilter>(QStringLiteral("RedGreenMaskSecond"), 3,
                                                 redGreenLayout())) {
    // Each shows its picture alone at the layer's opacity (the red part laid under adds nothing
    // where the first picture is opaque).
    firstAlone_->setOpaqueThrough(0);
    secondAlone_->setOpaqueThrough(1);
}

void RedGreenMaskFilter::mirrorDrawValues(size_t inputCount) {
    mirrorFloat(uniformSettings(), "inputCount", float(inputCount));
    // A firstBelow_ left set has no effect on a draw with one picture: with two inputs the shader
    // gets 0 whatever the field holds.
    mirrorFloat(uniformSettings(), "firstBelow", inputCount == 3 ? firstBelow_ : 0.0f);
}

void RedGreenMaskFilter::renderOver(const TextureList& inputTextures, const TexturePtr& output,
                                    std::span<const float> matrix,
                                    std::span<const float> textureCoordinates) {
    mirrorDrawValues(inputTextures.size());
    // Parts that hold only `both` rectangles gain nothing from splitting, so they take the single
    // draw, as does a draw with any other number of inputs.
    if (inputTextures.size() == 3 && (!parts_.firstOnly.empty() || !parts_.secondOnly.empty())) {
        renderOverInParts(inputTextures, output, matrix, textureCoordinates);
        return;
    }
    BasicFilter::renderOver(inputTextures, output, matrix, textureCoordinates);
}

void RedGreenMaskFilter::renderOverInParts(const TextureList& inputTextures,
                                           const TexturePtr& output, std::span<const float> matrix,
                                           std::span<const float> textureCoordinates) {
    // All three pipelines are checked before anything is recorded, so a failure here leads to one
    // whole draw, not to a picture with some rectangles missing.
    if (!preparePipelines() || !firstAlone_->preparePipelines() ||
        !secondAlone_->preparePipelines()) {
        // The base version is named outright: a plain renderOver call would come back here with
        // the same parts and recurse without end.
        BasicFilter::renderOver(inputTextures, output, matrix, textureCoordinates);
        return;
    }
    auto commandBuffer = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    commandBuffer->label = fragmentFunctionName();
    if (!parts_.both.empty())
        encodeDraw(*commandBuffer, false, inputTextures, output, matrix, textureCoordinates,
                   parts_.both);
    for (const auto& [alone, parts] : {std::pair{firstAlone_.get(), &parts_.firstOnly},
                                       std::pair{secondAlone_.get(), &parts_.secondOnly}}) {
        if (parts->empty()) continue;
        // With opacity 0.5 and three inputs, the helper gets opacity 0.5 and inputCount 3; a
        // uniform with no value here is copied as 0.
        for (const char* name : {"tween", "opacity", "inputCount", "firstBelow"})
            mirrorFloat(alone->uniformSettings(), name,
                        uniformSettings().floatValue(QLatin1String(name)).value_or(0));
        alone->encodeDraw(*commandBuffer, false, inputTextures, output, matrix, textureCoordinates,
                          *parts);
    }
    commandBuffer->commit();
}

void RedGreenMaskFilter::renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                                       std::span<const float> matrix,
                                       std::span<const float> textureCoordinates) {
    // The parts are not consulted here: a replacing draw goes out whole, but its uniforms must
    // still match its own inputs.
    mirrorDrawValues(inputTextures.size());
    BasicFilter::renderReplace(inputTextures, output, matrix, textureCoordinates);
}

BlackMaskFilter::BlackMaskFilter()
    : BasicFilter(QStringLiteral("BlackMaskFilter"), 2, maskLayout()) {}

WhiteMaskFilter::WhiteMaskFilter()
    : BasicFilter(QStringLiteral("WhiteMaskFilter"), 2, maskLayout()) {}

BWMaskFilter::BWMaskFilter() : BasicFilter(QStringLiteral("BWMaskFilter"), 2, maskLayout()) {}

}  // namespace lumvik
