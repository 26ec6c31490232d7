/*
 * Draws framed thumbnails for images, videos and PDFs, and picks the provider that answers for a
 * URL. Each shared() hands out one process-wide instance through sharedProvider, and the
 * makeThumbnail bodies differ only in the generator type they give to bordered. FileSpecifications
 * puts the caller's providers and the built-in ones in a single list; providerForURL walks it in
 * order, so position decides between providers that claim the same extension.
 */
#include "lumvik/files/FileSpecifications.h"

#include "lumvik/files/Paths.h"
#include "lumvik/files/ThumbnailGenerator.h"

namespace lumvik::files {

namespace {

template <class Generator>
QImage bordered(const QString& path, QSizeF size, qreal scale) {
    // The border width is in points, so 1.0 / scale makes it one device pixel: 0.5 points at scale
    // 2. The scale must not be zero.
    BorderDecorator decorator(separatorGray(), std::make_shared<Generator>(path, scale),
                              1.0 / scale, scale);
    return decorator.generateThumbnail(size);
}

template <class P>
ProviderPtr sharedProvider() {
    // Each P gets its own static, made on the first call; C++ guards that initialisation, so any
    // thread may come first.
    static const ProviderPtr provider = std::make_shared<P>();
    return provider;
}

}  // namespace

ProviderPtr ImageSpecificationProvider::shared() {
    return sharedProvider<ImageSpecificationProvider>();
}
ProviderPtr VideoSpecificationProvider::shared() {
    return sharedProvider<VideoSpecificationProvider>();
}
ProviderPtr AudioSpecificationProvider::shared() {
    return sharedProvider<AudioSpecificationProvider>();
}
ProviderPtr PDFSpecificationProvider::shared() {
    return sharedProvider<PDFSpecificationProvider>();
}
ProviderPtr DefaultFileSpecificationProvider::shared() {
    return sharedProvider<DefaultFileSpecificationProvider>();
}

QImage ImageSpecificationProvider::makeThumbnail(const QString& path, QSizeF size,
                                                 qreal scale) const {
    return bordered<ImageThumbnailGenerator>(path, size, scale);
}

QImage VideoSpecificationProvider::makeThumbnail(const QString& path, QSizeF size,
                                                 qreal scale) const {
    return bordered<VideoThumbnailGenerator>(path, size, scale);
}

QImage PDFSpecificationProvider::makeThumbnail(const QString& path, QSizeF size,
                                               qreal scale) const {
    return bordered<PDFThumbnailGenerator>(path, size, scale);
}

FileSpecifications::FileSpecifications(std::vector<ProviderPtr> custom, ProviderPtr fallback)
    : providers_(std::move(custom)), fallbackProvider_(std::move(fallback)) {
    // Appended after the caller's providers, so a custom one claiming "png" wins over this one.
    // Entries of custom must not be null, since the lookup dereferences them.
    providers_.push_back(ImageSpecificationProvider::shared());
    providers_.push_back(VideoSpecificationProvider::shared());
    providers_.push_back(AudioSpecificationProvider::shared());
    providers_.push_back(PDFSpecificationProvider::shared());
    // Claims no extension, so the lookup passes over it; its place here matters only to readers of
    // providers().
    providers_.push_back(DefaultFileSpecificationProvider::shared());
}

const ProviderPtr& FileSpecifications::providerForURL(const QUrl& url) const {
    // "photo.JPG" yields "JPG", which the built-in "jpg" does not match, so it ends at the
    // fallback.
    const QString extension = pathExtension(lastPathComponent(url));
    for (const ProviderPtr& provider : providers_)
        if (provider->extensions().contains(extension, Qt::CaseSensitive)) return provider;
    // The reference points into this object; copy the pointer if it must live longer.
    return fallbackProvider_;
}

}  // namespace lumvik::files
