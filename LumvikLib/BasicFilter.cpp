/*
 * Draws a textured quad through a named pair of shader functions and keeps track of whether the
 * result stays opaque. Construction settles what follows from the names alone: whether the filter
 * is the plain pass-through, and which uniform members its shader source never mentions. The first
 * draw builds two pipelines, one replacing and one blending, and later draws pick between them.
 * renderOver and renderReplace go through render, which wraps encodeDraw in a command buffer of
 * its own, while a caller with its own buffer calls encodeDraw directly. The pipeline mutex covers
 * just the stored pipelines and the flag saying they were tried.
 */
#include "LumvikLib/BasicFilter.h"

#include <QDebug>
#include <QStringList>
#include <map>
#include <utility>

#include "LumvikLib/UniformReads.h"

namespace lumvik {

// The number beside each name is its member position, so a new uniform goes at the end with the
// next one, 10; preparePipelines refuses to draw if the layout differs from the shader's block.
UniformLookupTable standInUniforms() {
    return {
        {QStringLiteral("tween"), {0, UniformType::Float}},
        {QStringLiteral("opacity"), {1, UniformType::Float}},
        {QStringLiteral("bgColor"), {2, UniformType::Float4}},
        {QStringLiteral("startColor"), {3, UniformType::Float4}},
        {QStringLiteral("endColor"), {4, UniformType::Float4}},
        {QStringLiteral("textColor"), {5, UniformType::Float4}},
        {QStringLiteral("left"), {6, UniformType::Float}},
        {QStringLiteral("right"), {7, UniformType::Float}},
        {QStringLiteral("top"), {8, UniformType::Float}},
        {QStringLiteral("bottom"), {9, UniformType::Float}},
    };
}

std::shared_ptr<const UniformLayout> standInLayout() {
    // A function-local static is initialised once even when several threads arrive together.
    // Sharing it is possible because the layout is const; the values set on a filter live in that
    // filter's own uniformSettings_.
    static const auto layout = std::make_shared<const UniformLayout>(standInUniforms());
    return layout;
}

std::shared_ptr<const UniformLayout> passThroughLayout() {
    static const auto layout = std::make_shared<const UniformLayout>(UniformLookupTable{
        {QStringLiteral("tween"), {0, UniformType::Float}},
        {QStringLiteral("opacity"), {1, UniformType::Float}},
    });
    return layout;
}

namespace {

// The declared names the fragment function reads; all of them when the library lacks it. Worked
// out once per function and set of names (filters are made by the hundred).
QSet<QString> namesReadBy(const QString& fragmentFunctionName, const QSet<QString>& declared) {
    static std::mutex mutex;
    static std::map<std::pair<QString, QStringList>, QSet<QString>> known;
    // A QSet has no fixed iteration order, so the names are sorted; otherwise two equal sets could
    // give different keys and the source would be scanned again.
    QStringList key(declared.begin(), declared.end());
    key.sort();
    // Held through the scan as well as the lookup, so threads making the same kind of filter at
    // once do the work one time. The result stays for the life of the process, including the
    // fallback for a function that was not found.
    std::lock_guard lock(mutex);
    const auto found = known.find({fragmentFunctionName, key});
    if (found != known.end()) return found->second;
    const auto function = shaderLibrary().makeFunction(fragmentFunctionName);
    const QSet<QString> read = function ? uniformNamesRead(function->source, declared) : declared;
    known.emplace(std::pair{fragmentFunctionName, key}, read);
    return read;
}

}  // namespace

BasicFilter::BasicFilter()
    : BasicFilter(QStringLiteral("normalFragmentShader"), 1, passThroughLayout()) {}

// Makes a new layout for this one filter. The overload taking a shared layout avoids that when
// many filters use the same table.
BasicFilter::BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                         const UniformLookupTable& uniforms, QString vertexFunctionName)
    : BasicFilter(std::move(fragmentFunctionName), numberOfInputs,
                  std::make_shared<const UniformLayout>(uniforms), std::move(vertexFunctionName)) {}

