// The GPU side of the uniform settings: checking a layout against a GL uniform block and binding
// the values where GL wants each member.

#include <QDebug>
#include <algorithm>
#include <cstring>

#include "LumvikLib/ShaderUniformSettings.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/RenderPipelineState.h"

namespace lumvik {

namespace gpu = platform::gpu;

namespace {

gpu::DataType dataTypeOf(UniformType type) {
    switch (type) {
        case UniformType::Float:
            return gpu::DataType::Float;
        case UniformType::Float2:
            return gpu::DataType::Float2;
        case UniformType::Float3:
            return gpu::DataType::Float3;
        case UniformType::Float4:
            return gpu::DataType::Float4;
        case UniformType::Float3x3:
            return gpu::DataType::Float3x3;
        case UniformType::Float4x4:
            return gpu::DataType::Float4x4;
    }
    return gpu::DataType::Other;
}

// GLSL spellings for the mismatch texts of matches; Other stands for whatever a block holds beyond
// these six types.
const char* typeName(gpu::DataType type) {
    switch (type) {
        case gpu::DataType::Float:
            return "float";
        case gpu::DataType::Float2:
            return "vec2";
        case gpu::DataType::Float3:
            return "vec3";
        case gpu::DataType::Float4:
            return "vec4";
        case gpu::DataType::Float3x3:
            return "mat3";
        case gpu::DataType::Float4x4:
            return "mat4";
        case gpu::DataType::Other:
            break;
    }
    return "another type";
}

// Runs of floats a member is made of in both layouts: (columns, floats per column). Our packing
// keeps each matrix column and each float3 in four floats.
std::pair<int, int> shape(UniformType type) {
    // A Float3x3 is {3, 3}: three runs of 12 bytes are copied, and the fourth float of each packed
    // column is skipped.
    switch (type) {
        case UniformType::Float:
            return {1, 1};
        case UniformType::Float2:
            return {1, 2};
        case UniformType::Float3:
            return {1, 3};
        case UniformType::Float4:
            return {1, 4};
        case UniformType::Float3x3:
            return {3, 3};
        case UniformType::Float4x4:
            return {4, 4};
    }
    return {1, 1};
}

}  // namespace

// Compares in two passes, the block's members against ours by name and type, then our names
// against the block's, so both sides must declare the same set. Offsets are not compared, because
// blockBytes takes them from the block itself. It stops at the first difference; the text is
// written only then, and difference may be null.
bool UniformLayout::matches(const gpu::UniformBlockReflection* block, QString* difference) const {
    auto differ = [difference](const QString& text) {
        if (difference) *difference = text;
        return false;
    };
    // A function without a block fits only a layout that declares nothing; otherwise one of our
    // names is reported as an example.
    if (!block) {
        if (lookup_.isEmpty()) return true;
        return differ(QStringLiteral("the function declares no uniform block, we declare \"%1\"")
                          .arg(lookup_.begin().key()));
    }
    for (const gpu::UniformMember& member : block->members) {
        const auto ours = this->member(member.name);
        if (!ours)
            return differ(
                QStringLiteral("the block has \"%1\", we do not declare it").arg(member.name));
        if (dataTypeOf(ours->second) != member.dataType)
            return differ(QStringLiteral("\"%1\" is a %2 in the block, we declare a %3")
                              .arg(member.name, QLatin1String(typeName(member.dataType)),
                                   QLatin1String(typeName(dataTypeOf(ours->second)))));
    }
    // The first pass cannot notice a name that only we declare. Its value would never reach the
    // shader, since blockBytes walks the block's members.
    for (auto it = lookup_.begin(); it != lookup_.end(); ++it) {
        const bool found =
            std::any_of(block->members.begin(), block->members.end(),
                        [&](const gpu::UniformMember& m) { return m.name == it.key(); });
        if (!found)
            return differ(QStringLiteral("we declare \"%1\", the block does not").arg(it.key()));
    }
    return true;
}

// Copies values from our packing, where a position counts floats, to the byte offsets the block
// reports. Padding and members that get no value stay zero.
std::vector<uint8_t> UniformLayout::blockBytes(const std::vector<float>& values,
                                               const gpu::UniformBlockReflection& block) const {
    std::vector<uint8_t> bytes(size_t(std::max(block.dataSize, 0)), 0);
    for (const gpu::UniformMember& member : block.members) {
        const auto ours = this->member(member.name);
        // A member we lack or hold as another type is left at zero, as copying it would read
        // floats that belong to other values.
        if (!ours || dataTypeOf(ours->second) != member.dataType) continue;
        const auto [position, type] = *ours;
        const auto [columns, rows] = shape(type);
        // A stride of 0 becomes 16 bytes, the distance between matrix columns in std140.
        // Single-column types are unaffected, because their only column index is 0.
        const int stride = member.matrixStride > 0 ? member.matrixStride : 16;
        for (int column = 0; column < columns; ++column) {
            // For a mat3 at position 8 and offset 32 with stride 16, column 2 starts at float 16
            // and lands on bytes 64 to 75.
            const size_t from = size_t(position + 4 * column);
            const size_t to = size_t(member.offset + column * stride);
            const size_t length = size_t(rows) * sizeof(float);
            // Both ends are checked before the copy, so a short value list or block cuts this
            // member off at that column; the loop then goes on to the next member.
            if (from + size_t(rows) > values.size() || to + length > bytes.size()) break;
            std::memcpy(bytes.data() + to, values.data() + from, length);
        }
    }
    return bytes;
}

// The encoder's pipeline state must be set before this call, since the block's size and offsets
// come from it. Without a state or a fragment block, nothing is bound.
void ShaderUniformSettings::bindUniforms(gpu::RenderCommandEncoder& encoder) const {
    const auto& state = encoder.renderPipelineState();
    if (!state || !state->fragmentUniformBlock()) return;
    const std::vector<float> snapshot = uniformValues();
    if (snapshot.empty()) return;
    // Each call builds a new buffer from the snapshot, so values set later do not change what this
    // draw was given.
    encoder.setFragmentBuffer(std::make_shared<const gpu::Buffer>(
                                  layout_->blockBytes(snapshot, *state->fragmentUniformBlock())),
                              1);
}

}  // namespace lumvik
