#pragma once
// The base of every filter: a fragment function of the shader library (over the common vertex
// function), the number of input textures it reads, and its uniform values. It draws one
// full-target quad from its inputs into an output texture, over what the output holds
// (renderOver) or replacing it (renderReplace), and commits without waiting.
//
// Construction needs no GPU: a filter class declares its uniform table in C++ (it must match the
// GLSL uniform block of its fragment function). The two pipeline states are made lazily, at the
// first draw or preparePipelines(), on the render thread; then the table is checked against the
// GL program's reflection and each member is bound where GL puts it. A filter whose functions are
// missing, fail to build or whose table differs draws nothing (one log line).
//
// Threads: the names are fixed at construction and may be read from any thread; the uniform
// settings carry their own lock (see ShaderUniformSettings). Draws come from one thread at a time
// (the compositor's); the pipelines are made once under a lock. Filters are shared through
// std::shared_ptr; FilterRegistry makes them by class name.

#include <QRect>
#include <QString>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/ShaderUniformSettings.h"

namespace lumvik {

class FilterRegistry;

// The uniforms the project model sets on a filter: "tween", "opacity", the four colours
// ("bgColor", "startColor", "endColor", "textColor", each a Float4) and the four edges ("left",
// "right", "top", "bottom"), in that member order. The table the registry's stand-ins use until
// each filter class declares its own.
UniformLookupTable standInUniforms();
// The layout of standInUniforms(), made once and shared by every stand-in filter.
std::shared_ptr<const UniformLayout> standInLayout();
// The uniforms of "normalFragmentShader": "tween" and "opacity", which the model sets on a
// layer's own filter; the pass-through ignores both.
std::shared_ptr<const UniformLayout> passThroughLayout();

class BasicFilter {
  public:
    // The pass-through filter: "normalFragmentShader" over "normalVertexShader", one input,
    // passThroughLayout().
    BasicFilter();
    // An empty vertexFunctionName means "normalVertexShader".
    BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                const UniformLookupTable& uniforms, QString vertexFunctionName = {});
    BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                std::shared_ptr<const UniformLayout> layout, QString vertexFunctionName = {});
    virtual ~BasicFilter();

    BasicFilter(const BasicFilter&) = delete;
    BasicFilter& operator=(const BasicFilter&) = delete;

    const QString& fragmentFunctionName() const { return fragmentFunctionName_; }
    const QString& vertexFunctionName() const { return vertexFunctionName_; }
    // How many input textures the fragment function reads.
    int numberOfInputs() const { return numberOfInputs_; }
    // The class name the filter was made under by FilterRegistry; "BasicFilter" otherwise.
    const QString& className() const { return className_; }

    ShaderUniformSettings& uniformSettings() { return uniformSettings_; }
    const ShaderUniformSettings& uniformSettings() const { return uniformSettings_; }
    // The values as the pixels of a draw depend on them: those of members the fragment function
    // never reads are 0 (the model sets "tween" on every filter, read or not).
    std::vector<float> uniformValuesRead() const;

    // Draws the quad with over blending: colour = source * source alpha + destination * (1 -
    // source alpha), the destination keeps its alpha. matrix: 16 floats (position * M);
    // textureCoordinates: 12 floats or none for the defaults. Override to change a uniform
    // before every over draw (time-stepped filters), then call BasicFilter::renderOver.
    virtual void renderOver(const TextureList& inputTextures, const TexturePtr& output,
                            std::span<const float> matrix,
                            std::span<const float> textureCoordinates = {});
    // Draws the quad replacing what output holds (colour and alpha as the fragment gives them).
    virtual void renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                               std::span<const float> matrix,
                               std::span<const float> textureCoordinates = {});
    // Records the draw that renderOver (replace false) or renderReplace would make into
    // commandBuffer instead of a buffer of its own; committing is the caller's. Lets a filter
    // with passes of its own put them in one buffer with its draw. With parts, only the pixels
    // of the quad in them are drawn (see drawQuad). An opaque draw over an opaque output
    // replaces instead: the same pixels without blending. An output opaque before an over draw,
    // or an opaque draw, is still marked opaque after it.
    void encodeDraw(platform::gpu::CommandBuffer& commandBuffer, bool replace,
                    const TextureList& inputTextures, const TexturePtr& output,
                    std::span<const float> matrix, std::span<const float> textureCoordinates = {},
                    std::span<const QRect> parts = {});
    // Declares that the fragment function's alpha is input's alpha times the clamped "opacity":
    // a draw from that input opaque at full opacity is opaque (the pass-through's is input 0).
    void setOpaqueThrough(int input) { opaqueThrough_ = input; }
    // Whether a draw from these inputs with the current uniforms gives alpha 1 wherever it
    // lands (see Texture::isOpaque for what the inputs know).
    bool drawsOpaque(const TextureList& inputTextures) const;

    // Clears texture to the colour in a command buffer of its own.
    void clear(const TexturePtr& texture, double red, double green, double blue, double alpha);

    // Makes both pipeline states now if not yet done (waits for the render thread once) and
    // answers whether this filter can draw: both functions exist, build, and the uniform
    // table matches the fragment function's uniform block. False, and nothing drawn, while
    // their build is put off by a PipelineBuildDeferral of this thread.
    bool preparePipelines();

  private:
    friend class FilterRegistry;

    void render(bool replace, const TextureList& inputTextures, const TexturePtr& output,
                std::span<const float> matrix, std::span<const float> textureCoordinates);

    QString fragmentFunctionName_;
    QString vertexFunctionName_;
    bool passesThrough_ = false;                     // draws with the pass-through functions
    std::vector<std::pair<int, int>> unreadFloats_;  // (first, count) of members never read
    int numberOfInputs_;
    int opaqueThrough_ = -1;  // the input whose alpha the fragment's follows; -1: none
    QString className_ = QStringLiteral("BasicFilter");
    ShaderUniformSettings uniformSettings_;

    std::mutex pipelineMutex_;
    bool pipelinesTried_ = false;
    PipelineStatePtr renderPipelineState_;          // replace
    PipelineStatePtr renderPipelineStateForBlend_;  // over
};

}  // namespace lumvik
