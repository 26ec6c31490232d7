#pragma once
// What each layer's render target was last drawn with, so a frame that would draw a target
// exactly as an earlier frame left it keeps it instead.
//
// A photo in a masked or overlay layer is drawn into the layer's target every frame, though on
// most frames nothing about that draw changed since the last one: the same picture, filter
// values, placement and target. On the software GL driver that clear and draw is a pass over
// the whole target (for a full-screen mask layer, about a sixth of a frame's work); the copy
// the first of a red-green pair keeps of its target is another, over the whole output.
//
// The memo describes a target's contents by the draw that made them, whose input is in turn
// described by the draw that made it, down to a picture written by something else (an upload,
// an unknown draw), which is known only as that texture at its content generation
// (platform::gpu::Texture::contentGeneration). Any write into a target that did not go through
// the memo changes the generation, and the target is then drawn again. So a layer whose two
// contents take turns in one target still keeps the copy made of the first: the copy's input
// holds the same draw again.
//
// Threads: one memo belongs to one compositor, used on its rendering queue only.

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LumvikLib/BasicFilter.h"

namespace lumvik {

class TargetDrawMemo {
  public:
    struct Contents;
    using ContentsPtr = std::shared_ptr<const Contents>;

    // A texture's contents: a replacing draw of other contents into the whole texture; draws
    // each made after clearing a part of the texture, as far as those parts go; or the picture
    // some other write left in a texture.
    struct Contents {
        // A picture: the texture at its generation.
        std::weak_ptr<platform::gpu::Texture> picture;
        std::uint64_t generation = 0;
        // Parts: each cleared, then drawn into, in order.
        std::vector<std::pair<QRect, ContentsPtr>> parts;
        // A draw: of these contents, through these functions with these values.
        std::vector<ContentsPtr> inputs;
        QString vertexFunction;
        QString fragmentFunction;
        std::vector<float> uniforms;
        std::vector<float> matrix;
        std::vector<float> textureCoordinates;
        bool cleared = false;  // the target was cleared to transparent before the draw

        // Same pixels: the same pictures drawn the same way.
        bool sameAs(const Contents& other) const;
    };

    // What texture holds, as far as this memo knows.
    ContentsPtr contentsOf(const TexturePtr& texture) const;
    // What drawing the inputs through the filter (with the current values its function reads)
    // makes.
    ContentsPtr drawOf(const TextureList& inputs, const BasicFilter& filter,
                       std::span<const float> matrix, std::span<const float> textureCoordinates,
                       bool cleared) const;

    // What clearing each part and then drawing into it makes (the draws from drawOf).
    static ContentsPtr partsOf(std::vector<std::pair<QRect, ContentsPtr>> parts);

    // Whether target still holds those contents.
    bool holds(const TexturePtr& target, const Contents& contents) const;
    // Call right after encoding the draw (and its clear) into target, before any other write.
    void remember(const TexturePtr& target, ContentsPtr contents);

    // Whether the last contents offered under this name were the same; remembers these.
    bool sameAsLastOffered(const QString& name, ContentsPtr contents);

  private:
    struct Entry {
        std::weak_ptr<platform::gpu::Texture> target;
        std::uint64_t generation = 0;
        ContentsPtr contents;
    };
    // The entry while its target still holds what it says; null otherwise.
    const Entry* current(const TexturePtr& target) const;

    std::unordered_map<const platform::gpu::Texture*, Entry> entries_;
    std::unordered_map<QString, ContentsPtr> offered_;
};

}  // namespace lumvik
