#pragma once
// A filter's uniform values: one flat array of 32-bit floats laid out like the uniform structure
// of its fragment function, written by member name.
//
// Threads: written from several threads (filter construction, the GUI thread, the render thread)
// and read by the render thread when a draw binds a snapshot of the array. A mutex per object
// orders every access: a read sees every write issued before it, and of two writes the later
// wins. The whole of one write (all components of a colour) lands between two snapshots.

#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "LumvikLib/Color.h"

namespace platform::gpu {
class RenderCommandEncoder;
struct UniformBlockReflection;
}  // namespace platform::gpu

namespace lumvik {

// Member types of a uniform structure. A float3 takes the room of four floats.
enum class UniformType { Float, Float2, Float3, Float4, Float3x3, Float4x4 };

// Floats a member of this type takes: 1, 2, 4, 4, 12, 16.
int uniformFloatCount(UniformType type);

// Uniform name -> (member index in the structure, type). Ordered, so that a table that gives two
// names one index always lays out the same way.
using UniformLookupTable = std::map<QString, std::pair<int, UniformType>>;

// Where each member of one uniform structure lives in the packed array. Immutable once made, so
// every filter of one fragment function shares a single layout.
class UniformLayout {
  public:
    // Lays the members out in index order. An entry whose index is outside 0..size-1 is dropped
    // with a warning; an index no entry names stays a Float.
    explicit UniformLayout(const UniformLookupTable& uniforms = {});

    // Start of the named member and its type, when declared.
    std::optional<std::pair<int, UniformType>> member(const QString& name) const;
    int floatCount() const { return floatCount_; }
    const std::vector<int>& offsets() const { return offsets_; }
    bool hasAspectRatio() const { return hasAspectRatio_; }
    // Every declared name with its member index.
    const QHash<QString, int>& names() const { return lookup_; }

    // Whether this layout and a GL uniform block (nullptr: the function declares none) declare
    // the same members by name and type. Otherwise false, with the first difference in
    // *difference. Member order may differ: each member is bound where GL puts it.
    bool matches(const platform::gpu::UniformBlockReflection* block,
                 QString* difference = nullptr) const;
    // values (laid out by this layout) rewritten at the offsets the GL block gives each member,
    // block.dataSize bytes; a member the block lacks is left out, one it has and we lack is 0.
    std::vector<uint8_t> blockBytes(const std::vector<float>& values,
                                    const platform::gpu::UniformBlockReflection& block) const;

  private:
    void reserveSpace(UniformType type);
    int alignedOffset(int floatCount, int last);

    QHash<QString, int> lookup_;
    std::vector<UniformType> types_;
    std::vector<int> offsets_;
    int floatCount_ = 0;
    bool hasAspectRatio_ = false;
};

class ShaderUniformSettings {
  public:
    explicit ShaderUniformSettings(const UniformLookupTable& uniforms = {});
    // Values laid out by a layout shared with other filters of the same fragment function.
    explicit ShaderUniformSettings(std::shared_ptr<const UniformLayout> layout);

    ShaderUniformSettings(const ShaderUniformSettings&) = delete;
    ShaderUniformSettings& operator=(const ShaderUniformSettings&) = delete;

    // Each setter writes the named member and returns true; an undeclared name writes nothing and
    // returns false (a filter need not declare every uniform the project model sets). A member
    // too small for the value (a colour into a Float or Float2, a size into a Float) is refused
    // with a warning naming the uniform.
    bool setFloat(const QString& name, float value);
    // Red, green and blue; alpha too while colorUniformsUseAlpha() is true, else the fourth
    // float keeps what it held.
    bool setColor(const QString& name, const Color& color);
    bool setSize(const QString& name, const Size& size);

    // The first float of the named member; nullopt for an undeclared name.
    std::optional<float> floatValue(const QString& name) const;

    bool hasAspectRatioUniform() const { return layout_->hasAspectRatio(); }
    bool colorUniformsUseAlpha() const;
    void setColorUniformsUseAlpha(bool useAlpha);

    // Snapshot of the whole array, as a draw binds it.
    std::vector<float> uniformValues() const;
    // For each member, the offset where the next member starts (the end of this one plus any
    // padding the next needed).
    std::vector<int> uniformValueOffsets() const;
    const std::shared_ptr<const UniformLayout>& layout() const { return layout_; }

    // Binds a snapshot of the values, rewritten to the layout of the fragment uniform block of
    // the encoder's pipeline state, at fragment buffer 1. Binds nothing when this holds no
    // values or the state has no uniform block. A write after this call does not change the
    // bound values.
    void bindUniforms(platform::gpu::RenderCommandEncoder& encoder) const;

  private:
    // Checked write of values at the named member. Caller holds mutex_.
    bool write(const QString& name, const char* what, const float* values, int count);

    mutable std::mutex mutex_;
    std::shared_ptr<const UniformLayout> layout_;
    std::vector<float> values_;
    bool useAlpha_ = false;
};

}  // namespace lumvik
