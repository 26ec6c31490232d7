#pragma once
// Draws any registered filter the way the compositor would for its kind of layer, on the fixed
// pictures of FilterPictures.h, with the uniforms that the layer model would set at a progress.
// Shared by the contact sheet and the timings of `lumvik-bench filters`.
//
// Threads: one thread (it owns QImages and filters); the GPU work goes to the render thread.

#include <QSize>
#include <QString>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik::bench {

// What a filter is drawn on, which follows from its class.
enum class Subject {
    Picture,             // the scene
    Mask,                // the scene and the mask
    TwoPicturesAndMask,  // the scene, the dusk picture and the mask
    Sticker,             // the sticker: a movie frame on black (on white for StickerWhiteFilter)
                         // for the keyed classes, art on transparency for StickerNormalFilter
    Text,                // the text raster, as one segment
    TextBackground,      // a transparent target, then the text raster over the box
};

// The family a filter class belongs to, for grouping: "masks", "time-stepped",
// "show-hide-fade", "stickers", "sticker animations", "text backgrounds", "text", "pass-through".
QString familyOf(const QString& className);
// Orders families as above; unknown ones last.
int familyRank(const QString& family);
Subject subjectOf(const QString& className);

class FilterStage {
  public:
    // Uploads the pictures at size. valid() is false without a GPU.
    explicit FilterStage(QSize size);
    bool valid() const { return valid_; }
    QSize size() const { return size_; }

    // A transparent render target of the stage's size.
    TexturePtr newTarget() const;
    // Sets what the layer model would at progress 0..1: "tween", "opacity" 1, the layer's colours
    // or the text's colours and box; a time-stepped filter gets a time that moves with progress.
    static void setUp(BasicFilter& filter, const QString& className, double progress);
    // Draws filter onto target with over draws, as its subject says. With backdropFirst the
    // target is first covered with an opaque checkerboard (slate under text): over draws keep
    // the destination's alpha, as on the compositor's opaque output.
    void draw(BasicFilter& filter, const QString& className, const TexturePtr& target,
              bool backdropFirst);
    // The text raster that text filters are drawn on.
    const TexturePtr& textRaster() const { return text_; }
    // The filter's own draw only, over target (no backdrop, no text over a box).
    void drawFilter(BasicFilter& filter, const QString& className, const TexturePtr& target);

  private:
    const TexturePtr& stickerFor(const QString& className) const;

    QSize size_;
    bool valid_ = false;
    TexturePtr scene_, dusk_, mask_, sticker_, stickerOnBlack_, stickerOnWhite_, text_, empty_,
        lightBackdrop_, darkBackdrop_;
    NormalFilter copy_;
};

}  // namespace lumvik::bench