// The other constructors all end here. The name test in the vertex initialiser runs before the
// move, so the argument is still whole when it is examined.
BasicFilter::BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                         std::shared_ptr<const UniformLayout> layout, QString vertexFunctionName)
    : fragmentFunctionName_(std::move(fragmentFunctionName)),
      vertexFunctionName_(vertexFunctionName.isEmpty() ? QStringLiteral("normalVertexShader")
                                                       : std::move(vertexFunctionName)),
      numberOfInputs_(numberOfInputs),
      uniformSettings_(std::move(layout)) {
    // The pass-through reads its input once, at its own coordinate: where that lands on texel
    // centres the nearest texel is the same read for less work (a picture laid over the output
    // pixel for pixel, a copy of a target).
    passesThrough_ = fragmentFunctionName_ == QLatin1String("normalFragmentShader") &&
                     vertexFunctionName_ == QLatin1String("normalVertexShader");
    // Set just for the exact pair of pass-through functions; the same fragment function over
    // another vertex function keeps -1 unless setOpaqueThrough is called.
    if (passesThrough_) opaqueThrough_ = 0;
    // A filter draws opaque until someone sets the layer's opacity on it; filters without the
    // uniform refuse the write, which changes nothing.
    (void)uniformSettings_.setFloat(QStringLiteral("opacity"), 1);

    const UniformLayout& members = *uniformSettings_.layout();
    const QSet<QString> declared(members.names().keyBegin(), members.names().keyEnd());
    const QSet<QString> read = namesReadBy(fragmentFunctionName_, declared);
    // Records the float range of each declared but unread member. One that starts at float 4 and
    // holds four floats is kept as (4, 4), and uniformValuesRead then zeroes values 4 to 7.
    for (const QString& name : declared)
        if (!read.contains(name))
            if (const auto member = members.member(name))
                unreadFloats_.emplace_back(member->first, uniformFloatCount(member->second));
}

std::vector<float> BasicFilter::uniformValuesRead() const {
    // Works on a copy, so the settings keep what was set. Two states that differ in unread members
    // alone come out equal here.
    std::vector<float> values = uniformSettings_.uniformValues();
    for (const auto& [first, count] : unreadFloats_)
        for (int i = first; i < first + count && i < int(values.size()); ++i) values[size_t(i)] = 0;
    return values;
}

BasicFilter::~BasicFilter() = default;

// Checks under the lock, builds without it, then stores under it again. A failed attempt also
// counts as tried: the pointers stay null, and later calls return false at once without building
// or logging again.
bool BasicFilter::preparePipelines() {
    {
        std::lock_guard lock(pipelineMutex_);
        if (pipelinesTried_) return renderPipelineState_ && renderPipelineStateForBlend_;
    }
    // Built unlocked: building waits for the render thread, which may itself be drawing.
    GpuRenderingDevice& device = GpuRenderingDevice::shared();
    PipelineStateResult replace =
        makePipelineState(device, vertexFunctionName_, fragmentFunctionName_, true);
    PipelineStateResult over =
        makePipelineState(device, vertexFunctionName_, fragmentFunctionName_, false);
    // Put off by this thread's deferral: tried again once they are built.
    if (replace.deferred || over.deferred) return false;
    QString difference;
    // Both states must exist before the block is compared, as the comparison dereferences one of
    // them. If a build failed, difference stays empty and the log line leaves out the uniform
    // part. One state is enough for the check because both use the same functions.
    const bool usable =
        replace.state && over.state &&
        uniformSettings_.layout()->matches(replace.state->fragmentUniformBlock()
                                               ? &*replace.state->fragmentUniformBlock()
                                               : nullptr,
                                           &difference);
    std::lock_guard lock(pipelineMutex_);
    // Another thread may have finished the same build in the meantime. The first to get here
    // stores its result, and the later one is dropped.
    if (!pipelinesTried_) {
        pipelinesTried_ = true;
        if (usable) {
            renderPipelineState_ = std::move(replace.state);
            renderPipelineStateForBlend_ = std::move(over.state);
        } else {
            qWarning().noquote() << QStringLiteral("BasicFilter: %1 (\"%2\") cannot draw%3")
                                        .arg(
                                            className_, fragmentFunctionName_,
                                            difference.isEmpty()
                                                ? QString()
                                                : QStringLiteral(
                                                      ": its uniforms differ from the shader's: ") +
                                                      difference);
        }
    }
    return renderPipelineState_ && renderPipelineStateForBlend_;
}

