#pragma once
// The filter library's hold on the GPU: the device, its one command queue and the shader library
// built into the program, plus the three operations every draw rests on: making a pipeline
// state from two functions of the library, drawing the full-target quad, and clearing a target.
//
// The quad draw's contract with the shader library (see normalVertexShader.vert):
//   vertex buffer 0   24 position floats, vertex input `layout(location = 0) in vec4 position`
//   vertex buffer 1   12 texture-coordinate floats, `layout(location = 1) in vec2 texCoord`
//   vertex buffer 2   the matrix, 16 floats in row-vector order (position * M): m11 m12 .. m44,
//                     so a translation sits in m41, m42, m43
//   fragment texture i   `uniform sampler2D inputTexture<i>`
//   fragment buffer 1    the filter's uniform block
// The vertex function hands the fragment function `textureCoordinate` (the caller's coordinates)
// and `quadCoordinate` (the quad corner's default coordinate, (0, 0) top-left to (1, 1)
// bottom-right, whatever the caller's coordinates).
//
// Threads: shared() may be called from any thread and starts the GPU on first use; code that
// must run without a GPU (filter construction, the model) uses shaderLibrary() only.

#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "LumvikLib/ShaderUniformSettings.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/Library.h"

namespace lumvik {

using TexturePtr = std::shared_ptr<platform::gpu::Texture>;
using TextureList = std::vector<TexturePtr>;
using PipelineStatePtr = std::shared_ptr<const platform::gpu::RenderPipelineState>;

inline constexpr std::array<float, 16> kIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0,
                                                       0, 0, 1, 0, 0, 0, 0, 1};
// The whole texture, in the quad's vertex order (drawQuad's default texture coordinates).
inline constexpr std::array<float, 12> kDefaultTextureCoordinates{0, 0, 0, 1, 1, 1,
                                                                  0, 0, 1, 1, 1, 0};

// The shader library built into the program from LumvikLib/shaders/ (one file per function).
// Needs no GPU.
const platform::gpu::Library& shaderLibrary();

class GpuRenderingDevice {
  public:
    static GpuRenderingDevice& shared();

    platform::gpu::Device& device;
    platform::gpu::CommandQueue& commandQueue;
    const platform::gpu::Library& shaderLibrary;
    const bool performanceShadersAreSupported = false;

  private:
    GpuRenderingDevice();
};

struct PipelineStateResult {
    PipelineStatePtr state;  // nullptr when it could not be made (logged), or is put off
    // Not made yet and put off by the PipelineBuildDeferral of this thread: nothing is logged.
    bool deferred = false;
    // The fragment function's uniform block: member name -> (index, type). Members of a type
    // outside the six that we pack are left out (logged).
    UniformLookupTable uniformTable;
};

// The pipeline for the two functions replacing (no blending: colour and alpha as drawn) or
// over blending (ONE, ONE_MINUS_SRC_ALPHA for colour; ZERO, ONE for alpha: the destination keeps
// its alpha). Colours are premultiplied everywhere: textures hold premultiplied colour and
// fragment functions output it, so half-transparent red (0.5, 0, 0, 0.5) drawn over black gives
// (0.5, 0, 0, 1). An empty vertex name means "normalVertexShader". A function
// missing from the library gives no state and a log line. States are made once per (vertex,
// fragment, replace) for the process and shared; the first call waits for the render thread.
PipelineStateResult makePipelineState(GpuRenderingDevice& device, const QString& vertexFunctionName,
                                      const QString& fragmentFunctionName, bool replace);
// Shader builds put off on one thread. While one lives on a thread, makePipelineState by names
// builds nothing there: a state not made yet is noted and given back as deferred. Whoever holds
// a lock over draws (a frame under the project's lock) then lets it go, builds what was noted
// (buildNoted) and draws again, so that the lock is never held while the render thread builds a
// shader, which can take seconds with a fresh shader cache.
class PipelineBuildDeferral {
  public:
    PipelineBuildDeferral();
    ~PipelineBuildDeferral();
    PipelineBuildDeferral(const PipelineBuildDeferral&) = delete;
    PipelineBuildDeferral& operator=(const PipelineBuildDeferral&) = delete;

    // The deferral alive on the calling thread, the innermost; null when none.
    static PipelineBuildDeferral* current();
    bool any() const { return !noted_.empty(); }
    void note(const QString& vertexFunctionName, const QString& fragmentFunctionName, bool replace);
    // Builds what was noted, on the calling thread (waiting for the render thread), and forgets
    // it. Call with no lock held that a draw elsewhere waits for, and never from a thread where
    // this deferral is current.
    void buildNoted(GpuRenderingDevice& device);

  private:
    struct Noted {
        QString vertex, fragment;
        bool replace;
    };
    std::vector<Noted> noted_;
    PipelineBuildDeferral* outer_;
};

// The same for two given functions (not cached), e.g. a fragment function made by a test.
PipelineStateResult makePipelineState(
    GpuRenderingDevice& device, std::shared_ptr<const platform::gpu::Function> vertexFunction,
    std::shared_ptr<const platform::gpu::Function> fragmentFunction, bool replace);

// Records one draw of the full-target quad over what output holds (load, store). matrix must
// hold 16 floats and textureCoordinates 12 (six (u, v) pairs in vertex order) or none for the
// defaults; anything else, a missing state or output draws nothing and logs. The uniform
// values bound are a snapshot taken now. Committing is the caller's.
// firstInputFilter: how the first input is read between texels. With parts (x right, y down from
// the top row), the quad is drawn once into each part only, in one pass: the pixels of the whole
// quad that lie in them, each computed as the whole quad's draw computes it.
void drawQuad(platform::gpu::CommandBuffer& commandBuffer, const PipelineStatePtr& state,
              const ShaderUniformSettings* uniformSettings, const TextureList& inputTextures,
              const TexturePtr& output, std::span<const float> matrix,
              std::span<const float> textureCoordinates = {},
              platform::gpu::SamplerFilter firstInputFilter = platform::gpu::SamplerFilter::Linear,
              std::span<const QRect> parts = {});

// Whether the quad drawn through matrix and textureCoordinates (as drawQuad takes them) into an
// output of outputSize puts each pixel's centre on a texel centre of an input of inputSize, one
// texel per pixel (moved by whole texels, perhaps mirrored): there the nearest texel is what
// linear filtering would read, for a quarter of the work.
bool landsTexelForPixel(QSize inputSize, QSize outputSize, std::span<const float> matrix,
                        std::span<const float> textureCoordinates = {});

// Records a pass that only clears texture to the colour (components 0..1): all of it, or only the
// pixels of region (x right, y down from the top row) when region is not empty.
void clearRenderTarget(platform::gpu::CommandBuffer& commandBuffer, const TexturePtr& texture,
                       double red, double green, double blue, double alpha,
                       const QRect& region = {});

}  // namespace lumvik
