/*
 * Turns shader function names into cached pipeline states and records the quad draws and clears
 * that use them. A draw first gets its state from makePipelineState(), which looks in a
 * process-wide cache, then either builds the state or, under a PipelineBuildDeferral, notes it for
 * later. The state then goes to drawQuad(), which binds vertices, matrix, textures and uniforms in
 * one pass on the caller's command buffer. The cache is shared by all threads under a mutex, while
 * the current deferral belongs to one thread. landsTexelForPixel() works out from the same quad
 * geometry whether nearest sampling is enough.
 */
#include "LumvikLib/GpuRenderingDevice.h"

#include <QDebug>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace lumvik {

namespace gpu = platform::gpu;

namespace {

// The quad: top-left, bottom-left, bottom-right and top-left, bottom-right, top-right.
constexpr float kPositions[24] = {-1, 1, 0, 1, -1, -1, 0, 1, 1, -1, 0, 1,
                                  -1, 1, 0, 1, 1,  -1, 0, 1, 1, 1,  0, 1};

// Gives nullopt for a type outside the six, which tableOf() takes as the sign to leave the member
// out.
std::optional<UniformType> uniformType(gpu::DataType type) {
    switch (type) {
        case gpu::DataType::Float:
            return UniformType::Float;
        case gpu::DataType::Float2:
            return UniformType::Float2;
        case gpu::DataType::Float3:
            return UniformType::Float3;
        case gpu::DataType::Float4:
            return UniformType::Float4;
        case gpu::DataType::Float3x3:
            return UniformType::Float3x3;
        case gpu::DataType::Float4x4:
            return UniformType::Float4x4;
        case gpu::DataType::Other:
            break;
    }
    return std::nullopt;
}

UniformLookupTable tableOf(const gpu::RenderPipelineState& state) {
    UniformLookupTable table;
    // A fragment function without a uniform block is no error; its table is just empty.
    const auto& block = state.fragmentUniformBlock();
    if (!block) return table;
    for (const gpu::UniformMember& member : block->members) {
        const auto type = uniformType(member.dataType);
        if (!type) {
            qWarning().noquote() << QStringLiteral(
                                        "GpuRenderingDevice: uniform \"%1\" of \"%2\" has a type "
                                        "we do not pack; left out")
                                        .arg(member.name, state.label());
            continue;
        }
        // The index is the member's own index in the block, not a running count, so leaving a
        // member out does not shift the ones after it.
        table[member.name] = {member.index, *type};
    }
    return table;
}

std::shared_ptr<const gpu::Buffer> floatBuffer(std::span<const float> floats, QString label = {}) {
    return gpu::Buffer::make(floats.data(), floats.size_bytes(), std::move(label));
}

}  // namespace

GpuRenderingDevice& GpuRenderingDevice::shared() {
    static GpuRenderingDevice instance;
    return instance;
}

// The initialisers follow the declaration order, and device must come first because commandQueue
// is read from it. The lumvik:: prefix is needed since the member shaderLibrary hides the function
// of that name here.
GpuRenderingDevice::GpuRenderingDevice()
    : device(gpu::Device::shared()),
      commandQueue(device.commandQueue()),
      shaderLibrary(lumvik::shaderLibrary()) {}

