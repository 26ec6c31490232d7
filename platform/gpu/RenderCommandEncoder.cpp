/*
 * Records the draws of one render pass and replays them later as GL calls. The setters only change
 * the encoder's current state, drawPrimitives() copies that state into a Draw, and endEncoding()
 * hands the command buffer a closure over all the draws, together with the textures the pass reads
 * and writes. GL is touched only when that closure runs with a RenderContext: it binds the target,
 * clears it if asked and executes the draws in recording order. Each draw switches off the arrays,
 * scissor and samplers it set, because the next one assumes they are off.
 */
#include <GLES3/gl3.h>

#include <QDebug>
#include <algorithm>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/RenderThread.h"

namespace platform::gpu {

namespace {

// GL binding points of the two uniform blocks, matching the buffer indices our draws use.
constexpr GLuint kFragmentBlockBinding = 1;
// PipelineBuilder.cpp stores these same numbers in each program; a mismatch would leave the blocks
// without their data.
constexpr GLuint kVertexBlockBinding = 2;

// The return after the switch only serves values outside the enum.
GLenum glBlendFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SourceAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSourceAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Streams bytes into the uniform buffer of a binding point, at least `size` bytes (the rest 0).
void bindUniformBlock(RenderContext& context, GLuint bindingPoint, const Buffer* buffer, int size) {
    std::vector<uint8_t> bytes;
    if (buffer) bytes.assign(buffer->contents(), buffer->contents() + buffer->length());
    // A block must have its full size behind it, so a short buffer is padded: 20 bytes for a
    // 32-byte block get 12 zeros. A null buffer gives all zeros, and a longer one is uploaded
    // whole.
    if (bytes.size() < size_t(size)) bytes.resize(size_t(size), 0);
    const GLuint name = context.uniformStream(int(bindingPoint));
    glBindBuffer(GL_UNIFORM_BUFFER, name);
    // This gives the buffer a new store, so draws already issued keep the bytes they were given.
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STREAM_DRAW);
    glBindBufferRange(GL_UNIFORM_BUFFER, bindingPoint, name, 0, GLsizeiptr(bytes.size()));
}

}  // namespace

// The encoder's state at one draw call, held by value so that later setters do not change it. The
// shared pointers keep the buffers and textures alive until the pass has run.
struct RenderCommandEncoder::Draw {
    std::shared_ptr<const RenderPipelineState> state;
    std::vector<std::shared_ptr<const Buffer>> vertexBuffers;
    std::shared_ptr<const Buffer> fragmentBuffer;
    std::vector<std::shared_ptr<Texture>> fragmentTextures;
    std::vector<SamplerFilter> samplerFilters;
    std::optional<QRect> scissor;  // none: the whole target
    PrimitiveType type;
    // drawPrimitives() lets through only a start of 0 or more and a count above 0, so the sum in
    // execute() can be taken unsigned.
    int vertexStart;
    int vertexCount;

    void execute(RenderContext& context) const;
};