void BasicFilter::render(bool replace, const TextureList& inputTextures, const TexturePtr& output,
                         std::span<const float> matrix, std::span<const float> textureCoordinates) {
    // Tested before a command buffer is made, so a filter that cannot draw commits nothing. The
    // second test inside encodeDraw then returns from the stored result.
    if (!preparePipelines()) return;
    auto commandBuffer = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    commandBuffer->label = fragmentFunctionName_;
    encodeDraw(*commandBuffer, replace, inputTextures, output, matrix, textureCoordinates);
    commandBuffer->commit();
}

void BasicFilter::encodeDraw(platform::gpu::CommandBuffer& commandBuffer, bool replace,
                             const TextureList& inputTextures, const TexturePtr& output,
                             std::span<const float> matrix,
                             std::span<const float> textureCoordinates,
                             std::span<const QRect> parts) {
    if (!preparePipelines()) return;
    // Over an opaque output an opaque fragment leaves its own colour and alpha 1, as replacing
    // does; over keeps the output's alpha, so either way the output stays opaque.
    const bool opaqueOutput = output && output->isOpaque();
    const bool opaqueDraw = opaqueOutput && drawsOpaque(inputTextures);
    // A replacing draw that is not opaque may write lower alpha, so it alone loses the mark. An
    // opaque draw onto an output not known to be opaque earns none either, since the quad may not
    // cover every pixel.
    const bool keepsOpaque = opaqueOutput && (!replace || opaqueDraw);
    if (opaqueDraw) replace = true;
    PipelineStatePtr state;
    {
        // The lock is held just while the pointer is copied, not during the draw.
        std::lock_guard lock(pipelineMutex_);
        state = replace ? renderPipelineState_ : renderPipelineStateForBlend_;
    }
    // With no inputs this binds to a temporary null pointer, whose life the const reference
    // extends to the end of the function.
    const TexturePtr& first = inputTextures.empty() ? nullptr : inputTextures.front();
    const bool nearest =
        passesThrough_ && first && output &&
        landsTexelForPixel({first->width(), first->height()}, {output->width(), output->height()},
                           matrix, textureCoordinates);
    drawQuad(commandBuffer, state, &uniformSettings_, inputTextures, output, matrix,
             textureCoordinates,
             nearest ? platform::gpu::SamplerFilter::Nearest : platform::gpu::SamplerFilter::Linear,
             parts);
    if (keepsOpaque) output->markOpaque();
}

bool BasicFilter::drawsOpaque(const TextureList& inputTextures) const {
    // A negative index means no input decides the alpha; an index past the end of a short input
    // list also answers false.
    if (opaqueThrough_ < 0 || size_t(opaqueThrough_) >= inputTextures.size()) return false;
    const TexturePtr& input = inputTextures[size_t(opaqueThrough_)];
    // A filter without an "opacity" uniform reads as 0 and so never counts as opaque here. An
    // opacity of 0.99 fails too, as its alpha would fall below 1.
    return input && input->isOpaque() &&
           uniformSettings_.floatValue(QStringLiteral("opacity")).value_or(0) >= 1;
}

void BasicFilter::renderOver(const TextureList& inputTextures, const TexturePtr& output,
                             std::span<const float> matrix,
                             std::span<const float> textureCoordinates) {
    // Goes straight to the non-virtual render, so an override can change a uniform and call this
    // without coming back to itself.
    render(false, inputTextures, output, matrix, textureCoordinates);
}

void BasicFilter::renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                                std::span<const float> matrix,
                                std::span<const float> textureCoordinates) {
    render(true, inputTextures, output, matrix, textureCoordinates);
}

void BasicFilter::clear(const TexturePtr& texture, double red, double green, double blue,
                        double alpha) {
    // Clearing uses neither pipelines nor uniforms, so it works even for a filter whose shaders
    // did not build.
    if (!texture) return;
    auto commandBuffer = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    commandBuffer->label = QStringLiteral("clear");
    clearRenderTarget(*commandBuffer, texture, red, green, blue, alpha);
    commandBuffer->commit();
}

}  // namespace lumvik
