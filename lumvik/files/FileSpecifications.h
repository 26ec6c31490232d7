#pragma once
// The file types the browser knows: which extensions belong to a type, how a thumbnail of such a
// file is drawn and which kind of viewer shows it. Providers are stateless and shared; the
// screens map a viewer kind to a screen. Any thread.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

namespace lumvik::files {

enum class ViewerKind { image, video, audio, pdf, unknown, custom };

class FileSpecificationProvider {
  public:
    virtual ~FileSpecificationProvider() = default;
    virtual QString name() const = 0;
    virtual QStringList extensions() const = 0;
    // A null image when the type has no thumbnail or the file gives none.
    virtual QImage makeThumbnail(const QString& path, QSizeF size, qreal scale) const = 0;
    virtual ViewerKind viewerKind() const = 0;
};

using ProviderPtr = std::shared_ptr<const FileSpecificationProvider>;

// Image, video and PDF thumbnails are framed by one pixel of separatorGray.
class ImageSpecificationProvider : public FileSpecificationProvider {
  public:
    static ProviderPtr shared();
    QString name() const override { return QStringLiteral("ImageSpecificationProvider"); }
    QStringList extensions() const override { return {"png", "jpg", "jpeg"}; }
    QImage makeThumbnail(const QString& path, QSizeF size, qreal scale) const override;
    ViewerKind viewerKind() const override { return ViewerKind::image; }
};

class VideoSpecificationProvider : public FileSpecificationProvider {
  public:
    static ProviderPtr shared();
    QString name() const override { return QStringLiteral("VideoSpecificationProvider"); }
    QStringList extensions() const override { return {"mp4", "avi"}; }
    QImage makeThumbnail(const QString& path, QSizeF size, qreal scale) const override;
    ViewerKind viewerKind() const override { return ViewerKind::video; }
};

class AudioSpecificationProvider : public FileSpecificationProvider {
  public:
    static ProviderPtr shared();
    QString name() const override { return QStringLiteral("AudioSpecificationProvider"); }
    QStringList extensions() const override { return {"mp3", "wav"}; }
    QImage makeThumbnail(const QString&, QSizeF, qreal) const override { return {}; }
    ViewerKind viewerKind() const override { return ViewerKind::audio; }
};

class PDFSpecificationProvider : public FileSpecificationProvider {
  public:
    static ProviderPtr shared();
    QString name() const override { return QStringLiteral("PDFSpecificationProvider"); }
    QStringList extensions() const override { return {"pdf"}; }
    QImage makeThumbnail(const QString& path, QSizeF size, qreal scale) const override;
    ViewerKind viewerKind() const override { return ViewerKind::pdf; }
};

class DefaultFileSpecificationProvider : public FileSpecificationProvider {
  public:
    static ProviderPtr shared();
    QString name() const override { return QStringLiteral("DefaultFileSpecificationProvider"); }
    QStringList extensions() const override { return {}; }
    QImage makeThumbnail(const QString&, QSizeF, qreal) const override { return {}; }
    ViewerKind viewerKind() const override { return ViewerKind::unknown; }
};

class FileSpecifications {
  public:
    // The caller's providers first, then the built-in ones; fallback for what none claims.
    explicit FileSpecifications(std::vector<ProviderPtr> custom = {},
                                ProviderPtr fallback = DefaultFileSpecificationProvider::shared());

    const std::vector<ProviderPtr>& providers() const { return providers_; }
    const ProviderPtr& fallbackProvider() const { return fallbackProvider_; }
    // The first provider claiming the URL's extension exactly (case-sensitive), else the fallback.
    const ProviderPtr& providerForURL(const QUrl& url) const;

  private:
    std::vector<ProviderPtr> providers_;
    ProviderPtr fallbackProvider_;
};

}  // namespace lumvik::files
