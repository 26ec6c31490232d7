/*
 * Packs named shader uniforms into one float array. UniformLayout walks the member types in index
 * order and records where each member ends, so a member starts at the recorded end of the one
 * before it. ShaderUniformSettings sizes its array from that layout, and its setters go through
 * write(), which looks the name up and checks the room before it copies. The layout does not
 * change once built, so it can be read without the lock; after construction the array and the
 * alpha flag are touched only with mutex_ held.
 */
#include "LumvikLib/ShaderUniformSettings.h"

#include <QDebug>
#include <algorithm>

namespace lumvik {

int uniformFloatCount(UniformType type) {
    switch (type) {
        case UniformType::Float:
            return 1;
        case UniformType::Float2:
            return 2;
        case UniformType::Float3:
        case UniformType::Float4:
            return 4;
        // Three columns of three, each padded to four floats: 3 * 4 = 12.
        case UniformType::Float3x3:
            return 12;
        case UniformType::Float4x4:
            return 16;
    }
    // Reached only by a value that is none of the enumerators.
    return 1;
}

UniformLayout::UniformLayout(const UniformLookupTable& uniforms)
    : hasAspectRatio_(uniforms.contains(QStringLiteral("aspectRatio"))) {
    const int size = static_cast<int>(uniforms.size());
    // One slot per name. When two names share an index, both look up the same slot, the type of
    // the later name in map order wins, and some other slot stays a Float.
    types_.assign(uniforms.size(), UniformType::Float);
    for (const auto& [name, entry] : uniforms) {
        const auto [index, type] = entry;
        if (index < 0 || index >= size) {
            qWarning().noquote() << QStringLiteral(
                                        "UniformLayout: uniform \"%1\" has index %2 "
                                        "outside 0..%3; ignored")
                                        .arg(name)
                                        .arg(index)
                                        .arg(size - 1);
            continue;
        }
        lookup_.insert(name, index);
        types_[index] = type;
    }
    // Runs after all types are known, because each start depends on the members before it and the
    // table is ordered by name, not by index.
    for (UniformType type : types_) reserveSpace(type);
}

// Keeps floatCount_ equal to offsets_.back(): alignedOffset() adds any padding to both, then n is
// added to both here.
void UniformLayout::reserveSpace(UniformType type) {
    const int n = uniformFloatCount(type);
    const int last = offsets_.empty() ? 0 : offsets_.back();
    const int start = alignedOffset(n, last);
    floatCount_ += n;
    offsets_.push_back(start + n);
}

// Pads only when the member would straddle a 4-float boundary and does not start on one. The
// padding is counted from the end of the previous member, so a float2 after three floats starts
// at 6: the layout the shaders were written against.
int UniformLayout::alignedOffset(int n, int last) {
    if (n < 2 || (last + n) % 4 == 0 || last % 4 == 0 || offsets_.empty()) return last;
    // A Float4 after three floats has last = 3 and n = 4; 7 % 4 = 3, so pad = 1 and the member
    // starts at 4.
    const int pad = 4 - ((last + n) % 4);
    floatCount_ += pad;
    // Moves the previous member's recorded end past the padding, because member() reads that end
    // as the start of this one.
    offsets_.back() = last + pad;
    return last + pad;
}

std::optional<std::pair<int, UniformType>> UniformLayout::member(const QString& name) const {
    const auto it = lookup_.constFind(name);
    if (it == lookup_.cend()) return std::nullopt;
    const int index = it.value();
    const int position = index == 0 ? 0 : offsets_[index - 1];
    return std::pair{position, types_[index]};
}

ShaderUniformSettings::ShaderUniformSettings(const UniformLookupTable& uniforms)
    : ShaderUniformSettings(std::make_shared<const UniformLayout>(uniforms)) {}

// A null layout is replaced by an empty one, so layout_ is never null here. values_ takes its size
// from layout_, so layout_ must stay declared before values_ in the class.
ShaderUniformSettings::ShaderUniformSettings(std::shared_ptr<const UniformLayout> layout)
    : layout_(layout ? std::move(layout) : std::make_shared<const UniformLayout>()),
      values_(size_t(layout_->floatCount()), 0.0f) {}

bool ShaderUniformSettings::write(const QString& name, const char* what, const float* values,
                                  int count) {
    const auto found = layout_->member(name);
    if (!found) return false;
    const auto [position, type] = *found;
    const int room = uniformFloatCount(type);
    // A value shorter than the member is accepted: three colour floats written to a Float4 leave
    // its fourth as it was. Four colour floats also fit a Float3, which has room for four.
    if (count > room || position + count > static_cast<int>(values_.size())) {
        qWarning().noquote()
            << QStringLiteral(
                   "ShaderUniformSettings: refused to write a %1 into uniform \"%2\" of %3 "
                   "float(s)")
                   .arg(QLatin1String(what), name)
                   .arg(room);
        return false;
    }
    std::copy(values, values + count, values_.begin() + position);
    return true;
}

bool ShaderUniformSettings::setFloat(const QString& name, float value) {
    // write() does not lock, and std::mutex is not recursive, so each setter takes the lock once
    // before calling it.
    std::lock_guard lock(mutex_);
    return write(name, "float", &value, 1);
}

bool ShaderUniformSettings::setColor(const QString& name, const Color& color) {
    std::lock_guard lock(mutex_);
    const float rgba[] = {color.redComponent, color.greenComponent, color.blueComponent,
                          color.alphaComponent};
    return write(name, "colour", rgba, useAlpha_ ? 4 : 3);
}

bool ShaderUniformSettings::setSize(const QString& name, const Size& size) {
    std::lock_guard lock(mutex_);
    const auto wh = size.toArray();
    return write(name, "size", wh.data(), 2);
}

std::optional<float> ShaderUniformSettings::floatValue(const QString& name) const {
    std::lock_guard lock(mutex_);
    const auto found = layout_->member(name);
    if (!found) return std::nullopt;
    return values_[found->first];
}

bool ShaderUniformSettings::colorUniformsUseAlpha() const {
    std::lock_guard lock(mutex_);
    return useAlpha_;
}

void ShaderUniformSettings::setColorUniformsUseAlpha(bool useAlpha) {
    std::lock_guard lock(mutex_);
    useAlpha_ = useAlpha;
}

std::vector<float> ShaderUniformSettings::uniformValues() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::vector<int> ShaderUniformSettings::uniformValueOffsets() const {
    return layout_->offsets();
}

}  // namespace lumvik
