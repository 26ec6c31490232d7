#include "platform/gpu/TextureCache.h"

#include <algorithm>

namespace platform::gpu {

std::shared_ptr<TextureCache> TextureCache::make(Device& device) {
    if (!device.isValid()) return nullptr;
    return std::shared_ptr<TextureCache>(new TextureCache(device));
}

namespace {

// Spare textures kept: a few frames' worth of each size in use.
constexpr size_t kMostSpareTextures = 12;

}  // namespace

std::shared_ptr<Texture> TextureCache::makeFrameTexture(int width, int height) {
    std::shared_ptr<Texture> texture =
        device_.makeTexture({PixelFormat::BGRA8Unorm, width, height});
    if (texture) texture->label = QStringLiteral("pixel buffer");
    return texture;
}

void TextureCache::pruneLocked() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.frame.expired()) {
            // Work queued before still reads or writes it in order; later work sees new bytes.
            if (spare_.size() < kMostSpareTextures) spare_.push_back(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

bool sized(const Texture& texture, int width, int height) {
    return texture.width() == width && texture.height() == height;
}

// Whether weak and strong share one control block: the same acquisition of a frame.
bool sameFrame(const std::weak_ptr<platform::media::PixelBuffer>& weak,
               const platform::media::PixelBufferPtr& strong) {
    return !weak.owner_before(strong) && !strong.owner_before(weak);
}

}  // namespace

std::shared_ptr<Texture> TextureCache::texture(const platform::media::PixelBufferPtr& pixelBuffer,
                                               Contents contents) {
    if (!pixelBuffer) return nullptr;
    std::lock_guard lock(mutex_);
    pruneLocked();
    const auto it = entries_.find(pixelBuffer.get());
    if (it != entries_.end() && sameFrame(it->second.frame, pixelBuffer)) return it->second.texture;

    std::shared_ptr<Texture> texture;
    const auto spare = std::find_if(spare_.begin(), spare_.end(), [&](const auto& candidate) {
        return sized(*candidate, pixelBuffer->width(), pixelBuffer->height());
    });
    if (spare != spare_.end()) {
        texture = *spare;
        spare_.erase(spare);
    } else {
        texture = makeFrameTexture(pixelBuffer->width(), pixelBuffer->height());
        if (!texture) return nullptr;
    }
    if (contents == Contents::upload)
        texture->replaceRegion(std::shared_ptr<const platform::media::PixelBuffer>(pixelBuffer));
    entries_[pixelBuffer.get()] = {pixelBuffer, texture};
    return texture;
}

bool TextureCache::synchronize(const platform::media::PixelBufferPtr& pixelBuffer) {
    if (!pixelBuffer) return false;
    std::shared_ptr<Texture> texture;
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(pixelBuffer.get());
        if (it == entries_.end() || !sameFrame(it->second.frame, pixelBuffer)) return false;
        texture = it->second.texture;
    }
    if (!texture->readInto(*pixelBuffer)) return false;
    // The frame now holds its pixels and is handed on: its texture serves the next frame (work
    // runs in order, so that frame's draws come after this read). An output texture per frame
    // in flight would be megabytes each of memory the process has not touched yet.
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(pixelBuffer.get());
    if (it != entries_.end() && it->second.texture == texture) {
        if (spare_.size() < kMostSpareTextures) spare_.push_back(texture);
        entries_.erase(it);
    }
    return true;
}

void TextureCache::prepare(int width, int height, int count) {
    std::lock_guard lock(mutex_);
    int have = int(std::count_if(spare_.begin(), spare_.end(),
                                 [&](const auto& spare) { return sized(*spare, width, height); }));
    for (; have < count && spare_.size() < kMostSpareTextures; ++have) {
        std::shared_ptr<Texture> texture = makeFrameTexture(width, height);
        if (!texture) return;
        texture->prepare();
        spare_.push_back(std::move(texture));
    }
}

size_t TextureCache::spareTextureCount() const {
    std::lock_guard lock(mutex_);
    return spare_.size();
}

void TextureCache::flush() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    spare_.clear();
}

}  // namespace platform::gpu
