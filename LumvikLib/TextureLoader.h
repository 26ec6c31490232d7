#pragma once
// The GPU textures of one composition by name, in two name spaces: image textures uploaded once
// from still pictures (photos, rasterised texts, masks; RGBA8Unorm, premultiplied) and render
// targets that the compositor draws into and samples from (BGRA8Unorm). A name may live in both.
//
// Threads: the builder fills a store before the compositor reads it on its own thread; a lock
// keeps a store consistent even if they overlap. Uploads never wait for the GPU.

#include <QHash>
#include <QImage>
#include <QString>
#include <mutex>

#include "LumvikLib/GpuRenderingDevice.h"

namespace lumvik {

class TextureLoader {
  public:
    TextureLoader() = default;
    virtual ~TextureLoader() = default;
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Uploads image under name; the first image loaded under a name stays (true, nothing
    // changes). The image is drawn at its size in points (pixels / devicePixelRatio), converted
    // to premultiplied 8-bit RGBA, and scaled down, keeping its shape, to fit the GPU's largest
    // texture. False, with a log line, when the image is null or empty or no texture can be
    // made (no GPU).
    virtual bool loadTexture(const QString& name, const QImage& image);
    // A transparent render target of the size (truncated towards zero) under name, replacing
    // any target of that name. False, storing nothing, for a size the GPU cannot make (0, not
    // finite, above its largest texture).
    virtual bool makeTarget(const QString& name, double width, double height);
    virtual TexturePtr texture(const QString& name) const;
    // Whether the image texture under name is opaque all over (its picture had no alpha).
    virtual bool isOpaque(const QString& name) const;
    virtual TexturePtr target(const QString& name) const;
    virtual void removeAll();

  private:
    mutable std::mutex mutex_;
    QHash<QString, TexturePtr> textures_;
    QHash<QString, TexturePtr> targets_;
};

}  // namespace lumvik
