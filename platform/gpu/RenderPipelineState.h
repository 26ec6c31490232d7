#pragma once
// A linked GL program (a vertex and a fragment function) with its colour blending, and the
// reflection of the fragment function's uniform block.
//
// How a draw's bindings reach the GLSL (our platform convention):
// - vertex buffer N feeds the vertex input declared `layout(location = N) in vecK ...;` as tightly
//   packed floats, K per vertex; a vertex buffer index that the vertex function declares no
//   input for feeds its uniform block (at most one);
// - fragment buffers feed the fragment function's uniform block (at most one, declared
//   `layout(std140) uniform AnyName { ... };`);
// - fragment texture N is sampled by `uniform sampler2D inputTextureN;` (N from 0).
// A uniform block used by both functions, a second block in one function, or any other sampler
// name makes the pipeline fail with a log line.
//
// Threads: made on the render thread (Device::makeRenderPipelineState hops there); immutable
// afterwards and readable on any thread.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gpu/Library.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

enum class BlendFactor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

struct ColorAttachmentDescriptor {
    PixelFormat pixelFormat = PixelFormat::BGRA8Unorm;
    bool blendingEnabled = false;
    BlendFactor sourceRGBBlendFactor = BlendFactor::One;
    BlendFactor sourceAlphaBlendFactor = BlendFactor::One;
    BlendFactor destinationRGBBlendFactor = BlendFactor::Zero;
    BlendFactor destinationAlphaBlendFactor = BlendFactor::Zero;
};

struct RenderPipelineDescriptor {
    QString label;
    std::shared_ptr<const Function> vertexFunction;
    std::shared_ptr<const Function> fragmentFunction;
    ColorAttachmentDescriptor colorAttachment;
};

// Member types as GL reports them; Other for anything outside the six we pack (arrays, ints, ...).
enum class DataType { Float, Float2, Float3, Float4, Float3x3, Float4x4, Other };

struct UniformMember {
    QString name;
    int index = 0;  // position in the block, by offset, from 0
    DataType dataType = DataType::Other;
    int offset = 0;        // bytes from the start of the block (GL_UNIFORM_OFFSET)
    int matrixStride = 0;  // bytes between columns of a matrix, 0 otherwise
    int arraySize = 1;
};

struct UniformBlockReflection {
    QString name;
    int dataSize = 0;  // bytes a bound buffer must at least hold (GL_UNIFORM_BLOCK_DATA_SIZE)
    std::vector<UniformMember> members;  // in index (offset) order
};

class RenderThread;

class RenderPipelineState {
  public:
    ~RenderPipelineState();
    RenderPipelineState(const RenderPipelineState&) = delete;
    RenderPipelineState& operator=(const RenderPipelineState&) = delete;

    const RenderPipelineDescriptor& descriptor() const { return descriptor_; }
    const QString& label() const { return descriptor_.label; }
    // The fragment function's uniform block, when it declares one.
    const std::optional<UniformBlockReflection>& fragmentUniformBlock() const {
        return fragmentBlock_;
    }
    const std::optional<UniformBlockReflection>& vertexUniformBlock() const { return vertexBlock_; }
    // Components of the vertex input at each location (index = location): 0 where none is
    // declared, -1 where one is declared but the linked program does not read it.
    const std::vector<int>& vertexInputComponents() const { return vertexInputs_; }
    // For each texture unit from 0: the sampler location, -1 when the fragment function
    // samples no texture at that index.
    const std::vector<int>& samplerLocations() const { return samplers_; }

    // Render thread only.
    unsigned glProgram() const { return program_; }

  private:
    friend class PipelineBuilder;
    RenderPipelineState() = default;

    std::weak_ptr<RenderThread> thread_;
    RenderPipelineDescriptor descriptor_;
    std::optional<UniformBlockReflection> fragmentBlock_;
    std::optional<UniformBlockReflection> vertexBlock_;
    std::vector<int> vertexInputs_;
    std::vector<int> samplers_;
    unsigned program_ = 0;
};

}  // namespace platform::gpu
