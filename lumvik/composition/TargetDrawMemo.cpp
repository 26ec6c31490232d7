/*
 * Describes a render target's contents as a tree of draws, so two states can be compared without
 * reading pixels. contentsOf gives a texture's remembered tree or a leaf for an unknown picture,
 * and drawOf and partsOf build larger trees from these. remember files a tree under the target's
 * address with its content generation, and holds compares trees only while that generation is
 * unchanged.
 */
#include "lumvik/composition/TargetDrawMemo.h"

#include <algorithm>
#include <iterator>

namespace lumvik {

bool TargetDrawMemo::Contents::sameAs(const Contents& other) const {
    // Trees share their branches, so this often ends the recursion early.
    if (this == &other) return true;
    if (!parts.empty() || !other.parts.empty()) {
        // Order and rectangles count: the same parts listed in another order are unequal, which
        // costs only a redraw.
        return parts.size() == other.parts.size() &&
               std::equal(parts.begin(), parts.end(), other.parts.begin(),
                          [](const auto& a, const auto& b) {
                              return a.first == b.first && a.second && b.second &&
                                     a.second->sameAs(*b.second);
                          });
    }
    // Empty inputs mark a picture. A picture never equals a draw, even if their pixels happen to
    // agree.
    if (inputs.empty() || other.inputs.empty()) {
        if (!inputs.empty() || !other.inputs.empty()) return false;
        // A null or destroyed texture matches no other description, so unknown contents lead to a
        // redraw.
        const TexturePtr texture = picture.lock();
        return texture && texture == other.picture.lock() && generation == other.generation;
    }
    return cleared == other.cleared && vertexFunction == other.vertexFunction &&
           fragmentFunction == other.fragmentFunction && uniforms == other.uniforms &&
           matrix == other.matrix && textureCoordinates == other.textureCoordinates &&
           std::equal(inputs.begin(), inputs.end(), other.inputs.begin(), other.inputs.end(),
                      [](const ContentsPtr& a, const ContentsPtr& b) { return a->sameAs(*b); });
}

const TargetDrawMemo::Entry* TargetDrawMemo::current(const TexturePtr& target) const {
    if (!target) return nullptr;
    const auto found = entries_.find(target.get());
    if (found == entries_.end()) return nullptr;
    const Entry& entry = found->second;
    // The weak pointer tells a target apart from a later one made at the same address.
    if (entry.target.lock() != target) return nullptr;
    const std::uint64_t generation = target->contentGeneration();
    // An entry remembered at generation 7 is ignored once another write has moved the target to 8.
    return entry.generation == generation ? &entry : nullptr;
}

TargetDrawMemo::ContentsPtr TargetDrawMemo::contentsOf(const TexturePtr& texture) const {
    if (const Entry* entry = current(texture)) return entry->contents;
    auto contents = std::make_shared<Contents>();
    contents->picture = texture;
    contents->generation = texture ? texture->contentGeneration() : 0;
    return contents;
}

TargetDrawMemo::ContentsPtr TargetDrawMemo::drawOf(const TextureList& inputs,
                                                   const BasicFilter& filter,
                                                   std::span<const float> matrix,
                                                   std::span<const float> textureCoordinates,
                                                   bool cleared) const {
    auto contents = std::make_shared<Contents>();
    // Inputs are described as they are now; writing to one later does not alter this description.
    for (const TexturePtr& input : inputs) contents->inputs.push_back(contentsOf(input));
    contents->vertexFunction = filter.vertexFunctionName();
    contents->fragmentFunction = filter.fragmentFunctionName();
    contents->uniforms = filter.uniformValuesRead();
    contents->matrix.assign(matrix.begin(), matrix.end());
    contents->textureCoordinates.assign(textureCoordinates.begin(), textureCoordinates.end());
    contents->cleared = cleared;
    return contents;
}

TargetDrawMemo::ContentsPtr TargetDrawMemo::partsOf(
    std::vector<std::pair<QRect, ContentsPtr>> parts) {
    auto contents = std::make_shared<Contents>();
    contents->parts = std::move(parts);
    return contents;
}

bool TargetDrawMemo::holds(const TexturePtr& target, const Contents& contents) const {
    const Entry* entry = current(target);
    return entry && entry->contents->sameAs(contents);
}

// The new contents replace the old whatever the answer: offering A, A, B, A under one name gives
// false, true, false, false. A null offer is never the same and also makes the next answer false.
bool TargetDrawMemo::sameAsLastOffered(const QString& name, ContentsPtr contents) {
    ContentsPtr& last = offered_[name];
    const bool same = last && contents && last->sameAs(*contents);
    last = std::move(contents);
    return same;
}

void TargetDrawMemo::remember(const TexturePtr& target, ContentsPtr contents) {
    if (!target || !contents) return;
    // Targets of closed projects leave entries behind; drop them now and then.
    if (entries_.size() >= 64) {
        // Only entries of destroyed textures go, so the map can grow past 64 while its targets
        // live.
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.target.expired() ? entries_.erase(it) : std::next(it);
    }
    // The generation is read after the draw, so the draw's own write does not make the entry
    // stale. An older entry at this address is overwritten.
    entries_[target.get()] = Entry{target, target->contentGeneration(), std::move(contents)};
}

}  // namespace lumvik
