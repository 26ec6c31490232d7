#include "LumvikLib/GpuRenderingDevice.h"

#include <QDebug>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace lumvik {

namespace gpu = platform::gpu;

namespace {

// The quad: top-left, bottom-left, bottom-right and top-left, bottom-right, top-right.
constexpr float kPositions[24] = {-1, 1, 0, 1, -1, -1, 0, 1, 1, -1, 0, 1,
                                  -1, 1, 0, 1, 1,  -1, 0, 1, 1, 1,  0, 1};
constexpr float kDefaultCoordinates[12] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};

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
    const Key key{vertexName, fragmentFunctionName, replace};
    {
        std::lock_guard lock(mutex);
        if (const auto it = cache.find(key); it != cache.end()) return it->second;
    }

    auto vertex = device.shaderLibrary.makeFunction(vertexName);
    auto fragment = device.shaderLibrary.makeFunction(fragmentFunctionName);
    PipelineStateResult result;
    if (!vertex || !fragment)
        qWarning().noquote() << QStringLiteral(
                                    "GpuRenderingDevice: the shader library has no function "
                                    "\"%1\"")
                                    .arg(vertex ? fragmentFunctionName : vertexName);
    else
        result = makePipelineState(device, std::move(vertex), std::move(fragment), replace);
    // Built outside the lock (the build waits for the render thread); the first result stays.
    std::lock_guard lock(mutex);
    return cache.try_emplace(key, std::move(result)).first->second;
}

PipelineStateResult makePipelineState(GpuRenderingDevice& device,
                                      std::shared_ptr<const gpu::Function> vertexFunction,
                                      std::shared_ptr<const gpu::Function> fragmentFunction,
                                      bool replace) {
    PipelineStateResult result;
    if (!vertexFunction || !fragmentFunction) return result;
    gpu::RenderPipelineDescriptor descriptor;
    descriptor.label = QStringLiteral("%1 (%2)").arg(
        fragmentFunction->name, replace ? QStringLiteral("replace") : QStringLiteral("over"));
    descriptor.vertexFunction = std::move(vertexFunction);
    descriptor.fragmentFunction = std::move(fragmentFunction);
    auto& colour = descriptor.colorAttachment;
    colour.pixelFormat = gpu::PixelFormat::BGRA8Unorm;
    colour.blendingEnabled = true;
    if (replace) {
        colour.sourceRGBBlendFactor = gpu::BlendFactor::One;
        colour.sourceAlphaBlendFactor = gpu::BlendFactor::One;
        colour.destinationRGBBlendFactor = gpu::BlendFactor::Zero;
        colour.destinationAlphaBlendFactor = gpu::BlendFactor::Zero;
    } else {
        // Premultiplied over: the fragment's colour already carries its alpha.
        colour.sourceRGBBlendFactor = gpu::BlendFactor::One;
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
              std::span<const float> textureCoordinates) {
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
    static const auto positions = floatBuffer(kPositions, QStringLiteral("Vertices"));
    static const auto defaultCoordinates = floatBuffer(kDefaultCoordinates);
    encoder->setVertexBuffer(positions, 0);
    encoder->setVertexBuffer(
        textureCoordinates.empty() ? defaultCoordinates : floatBuffer(textureCoordinates), 1);
    encoder->setVertexBuffer(floatBuffer(matrix), 2);
    for (size_t i = 0; i < inputTextures.size(); ++i)
        encoder->setFragmentTexture(inputTextures[i], int(i));
    if (uniformSettings) uniformSettings->bindUniforms(*encoder);
    encoder->drawPrimitives(gpu::PrimitiveType::Triangle, 0, 6);
    encoder->endEncoding();
}

void clearRenderTarget(gpu::CommandBuffer& commandBuffer, const TexturePtr& texture, double red,
                       double green, double blue, double alpha, const QRect& region) {
    if (!texture) return;
    gpu::RenderPassDescriptor pass;
    pass.texture = texture;
    pass.loadAction = gpu::LoadAction::Clear;
    pass.clearColor = {red, green, blue, alpha};
    pass.clearRegion = region;
    if (auto encoder = commandBuffer.renderCommandEncoder(pass)) encoder->endEncoding();
}

}  // namespace lumvik