void RenderCommandEncoder::Draw::execute(RenderContext& context) const {
    const std::vector<int>& inputs = state->vertexInputComponents();
    // Every enabled input must have the floats the draw reads: GL does not check.
    const size_t vertexEnd = size_t(vertexStart) + size_t(vertexCount);
    for (size_t location = 0; location < inputs.size(); ++location) {
        if (inputs[location] <= 0) continue;
        const Buffer* buffer =
            location < vertexBuffers.size() ? vertexBuffers[location].get() : nullptr;
        // Start 2 and count 4 on a two-float input need 6 * 2 * 4 = 48 bytes. A missing buffer
        // passes: its array is never enabled, and GL then uses one constant value for every
        // vertex.
        if (buffer && buffer->length() < vertexEnd * size_t(inputs[location]) * sizeof(float)) {
            qWarning().noquote() << QStringLiteral(
                                        "GPU: draw of \"%1\" skipped: vertex buffer %2 holds %3 "
                                        "bytes, too few for %4 vertices")
                                        .arg(state->label())
                                        .arg(location)
                                        .arg(buffer->length())
                                        .arg(vertexEnd);
            return;
        }
    }

    // Input textures first: making their GL objects changes bindings.
    std::vector<GLuint> textures;
    for (const auto& texture : fragmentTextures)
        textures.push_back(texture ? texture->glTexture() : 0);

    glUseProgram(state->glProgram());
    const ColorAttachmentDescriptor& colour = state->descriptor().colorAttachment;
    if (colour.blendingEnabled) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(glBlendFactor(colour.sourceRGBBlendFactor),
                            glBlendFactor(colour.destinationRGBBlendFactor),
                            glBlendFactor(colour.sourceAlphaBlendFactor),
                            glBlendFactor(colour.destinationAlphaBlendFactor));
    } else {
        glDisable(GL_BLEND);
    }

    bool vertexBlockFed = false;
    // An index that is a vertex input feeds that input; the first buffer at an index no input
    // declares feeds the uniform block. With inputs {2, 2}, a buffer at index 2 becomes the block
    // and another at 3 is ignored.
    for (size_t index = 0; index < vertexBuffers.size(); ++index) {
        const Buffer* buffer = vertexBuffers[index].get();
        if (!buffer) continue;
        const int components = index < inputs.size() ? inputs[index] : 0;
        if (components < 0) continue;  // declared, but the program does not read it
        if (components > 0) {
            // glVertexAttribPointer captures whichever buffer is bound at that moment, so this
            // bind must come first.
            glBindBuffer(GL_ARRAY_BUFFER, context.vertexStream(int(index)));
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffer->length()), buffer->contents(),
                         GL_STREAM_DRAW);
            glEnableVertexAttribArray(GLuint(index));
            // Stride 0 means tightly packed floats, which the length check above counts on.
            glVertexAttribPointer(GLuint(index), components, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else if (state->vertexUniformBlock() && !vertexBlockFed) {
            bindUniformBlock(context, kVertexBlockBinding, buffer,
                             state->vertexUniformBlock()->dataSize);
            vertexBlockFed = true;
        }
    }
    // A block nobody fed still needs a buffer behind it: it reads zeros.
    if (state->vertexUniformBlock() && !vertexBlockFed)
        bindUniformBlock(context, kVertexBlockBinding, nullptr,
                         state->vertexUniformBlock()->dataSize);
    // Without a fragment buffer the block reads zeros, like the vertex block.
    if (state->fragmentUniformBlock())
        bindUniformBlock(context, kFragmentBlockBinding, fragmentBuffer.get(),
                         state->fragmentUniformBlock()->dataSize);

    const std::vector<int>& samplers = state->samplerLocations();
    for (size_t unit = 0; unit < samplers.size(); ++unit) {
        if (samplers[unit] < 0) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, unit < textures.size() ? textures[unit] : 0);
        // A sampler object overrides the texture's own filtering. Linear binds none, so the
        // texture's own parameters apply.
        if (unit < samplerFilters.size() && samplerFilters[unit] == SamplerFilter::Nearest)
            glBindSampler(GLuint(unit), context.nearestSampler());
    }

    // Memory row 0 is our top row, and GL's window y counts memory rows: no flip.
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x(), scissor->y(), scissor->width(), scissor->height());
    }
    glDrawArrays(type == PrimitiveType::Triangle ? GL_TRIANGLES : GL_TRIANGLE_STRIP, vertexStart,
                 vertexCount);
    // Left on, the scissor would also clip later draws and whole-target clears, which do not
    // switch it off themselves.
    if (scissor) glDisable(GL_SCISSOR_TEST);

    // An array left enabled would stay a source for the next draw, and a nearest sampler left
    // bound would override a Linear choice on that unit, since Linear binds nothing.
    for (size_t location = 0; location < inputs.size(); ++location)
        if (inputs[location] > 0) glDisableVertexAttribArray(GLuint(location));
    for (size_t unit = 0; unit < samplers.size(); ++unit) {
        if (samplers[unit] < 0) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        if (unit < samplerFilters.size() && samplerFilters[unit] == SamplerFilter::Nearest)
            glBindSampler(GLuint(unit), 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// The command buffer must outlive the encoder, because even the destructor may record into it. The
// pass needs a texture, which the recorded closure dereferences.
RenderCommandEncoder::RenderCommandEncoder(CommandBuffer& buffer, RenderPassDescriptor pass)
    : commandBuffer_(&buffer), pass_(std::move(pass)) {}

RenderCommandEncoder::~RenderCommandEncoder() {
    // Records a pass that was not ended explicitly; after an explicit end this does nothing.
    endEncoding();
}

void RenderCommandEncoder::setRenderPipelineState(
    std::shared_ptr<const RenderPipelineState> state) {
    state_ = std::move(state);
}

void RenderCommandEncoder::setVertexBuffer(std::shared_ptr<const Buffer> buffer, int index) {
    if (index < 0 || index > 30) return;
    // Skipped indices hold null: setting index 2 first leaves 0 and 1 empty, and execute() passes
    // over them.
    if (vertexBuffers_.size() <= size_t(index)) vertexBuffers_.resize(size_t(index) + 1);
    vertexBuffers_[size_t(index)] = std::move(buffer);
}

void RenderCommandEncoder::setFragmentBuffer(std::shared_ptr<const Buffer> buffer, int index) {
    if (index < 0) return;
    // A pipeline has at most one fragment block, so there is one slot: whatever the index, the
    // last call wins.
    fragmentBuffer_ = std::move(buffer);
}

void RenderCommandEncoder::setFragmentTexture(std::shared_ptr<Texture> texture, int index) {
    if (index < 0 || index > 30) return;
    if (fragmentTextures_.size() <= size_t(index)) fragmentTextures_.resize(size_t(index) + 1);
    fragmentTextures_[size_t(index)] = std::move(texture);
}

void RenderCommandEncoder::setFragmentSamplerFilter(SamplerFilter filter, int index) {
    if (index < 0 || index > 30) return;
    // Units never set explicitly are Linear, whether they fall in a gap or past the end of the
    // vector.
    if (samplerFilters_.size() <= size_t(index))
        samplerFilters_.resize(size_t(index) + 1, SamplerFilter::Linear);
    samplerFilters_[size_t(index)] = filter;
}

void RenderCommandEncoder::drawPrimitives(PrimitiveType type, int vertexStart, int vertexCount) {
    if (ended_) return;
    if (!state_) {
        qWarning() << "GPU: a draw without a render pipeline state is skipped";
        return;
    }
    if (vertexStart < 0 || vertexCount <= 0) return;
    // An empty QRect can have a negative width or height, which glScissor rejects, so it must not
    // reach execute().
    if (scissor_ && scissor_->isEmpty()) return;  // nothing to draw
    // The state is copied, not moved, so it carries over to the next draw until a setter changes
    // it.
    draws_.push_back(
        std::make_shared<Draw>(Draw{state_, vertexBuffers_, fragmentBuffer_, fragmentTextures_,
                                    samplerFilters_, scissor_, type, vertexStart, vertexCount}));
}

void RenderCommandEncoder::endEncoding() {
    if (ended_) return;
    ended_ = true;
    // The reads are gathered before draws_ is moved into the closure. A texture may appear several
    // times, which does not matter because orderPasses() only asks whether it is present.
    PassUse use{pass_.texture.get(), {}};
    for (const auto& draw : draws_)
        for (const auto& texture : draw->fragmentTextures)
            if (texture) use.reads.push_back(texture.get());
    // A pass without draws is recorded too, so that a pass that only clears still takes effect.
    commandBuffer_->recordPass(
        std::move(use), [pass = pass_, draws = std::move(draws_)](RenderContext& context) {
            Texture& target = *pass.texture;
            const GLuint framebuffer = target.glFramebuffer();
            // Without a framebuffer there is nothing to draw into, and the whole pass is skipped.
            if (!framebuffer) return;
            // Inputs may need their GL objects made; do it before the target is bound.
            for (const auto& draw : draws)
                for (const auto& texture : draw->fragmentTextures)
                    if (texture) texture->glTexture();
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, target.width(), target.height());
            // With any other load action the target keeps its pixels and the draws go over them.
            if (pass.loadAction == LoadAction::Clear) {
                // glClear obeys the colour mask, so all four channels are opened first.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(GLfloat(pass.clearColor[0]), GLfloat(pass.clearColor[1]),
                             GLfloat(pass.clearColor[2]), GLfloat(pass.clearColor[3]));
                // Memory row 0 is our top row, and GL's window y counts memory rows: no flip.
                const QRect region =
                    pass.clearRegion.intersected(QRect(0, 0, target.width(), target.height()));
                // An empty clearRegion means the whole target, but one that lies outside it clears
                // nothing. On a 100 x 100 target, a 20 x 20 region at (90, 90) clears the 10 x 10
                // corner and one at (200, 0) skips glClear.
                if (!pass.clearRegion.isEmpty()) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(region.x(), region.y(), region.width(), region.height());
                }
                if (pass.clearRegion.isEmpty() || !region.isEmpty()) glClear(GL_COLOR_BUFFER_BIT);
                if (!pass.clearRegion.isEmpty()) glDisable(GL_SCISSOR_TEST);
            }
            for (const auto& draw : draws) draw->execute(context);
        });
}

}  // namespace platform::gpu