PipelineStateResult makePipelineState(GpuRenderingDevice& device, const QString& vertexFunctionName,
                                      const QString& fragmentFunctionName, bool replace) {
    const QString vertexName =
        vertexFunctionName.isEmpty() ? QStringLiteral("normalVertexShader") : vertexFunctionName;
    using Key = std::tuple<QString, QString, bool>;
    static std::mutex mutex;
    static std::map<Key, PipelineStateResult> cache;
    // The key holds the name after the default is filled in, so an empty vertex name and
    // "normalVertexShader" share one entry.
    const Key key{vertexName, fragmentFunctionName, replace};
    {
        std::lock_guard lock(mutex);
        if (const auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // Reached only when the cache has no entry, so states already built are handed out even while
    // a deferral is alive. The deferred answer returns before the cache is written; if it were
    // stored, the state would never be built.
    if (PipelineBuildDeferral* const deferral = PipelineBuildDeferral::current()) {
        deferral->note(vertexName, fragmentFunctionName, replace);
        PipelineStateResult deferred;
        deferred.deferred = true;
        return deferred;
    }

    auto vertex = device.shaderLibrary.makeFunction(vertexName);
    auto fragment = device.shaderLibrary.makeFunction(fragmentFunctionName);
    PipelineStateResult result;
    // A failure is cached like a success: later calls with the same key get the null state without
    // another log line. When both functions are absent, the vertex one is named.
    if (!vertex || !fragment)
        qWarning().noquote() << QStringLiteral(
                                    "GpuRenderingDevice: the shader library has no function "
                                    "\"%1\"")
                                    .arg(vertex ? fragmentFunctionName : vertexName);
    else
        result = makePipelineState(device, std::move(vertex), std::move(fragment), replace);
    // Built outside the lock (the build waits for the render thread); the first result stays.
    std::lock_guard lock(mutex);
    // Two threads may build the same key at once. try_emplace keeps whichever entry came first and
    // both callers get a copy of that one, so they share a single state.
    return cache.try_emplace(key, std::move(result)).first->second;
}

namespace {
thread_local PipelineBuildDeferral* currentDeferral = nullptr;
}  // namespace

// Deferrals on a thread form a chain through outer_. They must end on the thread that made them
// and in reverse order, as scoped locals do, or the current pointer would be left on the wrong
// one.
PipelineBuildDeferral::PipelineBuildDeferral() : outer_(currentDeferral) {
    currentDeferral = this;
}

PipelineBuildDeferral::~PipelineBuildDeferral() {
    currentDeferral = outer_;
}

PipelineBuildDeferral* PipelineBuildDeferral::current() {
    return currentDeferral;
}

// A frame may ask for the same state many times; each combination is kept once, so it is built
// once.
void PipelineBuildDeferral::note(const QString& vertexFunctionName,
                                 const QString& fragmentFunctionName, bool replace) {
    for (const Noted& noted : noted_)
        if (noted.vertex == vertexFunctionName && noted.fragment == fragmentFunctionName &&
            noted.replace == replace)
            return;
    noted_.push_back({vertexFunctionName, fragmentFunctionName, replace});
}

void PipelineBuildDeferral::buildNoted(GpuRenderingDevice& device) {
    // Built as if no deferral were alive on this thread.
    PipelineBuildDeferral* const alive = currentDeferral;
    // With a deferral still current, makePipelineState() would note the names again instead of
    // building them.
    currentDeferral = nullptr;
    // The list is emptied before building starts, so any() is false afterwards, even for names
    // whose build failed.
    const std::vector<Noted> noted = std::exchange(noted_, {});
    for (const Noted& each : noted)
        makePipelineState(device, each.vertex, each.fragment, each.replace);
    currentDeferral = alive;
}

PipelineStateResult makePipelineState(GpuRenderingDevice& device,
                                      std::shared_ptr<const gpu::Function> vertexFunction,
                                      std::shared_ptr<const gpu::Function> fragmentFunction,
                                      bool replace) {
    PipelineStateResult result;
    // Gives an empty result without logging; the overload by names has reported an absent function
    // before it gets here.
    if (!vertexFunction || !fragmentFunction) return result;
    gpu::RenderPipelineDescriptor descriptor;
    // The label reads the fragment function's name, so it has to be made before the pointers are
    // moved into the descriptor below.
    descriptor.label = QStringLiteral("%1 (%2)").arg(
        fragmentFunction->name, replace ? QStringLiteral("replace") : QStringLiteral("over"));
    descriptor.vertexFunction = std::move(vertexFunction);
    descriptor.fragmentFunction = std::move(fragmentFunction);
    auto& colour = descriptor.colorAttachment;
    colour.pixelFormat = gpu::PixelFormat::BGRA8Unorm;
    // Replacing is writing without blending: the same pixels as blending (one, zero), about a
    // tenth less work for the software driver, which also drops what a later write covers.
    colour.blendingEnabled = !replace;
    if (!replace) {
        // Premultiplied over: the fragment's colour already carries its alpha.
        colour.sourceRGBBlendFactor = gpu::BlendFactor::One;
        // Zero and one leave the target's alpha alone: a fragment of alpha 0.5 over a pixel of
        // alpha 0.25 leaves 0.25 (0.5 * 0 + 0.25 * 1).
        colour.sourceAlphaBlendFactor = gpu::BlendFactor::Zero;
        colour.destinationRGBBlendFactor = gpu::BlendFactor::OneMinusSourceAlpha;
        colour.destinationAlphaBlendFactor = gpu::BlendFactor::One;
    }
    result.state = device.device.makeRenderPipelineState(descriptor);
    if (result.state) result.uniformTable = tableOf(*result.state);
    return result;
}

void drawQuad(gpu::CommandBuffer& commandBuffer, const PipelineStatePtr& state,
              const ShaderUniformSettings* uniformSettings, const TextureList& inputTextures,
              const TexturePtr& output, std::span<const float> matrix,
              std::span<const float> textureCoordinates, gpu::SamplerFilter firstInputFilter,
              std::span<const QRect> parts) {
    if (!state || !output) return;
    if (matrix.size() != 16 || (!textureCoordinates.empty() && textureCoordinates.size() != 12)) {
        qWarning().noquote() << QStringLiteral(
                                    "drawQuad: needs 16 matrix floats and 0 or 12 texture "
                                    "coordinates, got %1 and %2; nothing drawn")
                                    .arg(matrix.size())
                                    .arg(textureCoordinates.size());
        return;
    }
    gpu::RenderPassDescriptor pass;
    pass.texture = output;
    pass.loadAction = gpu::LoadAction::Load;
    pass.storeAction = gpu::StoreAction::Store;
    auto encoder = commandBuffer.renderCommandEncoder(pass);
    if (!encoder) return;
    encoder->setRenderPipelineState(state);
    // The corner positions and default coordinates are the same for every draw, so they are made
    // once on first use; the matrix and any coordinates from the caller get a new buffer per draw.
    static const auto positions = floatBuffer(kPositions, QStringLiteral("Vertices"));
    static const auto defaultCoordinates = floatBuffer(kDefaultTextureCoordinates);
    encoder->setVertexBuffer(positions, 0);
    encoder->setVertexBuffer(
        textureCoordinates.empty() ? defaultCoordinates : floatBuffer(textureCoordinates), 1);
    encoder->setVertexBuffer(floatBuffer(matrix), 2);
    // The position in the list is the binding slot, so the order of inputTextures must match the
    // shader's inputTexture0, inputTexture1 and so on.
    for (size_t i = 0; i < inputTextures.size(); ++i)
        encoder->setFragmentTexture(inputTextures[i], int(i));
    if (firstInputFilter != gpu::SamplerFilter::Linear)
        encoder->setFragmentSamplerFilter(firstInputFilter, 0);
    if (uniformSettings) uniformSettings->bindUniforms(*encoder);
    if (parts.empty()) {
        encoder->drawPrimitives(gpu::PrimitiveType::Triangle, 0, 6);
    } else {
        // With an over state the parts must not overlap, since a pixel in two of them is blended
        // twice: premultiplied red 0.5 at alpha 0.5 over black would give 0.75 instead of 0.5.
        for (const QRect& part : parts) {
            encoder->setScissorRect(part);
            encoder->drawPrimitives(gpu::PrimitiveType::Triangle, 0, 6);
        }
    }
    encoder->endEncoding();
}

// Places the six vertices in output pixels and input texels, solves for the affine map between the
// two, and accepts it only if it is a shift by whole texels with an optional flip.
bool landsTexelForPixel(QSize inputSize, QSize outputSize, std::span<const float> m,
                        std::span<const float> textureCoordinates) {
    if (inputSize.isEmpty() || outputSize.isEmpty() || m.size() != 16) return false;
    const std::span<const float> uv = textureCoordinates.empty()
                                          ? std::span<const float>(kDefaultTextureCoordinates)
                                          : textureCoordinates;
    if (uv.size() != 12) return false;
    // Affine placements only (w stays 1), so the map from pixels to texels is affine too.
    if (std::abs(m[3]) > 1e-7f || std::abs(m[7]) > 1e-7f || std::abs(m[15] - 1) > 1e-7f)
        return false;
    // Each vertex in output pixels and input texels.
    std::array<std::array<double, 4>, 6> at;
    for (size_t k = 0; k < 6; ++k) {
        const double x = kPositions[4 * k], y = kPositions[4 * k + 1];
        // The quad's z is 0 and its w is 1, so the matrix's third row adds nothing and m[12],
        // m[13] are the translation.
        const double cx = x * m[0] + y * m[4] + m[12], cy = x * m[1] + y * m[5] + m[13];
        at[k] = {(cx + 1) / 2 * outputSize.width(), (cy + 1) / 2 * outputSize.height(),
                 uv[2 * k] * double(inputSize.width()), uv[2 * k + 1] * double(inputSize.height())};
    }
    // The map through the first triangle...
    const double d1x = at[1][0] - at[0][0], d1y = at[1][1] - at[0][1];
    const double d2x = at[2][0] - at[0][0], d2y = at[2][1] - at[0][1];
    const double det = d1x * d2y - d2x * d1y;
    // A quad squeezed to a line or a point has no area, and the divisions below would have no
    // usable divisor.
    if (std::abs(det) < 1e-9) return false;
    const double e1u = at[1][2] - at[0][2], e1v = at[1][3] - at[0][3];
    const double e2u = at[2][2] - at[0][2], e2v = at[2][3] - at[0][3];
    // a and b are the change of u per pixel in x and y, c and d that of v. With the identity
    // matrix, default coordinates and 100 x 50 on both sides, det is 5000, a = 1, b = c = 0 and d
    // = -1, because y runs up here while v runs down. An input 200 wide gives a = 2 and is turned
    // down.
    const double a = (e1u * d2y - e2u * d1y) / det, b = (e2u * d1x - e1u * d2x) / det;
    const double c = (e1v * d2y - e2v * d1y) / det, d = (e2v * d1x - e1v * d2x) / det;
    // ... one texel per pixel along each axis, perhaps mirrored, ...
    constexpr double kSlack = 1e-4;
    if (std::abs(b) > kSlack || std::abs(c) > kSlack || std::abs(std::abs(a) - 1) > kSlack ||
        std::abs(std::abs(d) - 1) > kSlack)
        return false;
    // ... the same through the second ...
    for (size_t k = 3; k < 6; ++k) {
        // Each vertex is predicted from vertex 0 with a and d alone, b and c being about zero by
        // now. Vertex 3 sits where vertex 0 does but has its own texture coordinates, so it is
        // checked as well.
        const double px = at[k][0] - at[0][0], py = at[k][1] - at[0][1];
        if (std::abs(at[0][2] + a * px - at[k][2]) > 1e-3 ||
            std::abs(at[0][3] + d * py - at[k][3]) > 1e-3)
            return false;
    }
    // ... and moved by whole texels, so centres meet centres.
    auto whole = [](double value) { return std::abs(value - std::round(value)) < 1e-3; };
    // This is the texel position that pixel position 0 maps to. In the 100 x 50 example it is 0
    // and 50, both whole. A shift of half a pixel to the right (m[12] = 0.01) gives -0.5, so
    // centres would fall on texel edges and the answer is false.
    return whole(at[0][2] - a * at[0][0]) && whole(at[0][3] - d * at[0][1]);
}

void clearRenderTarget(gpu::CommandBuffer& commandBuffer, const TexturePtr& texture, double red,
                       double green, double blue, double alpha, const QRect& region) {
    if (!texture) return;
    gpu::RenderPassDescriptor pass;
    pass.texture = texture;
    pass.loadAction = gpu::LoadAction::Clear;
    pass.clearColor = {red, green, blue, alpha};
    pass.clearRegion = region;
    // The clear is the pass's load action, so the encoder is ended at once with no draw in it.
    if (auto encoder = commandBuffer.renderCommandEncoder(pass)) encoder->endEncoding();
}

}  // namespace lumvik
