#include "LumvikLib/TextureLoader.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

#include "platform/foundation/UnpooledImage.h"

namespace lumvik {

namespace gpu = platform::gpu;

bool TextureLoader::loadTexture(const QString& name, const QImage& image) {
    std::lock_guard lock(mutex_);
    if (textures_.contains(name)) return true;  // the first image under a name stays
    auto refuse = [&name](const QString& why) {
        qWarning().noquote()
            << QStringLiteral("TextureLoader: no texture \"%1\": %2").arg(name, why);
        return false;
    };
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return refuse(QStringLiteral("the image is empty or unreadable"));

    // Drawn at its size in points, like the picture on screen.
    const double scale = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    int width = int(std::floor(image.width() / scale));
    int height = int(std::floor(image.height() / scale));
    gpu::Device& device = GpuRenderingDevice::shared().device;
    if (!device.isValid()) return refuse(QStringLiteral("there is no GPU"));
    const int largest = device.maxTextureSize();
    if (width > largest || height > largest) {
        const double fit = std::min(double(largest) / width, double(largest) / height);
        width = std::clamp(int(std::floor(width * fit)), 1, largest);
        height = std::clamp(int(std::floor(height * fit)), 1, largest);
    }
    if (width < 1 || height < 1) return refuse(QStringLiteral("it is smaller than one point"));

    // Four 8-bit channels first, whatever the source holds (grey, indexed, 16-bit, ...). Loaded
    // off the GUI thread while the window paints: converted and scaled without Qt's global pool,
    // which that paint waits for.
    QImage pixels =
        platform::foundation::convertedUnpooled(image, QImage::Format_RGBA8888_Premultiplied);
    if (pixels.isNull()) return refuse(QStringLiteral("the image cannot be converted"));
    if (pixels.width() != width || pixels.height() != height)
        pixels = platform::foundation::scaledUnpooled(pixels, width, height);
    if (pixels.isNull()) return refuse(QStringLiteral("the image cannot be scaled"));

    auto texture = device.makeTexture({gpu::PixelFormat::RGBA8Unorm, width, height});
    if (!texture) return refuse(QStringLiteral("the GPU cannot make it"));
    texture->label = name;
    // Shared with the upload rather than copied: the picture is not changed after this.
    texture->replaceRegion(pixels);
    if (!image.hasAlphaChannel()) texture->markOpaque();
    textures_.insert(name, std::move(texture));
    return true;
}

bool TextureLoader::isOpaque(const QString& name) const {
    std::lock_guard lock(mutex_);
    // Never written after it is loaded, a picture keeps the mark its upload gave it.
    const TexturePtr texture = textures_.value(name);
    return texture && texture->isOpaque();
}

bool TextureLoader::makeTarget(const QString& name, double width, double height) {
    auto refuse = [&] {
        qWarning().noquote() << QStringLiteral("TextureLoader: no target \"%1\" of %2 x %3")
                                    .arg(name)
                                    .arg(width)
                                    .arg(height);
        return false;
    };
    // Checked before the conversion to int, which is undefined out of range.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1 ||
        width > 1 << 20 || height > 1 << 20)
        return refuse();
    gpu::Device& device = GpuRenderingDevice::shared().device;
    auto texture = device.makeTexture({gpu::PixelFormat::BGRA8Unorm, int(width), int(height)});
    if (!texture) return refuse();
    texture->label = name;
    std::lock_guard lock(mutex_);
    targets_.insert(name, std::move(texture));
    return true;
}

TexturePtr TextureLoader::texture(const QString& name) const {
    std::lock_guard lock(mutex_);
    return textures_.value(name);
}

TexturePtr TextureLoader::target(const QString& name) const {
    std::lock_guard lock(mutex_);
    return targets_.value(name);
}

void TextureLoader::removeAll() {
    std::lock_guard lock(mutex_);
    textures_.clear();
    targets_.clear();
}

}  // namespace lumvik
