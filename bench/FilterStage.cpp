/*
 * Draws a filter on the input that its class name calls for. Two chained lookups drive it: a class
 * name gives a family, and the family gives a subject, which picks the textures, the colours and
 * the backdrop. The constructor uploads the fixed pictures once, and later draws share those
 * textures. A caller checks valid(), calls setUp() to put the uniforms for a progress into the
 * filter, then calls draw() for a finished look or drawFilter() for the filter's own work; neither
 * draw sets uniforms itself.
 */
#include "bench/FilterStage.h"

#include <QImage>

#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/TimeSteppedFilter.h"
#include "bench/FilterPictures.h"

namespace lumvik::bench {

namespace {

// Gives null both when the texture cannot be made and when the pixels cannot be copied into it, so
// the constructor needs just one test per picture.
TexturePtr upload(const QImage& image) {
    auto& device = GpuRenderingDevice::shared().device;
    TexturePtr texture =
        device.makeTexture({platform::gpu::PixelFormat::RGBA8Unorm, image.width(), image.height()});
    if (texture && !texture->replaceRegion(image)) return nullptr;
    return texture;
}

// The colours the sheet gives layers and texts, as "#rrggbb" texts like the model's.
const QString kStickerColour = QStringLiteral("#1e90ff");
const QString kTextColour = QStringLiteral("#ffd54f");
const QString kBoxColour = QStringLiteral("#e91e63");

}  // namespace

// The first match wins, so the order of the tests matters. The "MaskFilter" ending is looked at
// before any prefix: a mask class stays in "masks" whatever its name starts with.
QString familyOf(const QString& className) {
    if (className.endsWith(QLatin1String("MaskFilter"))) return QStringLiteral("masks");
    if (className.startsWith(QLatin1String("Glitch")) || className == QLatin1String("RainFilter"))
        return QStringLiteral("time-stepped");
    if (className.startsWith(QLatin1String("Simple"))) return QStringLiteral("show-hide-fade");
    // Has to come before the plain "Sticker" test, whose prefix these names share; the other way
    // round, the animations would all be grouped as "stickers".
    if (className.startsWith(QLatin1String("StickerAnim")))
        return QStringLiteral("sticker animations");
    if (className.startsWith(QLatin1String("Sticker"))) return QStringLiteral("stickers");
    if (className.startsWith(QLatin1String("BGColorShow")))
        return QStringLiteral("text backgrounds");
    if (className.startsWith(QLatin1String("Text")) ||
        className == QLatin1String("AfterTextFilter"))
        return QStringLiteral("text");
    if (className == QLatin1String("NormalFilter")) return QStringLiteral("pass-through");
    return QStringLiteral("other");
}

// Gives 0 for "masks" up to 7 for "pass-through". A family not in the list, such as "other", gets
// 8, the list's size, so it sorts behind the known ones. The timings also use the rank as a map
// key, so two families must not share one.
int familyRank(const QString& family) {
    static const QStringList order{QStringLiteral("masks"),
                                   QStringLiteral("time-stepped"),
                                   QStringLiteral("show-hide-fade"),
                                   QStringLiteral("stickers"),
                                   QStringLiteral("sticker animations"),
                                   QStringLiteral("text backgrounds"),
                                   QStringLiteral("text"),
                                   QStringLiteral("pass-through")};
    const qsizetype rank = order.indexOf(family);
    return rank < 0 ? int(order.size()) : int(rank);
}

// RedGreenMaskFilter is picked out by its full name first, because its family is "masks" and it
// would otherwise be drawn without the dusk picture. Families with no line here, such as
// "time-stepped" and "pass-through", are drawn on the scene alone.
Subject subjectOf(const QString& className) {
    if (className == QLatin1String("RedGreenMaskFilter")) return Subject::TwoPicturesAndMask;
    const QString family = familyOf(className);
    if (family == QLatin1String("masks")) return Subject::Mask;
    if (family == QLatin1String("stickers") || family == QLatin1String("sticker animations"))
        return Subject::Sticker;
    if (family == QLatin1String("text backgrounds")) return Subject::TextBackground;
    if (family == QLatin1String("text")) return Subject::Text;
    return Subject::Picture;
}

// Without a GPU this returns before any upload, leaving the textures null and valid_ false. size_
// is set in the initialiser list because newTarget() reads it when empty_ is made.
FilterStage::FilterStage(QSize size) : size_(size) {
    if (!GpuRenderingDevice::shared().device.isValid()) return;
    scene_ = upload(scenePicture(size));
    dusk_ = upload(duskPicture(size));
    mask_ = upload(maskPicture(size));
    sticker_ = upload(stickerPicture(size));
    stickerOnBlack_ = upload(stickerMoviePicture(size, false));
    stickerOnWhite_ = upload(stickerMoviePicture(size, true));
    text_ = upload(textPicture(size));
    empty_ = newTarget();
    lightBackdrop_ = upload(checkerboardPicture(size, false));
    darkBackdrop_ = upload(checkerboardPicture(size, true));
    // One missing texture makes the whole stage invalid, which is why the draw methods use the
    // textures without testing them.
    valid_ = scene_ && dusk_ && mask_ && sticker_ && stickerOnBlack_ && stickerOnWhite_ && text_ &&
             empty_ && lightBackdrop_ && darkBackdrop_;
}

// May give null when the device cannot make the texture; the constructor tests its own use of it
// through valid_.
TexturePtr FilterStage::newTarget() const {
    return GpuRenderingDevice::shared().device.makeTexture(
        {platform::gpu::PixelFormat::BGRA8Unorm, size_.width(), size_.height()});
}

// The values stay in the filter until the next call, so call this again for each new progress. A
// time-stepped filter gets progress * 200 of its own time steps: 50 steps at progress 0.25 and 200
// at 1, whatever the length of a step.
void FilterStage::setUp(BasicFilter& filter, const QString& className, double progress) {
    ShaderUniformSettings& uniforms = filter.uniformSettings();
    // Each filter declares only some of these; the others are skipped, as in the model.
    uniforms.setFloat(QStringLiteral("tween"), float(progress));
    uniforms.setFloat(QStringLiteral("opacity"), 1);
    const Subject subject = subjectOf(className);
    if (subject == Subject::Sticker) {
        uniforms.setColor(QStringLiteral("bgColor"), Color::fromHex(kStickerColour, 1));
    } else if (subject == Subject::Text) {
        uniforms.setColor(QStringLiteral("textColor"), Color::fromHex(kTextColour, 1));
    } else if (subject == Subject::TextBackground) {
        // The text layer's box for one line: its edges in texture coordinates of the raster.
        uniforms.setFloat(QStringLiteral("left"), 0.06f);
        // Each pair of edges adds up to 1, so the box is centred: 0.88 of the raster's width and
        // 0.56 of its height.
        uniforms.setFloat(QStringLiteral("right"), 0.94f);
        uniforms.setFloat(QStringLiteral("bottom"), 0.22f);
        uniforms.setFloat(QStringLiteral("top"), 0.78f);
        uniforms.setColor(QStringLiteral("bgColor"), Color::fromHex(kBoxColour, 1));
    }
    // Time counts over draws; spread it over the columns so each shows another moment.
    if (auto* stepped = dynamic_cast<TimeSteppedFilter*>(&filter))
        stepped->setTime(float(progress * 200 * stepped->timeStep()));
}

// Without backdropFirst the filter is drawn over whatever target already holds. With it, a target
// can be used again for the next picture, since the checkerboard covers the last one.
void FilterStage::draw(BasicFilter& filter, const QString& className, const TexturePtr& target,
                       bool backdropFirst) {
    const Subject subject = subjectOf(className);
    if (backdropFirst) {
        const bool dark = subject == Subject::Text || subject == Subject::TextBackground;
        copy_.renderReplace({dark ? darkBackdrop_ : lightBackdrop_}, target, kIdentityMatrix);
    }
    drawFilter(filter, className, target);
    // The compositor draws a text's box first, then the text over it.
    if (subject == Subject::TextBackground) copy_.renderOver({text_}, target, kIdentityMatrix);
}

// The textures are handed over in the order of the filter's inputs: the scene first, the mask
// last. The timings call this directly, so that neither the backdrop nor the text over a box is
// counted.
void FilterStage::drawFilter(BasicFilter& filter, const QString& className,
                             const TexturePtr& target) {
    switch (subjectOf(className)) {
        case Subject::Picture:
            filter.renderOver({scene_}, target, kIdentityMatrix);
            break;
        case Subject::Mask:
            filter.renderOver({scene_, mask_}, target, kIdentityMatrix);
            break;
        case Subject::TwoPicturesAndMask:
            filter.renderOver({scene_, dusk_, mask_}, target, kIdentityMatrix);
            break;
        case Subject::Sticker:
            filter.renderOver({stickerFor(className)}, target, kIdentityMatrix);
            break;
        case Subject::Text:
            filter.renderOver({text_}, target, kIdentityMatrix);
            break;
        case Subject::TextBackground:
            // The box comes from the uniforms set in setUp(); the input is an untouched target
            // that adds no picture of its own.
            filter.renderOver({empty_}, target, kIdentityMatrix);
            break;
    }
}

// The keyed classes are drawn on frames like the shipped sticker movies; the plain one on art
// with transparency.
const TexturePtr& FilterStage::stickerFor(const QString& className) const {
    if (className == QLatin1String("StickerNormalFilter")) return sticker_;
    if (className == QLatin1String("StickerWhiteFilter")) return stickerOnWhite_;
    // Also the answer for the "sticker animations" classes, which subjectOf() treats as stickers
    // too.
    return stickerOnBlack_;
}

}  // namespace lumvik::bench
