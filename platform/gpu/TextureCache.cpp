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
            if (it->second.texture && spare_.size() < kMostSpareTextures)
                spare_.push_back(it->second.texture);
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

    std::shared_ptr<Texture> texture =
        takeTextureLocked(pixelBuffer->width(), pixelBuffer->height());
    if (!texture) return nullptr;
    if (contents == Contents::upload) {
        texture->replaceRegion(std::shared_ptr<const platform::media::PixelBuffer>(pixelBuffer));
        if (pixelBuffer->isOpaque()) texture->markOpaque();
    }
    entries_[pixelBuffer.get()] = {pixelBuffer, texture, false, {}};
    return texture;
}

std::shared_ptr<Texture> TextureCache::takeTextureLocked(int width, int height) {
    const auto spare = std::find_if(spare_.begin(), spare_.end(), [&](const auto& candidate) {
        return sized(*candidate, width, height);
    });
    if (spare == spare_.end()) return makeFrameTexture(width, height);
    std::shared_ptr<Texture> texture = *spare;
    spare_.erase(spare);
    return texture;
}

void TextureCache::hold(const platform::media::PixelBufferPtr& frame) {
    if (!frame) return;
    std::lock_guard lock(mutex_);
    pruneLocked();
    Entry& entry = entries_[frame.get()];
    // Held already, or on the GPU whole, where it stays the picture.
    if (sameFrame(entry.frame, frame)) return;
    entry = {frame, nullptr, true, {}};
}

std::shared_ptr<Texture> TextureCache::lend(const platform::media::PixelBufferPtr& frame,
                                            const QRect& part) {
    if (!frame) return nullptr;
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(frame.get());
    if (it == entries_.end() || !sameFrame(it->second.frame, frame)) return nullptr;
    Entry& entry = it->second;
    if (!entry.held) return entry.texture;
    if (!entry.texture) entry.texture = takeTextureLocked(frame->width(), frame->height());
    if (!entry.texture) return nullptr;
    const QRegion fresh =
        QRegion(part.intersected(QRect(0, 0, frame->width(), frame->height()))) - entry.lent;
    for (const QRect& piece : fresh)
        entry.texture->replacePart(std::shared_ptr<const platform::media::PixelBuffer>(frame),
                                   piece);
    entry.lent += fresh;
    return entry.texture;
}

bool TextureCache::synchronize(const platform::media::PixelBufferPtr& pixelBuffer) {
    if (!pixelBuffer) return false;
    std::shared_ptr<Texture> texture;
    bool held = false;
    QRegion lent;
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(pixelBuffer.get());
        if (it == entries_.end() || !sameFrame(it->second.frame, pixelBuffer)) return false;
        texture = it->second.texture;
        held = it->second.held;
        lent = it->second.lent;
        if (!texture) {  // held, and nothing of it lent: its bytes are its picture already
            entries_.erase(it);
            return true;
        }
    }
    if (held) {
        const std::vector<QRect> parts(lent.begin(), lent.end());
        if (!texture->readInto(*pixelBuffer, parts)) return false;
    } else if (!texture->readInto(*pixelBuffer)) {
        return false;
    }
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
