#include "lumvik/composition/CompositorFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "LumvikLib/MaskFilters.h"
#include "LumvikLib/TextFilters.h"
#include "lumvik/composition/TextSegmentPlan.h"

namespace lumvik {

using platform::media::PixelBufferPtr;
using platform::media::TrackID;

CompositorFrame::CompositorFrame(
    const CustomCompositionInstruction& instruction,
    const platform::media::AsynchronousVideoCompositionRequest& request, PixelBufferPtr output,
    FrameTools tools)
    : instruction_(instruction),
      request_(request),
      output_(std::move(output)),
      tools_(tools),
      time_(request.compositionTime().seconds()) {}

bool CompositorFrame::draw() {
    const auto& items = instruction_.trackInfos;
    const bool started = !items.empty() && items.front() && startWithBackground(*items.front());
    if (!started) tools_.renderer.clearBuffer(output_, 0, 0, 0, 1);
    // Opaque from here on, wherever it comes from: every later draw goes over it, keeping its
    // alpha, and what is laid on the CPU goes over it too.
    output_->setOpaque(true);
    for (size_t i = started ? 1 : 0; i < items.size(); ++i) {
        if (givenUp()) return false;
        if (items[i]) drawItem(*items[i]);
    }
    if (givenUp()) return false;
    drawPendingRed();
    return true;
}

bool CompositorFrame::givenUp() {
    if (!givenUp_ && tools_.goOn && !tools_.goOn()) givenUp_ = true;
    return givenUp_;
}

bool CompositorFrame::startWithBackground(const TrackInfo& item) {
    // An opaque background at full opacity through the pass-through filter, covering the whole
    // output, drawn over the cleared output leaves only its own colours there: it is drawn
    // replacing the output instead (no clear, no blending), or, when it lands pixel for pixel,
    // its frame is copied in (on a software GL driver, most of a plain frame's cost).
    BaseInfo* layer = item.mediaInfo.get();
    if (!startsWithBackground_ || !layer || layer->mediaType != MediaType::bg ||
        !item.contentInfo || !item.targetKey || !layer->filterInfo)
        return false;
    const ContentInfo& content = *item.contentInfo;
    auto* filter = dynamic_cast<NormalFilter*>(layer->filterInfo->filter.get());
    if (!filter) return false;
    PixelBufferPtr frame;
    TexturePtr picture;
    if (content.contentType == ContentType::video) {
        frame = item.trackID ? sourceFrame(*item.trackID) : nullptr;
        if (!frame || !frame->isOpaque()) return false;
    } else {
        if (!item.textureKey || !instruction_.textureLoader ||
            !instruction_.textureLoader->isOpaque(*item.textureKey))
            return false;
        picture = instruction_.textureLoader->texture(*item.textureKey);
        if (!picture) return false;
    }
    BaseInfo::Active active = layer->activeFilters(time_);
    if (!active.backgrounds.isEmpty() || !active.contents.contains(item.contentInfo)) return false;
    if (!(filter->uniformSettings().floatValue(QStringLiteral("opacity")).value_or(0) >= 1))
        return false;
    const Floats16 matrix = contentInLayerMatrix(content, *layer);
    if (!onlyScaledAndMoved(matrix)) return false;
    const Floats12 coordinates = contentCoordinates(content);
    constexpr Floats12 kWhole = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    if (frame && frame->width() == output_->width() && frame->height() == output_->height() &&
        coordinates == kWhole && landsPixelForPixel(matrix)) {
        if (laysKeptOnCpu_ && tools_.kept)
            holdOnCpu(*frame);
        else
            tools_.renderer.copyBufferToBuffer(frame, output_);
        ++copiedBackgrounds_;
    } else if (!coversOutput(matrix)) {
        return false;
    } else if (frame) {
        tools_.renderer.replaceBufferWithBuffer(frame, output_, *filter, matrix, coordinates);
    } else if (!keepBackground(item, picture, *filter, matrix, coordinates)) {
        tools_.renderer.replaceBufferWithTexture(picture, output_, *filter, matrix, coordinates);
    }
    layerContents_.insert(layer, active.contents);
    return true;
}

bool CompositorFrame::onlyScaledAndMoved(const Floats16& m) {
    for (const size_t i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 14})
        if (!(std::abs(m[i]) < 1e-6f)) return false;
    return std::abs(m[10] - 1) < 1e-6f && std::abs(m[15] - 1) < 1e-6f;
}

bool CompositorFrame::coversOutput(const Floats16& m) {
    return m[12] - std::abs(m[0]) <= -1 && m[12] + std::abs(m[0]) >= 1 &&
           m[13] - std::abs(m[5]) <= -1 && m[13] + std::abs(m[5]) >= 1;
}

bool CompositorFrame::landsPixelForPixel(const Floats16& m) const {
    // Every corner within half a pixel of the output's, so every output pixel's centre lies
    // nearest the source pixel of its own place (a ratio stored rounded scales a full-frame
    // background a hair off). The caller has checked that it is only scaled and moved.
    const double halfWidth = output_->width() / 2.0, halfHeight = output_->height() / 2.0;
    for (const double corner : {-1.0, 1.0}) {
        if (!(std::abs((corner * m[0] + m[12]) - corner) * halfWidth < 0.5)) return false;
        if (!(std::abs((corner * m[5] + m[13]) - corner) * halfHeight < 0.5)) return false;
    }
    return true;
}

void CompositorFrame::drawItem(const TrackInfo& item) {
    BaseInfo* layer = item.mediaInfo.get();
    if (!layer) return;
    // Until its layer's next item, the output is drawn on by nothing else.
    if (pendingRed_ && pendingRed_->layer != layer) drawPendingRed();
    QList<ContentInfoPtr> contents;
    if (auto cached = layerContents_.constFind(layer); cached != layerContents_.cend()) {
        contents = *cached;
    } else {
        // Once per layer and frame, at the layer's first item: the state of the frame's time.
        BaseInfo::Active active = layer->activeFilters(time_);
        layerContents_.insert(layer, active.contents);
        contents = std::move(active.contents);
        drawBackgrounds(item, active.backgrounds);
    }

    if (!item.targetKey) return;
    if (layer->mediaType == MediaType::text) {
        drawTextSegments(item, contents);  // one item stands for every segment of the text
        return;
    }
    QList<ContentInfoPtr> drawn;
    if (item.contentInfo && contents.contains(item.contentInfo)) drawn = {item.contentInfo};

    for (const ContentInfoPtr& content : std::as_const(drawn)) {
        switch (layer->mediaType) {
            case MediaType::bg:
            case MediaType::sticker:
                drawStraight(item, *content);
                break;
            case MediaType::text:
                break;  // above
            case MediaType::overlay:
            case MediaType::mask:
            case MediaType::margin:
                drawOverlay(item, *content);
                break;
            case MediaType::music:
                break;
        }
    }
}

void CompositorFrame::drawBackgrounds(const TrackInfo& item, const QList<FilterInfoPtr>& records) {
    // Without a record to draw the target is left as it is: what the contents draw next clears
    // it themselves, and a target a frame keeps (TargetDrawMemo) stays kept.
    const bool anyFilter = std::any_of(records.begin(), records.end(),
                                       [](const FilterInfoPtr& r) { return r && r->filter; });
    const TexturePtr x = anyFilter ? target(item) : nullptr;
    if (!x) return;
    // The records lay their boxes over a clear picture, so a frame never shows what an earlier
    // frame left there: the first reads a picture that is never drawn into, not the target just
    // cleared, so it need not wait for the clear. Each draw replaces its target whole, and a
    // filter never reads the target it draws into: the draws alternate between a scratch copy of
    // the target's size and the target.
    TexturePtr current = transparentLike(x);
    TexturePtr copy;
    bool drawnAny = false;
    for (const FilterInfoPtr& record : records) {
        const std::shared_ptr<BasicFilter> filter = record ? record->filter : nullptr;
        if (!filter || !current) continue;
        if (!copy) copy = scratchLike(x);
        if (!copy) break;
        const TexturePtr into = current == copy ? x : copy;
        // A box that has stopped growing draws the same every frame: kept, the output's
        // composite of it need not wait for the rasteriser either.
        redrawTarget(current, into, *filter, kIdentityMatrix, {}, false);
        current = into;
        drawnAny = true;
    }
    // A clear target drawn over the output would change nothing.
    if (drawnAny)
        tools_.renderer.applyTextureToBuffer(current, outputFor(layerMatrix(*item.mediaInfo)),
                                             tools_.normalFilter, layerMatrix(*item.mediaInfo));
}

void CompositorFrame::drawStraight(const TrackInfo& item, const ContentInfo& content) {
    const BaseInfo& layer = *item.mediaInfo;
    const std::shared_ptr<BasicFilter> filter =
        layer.filterInfo ? layer.filterInfo->filter : nullptr;
    if (!filter) return;
    const Floats16 matrix = contentInLayerMatrix(content, layer);
    const Floats12 coordinates = contentCoordinates(content);
    if (content.contentType == ContentType::video) {
        if (!item.trackID) return;
        const PixelBufferPtr frame = sourceFrame(*item.trackID);
        if (!frame) return;
        tools_.renderer.applyBufferToBuffer(frame, outputFor(matrix), *filter, matrix, coordinates);
        return;
    }
    if (!item.textureKey || !instruction_.textureLoader) return;
    const TexturePtr texture = instruction_.textureLoader->texture(*item.textureKey);
    if (!texture) return;
    tools_.renderer.applyTextureToBuffer(texture, outputFor(matrix), *filter, matrix, coordinates);
}

void CompositorFrame::drawTextSegments(const TrackInfo& item,
                                       const QList<ContentInfoPtr>& segments) {
    const BaseInfo& layer = *item.mediaInfo;
    const double margin = textMargin(layer);
    const TexturePtr x = target(item, margin);
    // A raster and target holding only some rows of the box: the box's coordinates are taken
    // to those rows' (y up, the box's top at 1) on the way in, and back on the way out; the
    // windows' coordinates (y down from the box's top) to the rows' texture.
    const TrackInfo::Rows rows = item.textRows;
    const bool allRows = (rows.top == 0 && rows.height == 1) || !(rows.height > 0);
    const double middle = 1 - 2 * rows.top - rows.height;
    const platform::Transform3D intoRows =
        platform::Transform3D::translation(0, -middle, 0).concat(
            platform::Transform3D::scale(1, 1 / rows.height, 1));
    const platform::Transform3D outOfRows =
        platform::Transform3D::scale(1, rows.height, 1)
            .concat(platform::Transform3D::translation(0, middle, 0));
    const TexturePtr texture = item.textureKey && instruction_.textureLoader
                                   ? instruction_.textureLoader->texture(*item.textureKey)
                                   : nullptr;
    const std::shared_ptr<BasicFilter> layerFilter =
        layer.filterInfo ? layer.filterInfo->filter : nullptr;
    if (!x || !texture || !layerFilter) return;

    struct Segment {
        BasicFilter* filter;
        Floats16 matrix;
        Floats12 coordinates;
    };
    std::vector<Segment> drawable;
    std::vector<Floats16> matrices;
    for (const ContentInfoPtr& content : segments) {
        if (givenUp()) return;  // a text of thousands of letters takes a while to lay out
        BasicFilter* filter =
            content && content->filterInfo ? content->filterInfo->filter.get() : nullptr;
        if (!filter) continue;  // nothing to draw it with: it shows nothing
        // With a margin the layer's box is the middle of the target: the content is drawn that
        // much smaller into it, and the target that much larger onto the output.
        platform::Transform3D place = content->subTransInfo->resultTrans;
        if (!allRows) place = place.concat(intoRows);
        if (margin != 1) place = place.concat(platform::Transform3D::scale(1 / margin, 1 / margin, 1));
        const Floats16 matrix =
            margin == 1 && allRows ? contentMatrix(*content) : transformToFloats(place);
        Floats12 coordinates = contentCoordinates(*content);
        if (!allRows)
            for (size_t v = 1; v < coordinates.size(); v += 2)
                coordinates[v] = float((coordinates[v] - rows.top) / rows.height);
        drawable.push_back({filter, matrix, coordinates});
        matrices.push_back(matrix);
    }
    const QSize size(x->width(), x->height());
    platform::Transform3D out = layer.transInfo->resultTrans;
    if (!allRows) out = outOfRows.concat(out);
    if (margin != 1) out = platform::Transform3D::scale(margin, margin, 1).concat(out);
    const Floats16 onOutput = margin == 1 && allRows ? layerMatrix(layer) : transformToFloats(out);

    std::vector<TextSegmentPlace> places;
    if (segmentBatches_) {
        places = planTextSegments(size, matrices);
    } else {  // each segment alone over the whole target, as reference
        for (size_t i = 0; i < drawable.size(); ++i) {
            const QRect whole({0, 0}, size);
            places.push_back({whole, whole, whole, 0, int(i)});
        }
    }
    std::vector<TexturePtr> copies{x};
    auto copy = [&](int k) -> TexturePtr {
        while (int(copies.size()) <= k) {
            TexturePtr made = scratchTarget(
                QStringLiteral("%1 copy %2").arg(*item.targetKey).arg(copies.size()), size);
            if (!made) return nullptr;
            copies.push_back(std::move(made));
        }
        return copies[size_t(k)];
    };
    CustomGpuRenderer& renderer = tools_.renderer;
    const QRect whole({0, 0}, size);
    // A text whose segments all fit one round leaves each copy holding its segments, and once
    // its animations are over draws the same into them every frame: such copies are kept.
    TargetDrawMemo* memo =
        keepsTargets_ && (places.empty() || places.back().round == 0) ? tools_.memo : nullptr;
    for (size_t first = 0; first < places.size();) {
        size_t end = first;
        while (end < places.size() && places[end].round == places[first].round) ++end;
        // The round's segments copy by copy, so each copy is drawn into in one go...
        for (int k = 0; k < kMostTextTargetCopies; ++k) {
            std::vector<size_t> inCopy;
            for (size_t i = first; i < end; ++i)
                if (places[i].copy == k && !places[i].covered.isEmpty()) inCopy.push_back(i);
            const TexturePtr into = inCopy.empty() ? nullptr : copy(k);
            if (!into) continue;
            TargetDrawMemo::ContentsPtr contents;
            if (memo) {
                std::vector<std::pair<QRect, TargetDrawMemo::ContentsPtr>> parts;
                for (const size_t i : inCopy)
                    parts.emplace_back(
                        places[i].cleared,
                        memo->drawOf({texture}, *drawable[i].filter, drawable[i].matrix,
                                     drawable[i].coordinates, false));
                contents = TargetDrawMemo::partsOf(std::move(parts));
                if (memo->holds(into, *contents)) {
                    keptTargets_ += 1;
                    continue;
                }
            }
            for (const size_t i : inCopy) {
                // A target left half drawn is known as changed (its generation moved on), so
                // the memo never takes it for what it was to hold.
                if (givenUp()) return;
                renderer.clearTexture(into, 0, 0, 0, 0,
                                      places[i].cleared == whole ? QRect() : places[i].cleared);
                drawable[i].filter->renderReplace({texture}, into, drawable[i].matrix,
                                                  drawable[i].coordinates);
            }
            if (memo) memo->remember(into, std::move(contents));
        }
        // ...then composited onto the output in the segments' order.
        std::vector<TextComposite> composites;
        for (size_t i = first; i < end; ++i) {
            if (places[i].covered.isEmpty() || int(copies.size()) <= places[i].copy) continue;
            const TexturePtr from = copies[size_t(places[i].copy)];
            if (places[i].composited == whole) {
                composites.push_back({from, onOutput, kDefaultTextureCoordinates});
                continue;
            }
            const PartialQuad part = partOfQuad(size, places[i].composited, onOutput);
            composites.push_back({from, part.matrix, part.textureCoordinates});
        }
        if (!memo || !layTextKept(item, *layerFilter, composites))
            for (const TextComposite& c : composites) {
                if (givenUp()) return;
                renderer.applyTextureToBuffer(c.from, outputFor(c.matrix), *layerFilter, c.matrix,
                                              c.coordinates);
            }
        first = end;
    }
}

void CompositorFrame::drawOverlay(const TrackInfo& item, const ContentInfo& content) {
    const TexturePtr x = contentTarget(item);
    if (!x) return;  // the composite would draw nothing without the target
    const std::shared_ptr<BasicFilter> filter =
        content.filterInfo ? content.filterInfo->filter : nullptr;
    const Floats16 matrix = contentMatrix(content);
    const Floats12 coordinates = contentCoordinates(content);
    if (content.contentType == ContentType::video) {
        tools_.renderer.clearTexture(x, 0, 0, 0, 0);
        const PixelBufferPtr frame = item.trackID ? sourceFrame(*item.trackID) : nullptr;
        if (!frame || !filter) return;
        tools_.renderer.applyBufferToTexture(frame, x, *filter, matrix, coordinates);
        composite(item, x);
        return;
    }
    const TexturePtr texture = item.textureKey && instruction_.textureLoader
                                   ? instruction_.textureLoader->texture(*item.textureKey)
                                   : nullptr;
    if (texture && filter)
        redrawTarget(texture, x, *filter, matrix, coordinates, true);
    else
        tools_.renderer.clearTexture(x, 0, 0, 0, 0);
    composite(item, x);
}

void CompositorFrame::redrawTarget(const TexturePtr& input, const TexturePtr& target,
                                   BasicFilter& filter, std::span<const float> matrix,
                                   std::span<const float> textureCoordinates, bool clearFirst) {
    TargetDrawMemo* memo = keepsTargets_ ? tools_.memo : nullptr;
    TargetDrawMemo::ContentsPtr contents;
    if (memo) {
        contents = memo->drawOf({input}, filter, matrix, textureCoordinates, clearFirst);
        if (memo->holds(target, *contents)) {
            ++keptTargets_;
            return;
        }
    }
    if (clearFirst) tools_.renderer.clearTexture(target, 0, 0, 0, 0);
    tools_.renderer.applyTextureToTexture(input, target, filter, matrix, textureCoordinates);
    // Replaced whole by an opaque draw, it is opaque: what is drawn from it may replace too.
    if (matrix.size() == 16 && filter.drawsOpaque({input})) {
        Floats16 m;
        std::copy(matrix.begin(), matrix.end(), m.begin());
        if (onlyScaledAndMoved(m) && coversOutput(m)) target->markOpaque();
    }
    if (memo) memo->remember(target, std::move(contents));
}

void CompositorFrame::composite(const TrackInfo& item, const TexturePtr& x) {
    const BaseInfo& layer = *item.mediaInfo;
    const std::shared_ptr<BasicFilter> filter =
        layer.filterInfo ? layer.filterInfo->filter : nullptr;
    if (!filter) return;
    const Floats16 matrix = layerMatrix(layer);
    switch (layer.mediaType) {
        case MediaType::overlay:
        case MediaType::mask:
        case MediaType::margin:
            compositeOverlay(item, *filter, x, matrix);
            break;
        default:
            break;
    }
}

void CompositorFrame::compositeOverlay(const TrackInfo& item, BasicFilter& layerFilter,
                                       const TexturePtr& x, const Floats16& matrix) {
    CustomGpuRenderer& renderer = tools_.renderer;
    // A mask image wins over a mask movie.
    if (item.maskFrameKey && instruction_.textureLoader) {
        if (const TexturePtr mask = instruction_.textureLoader->texture(*item.maskFrameKey)) {
            drawPendingRed();
            if (!compositeKept(item, {x, mask}, layerFilter, matrix))
                renderer.applyTwoTexturesToBuffer(x, mask, outputFor(matrix), layerFilter, matrix);
            return;
        }
    }
    if (item.maskEffectTrackID == 0) {
        drawPendingRed();
        renderer.applyTextureToBuffer(x, outputFor(matrix), layerFilter, matrix);
        return;
    }
    const PixelBufferPtr maskFrame = sourceFrame(item.maskEffectTrackID);
    if (!maskFrame) {
        drawPendingRed();
        return;
    }
    const TexturePtr& g = tools_.globalTexture;
    const bool redGreen = item.mediaInfo->filterInfo && item.mediaInfo->filterInfo->filterName ==
                                                            QLatin1String("RedGreenMaskFilter");
    if (g && redGreen && redGreenFlag_ == 0) {
        drawPendingRed();
        // First of a pair: kept for the second, and shown where the mask is red. Kept
        // untransformed (the second of the pair draws it through the layer matrix), by a copy
        // that covers all of g, so nothing of g needs clearing; made before the output is drawn
        // on, so the GPU turns to the output once.
        redrawTarget(x, g, tools_.normalFilter, kIdentityMatrix, {}, false);
        redGreenFlag_ = 1;
        if (mergesPairs_) {
            // From the copy: the layer's target may hold the second content by the pair's draw.
            pendingRed_ = PendingRed{item.mediaInfo.get(), g, maskFrame, matrix};
            return;
        }
        renderer.applyTextureAndBufferToBuffer(x, maskFrame, outputFor(matrix),
                                               tools_.redMaskFilter, matrix);
        return;
    }
    if (g && redGreen && redGreenFlag_ == 1) {
        auto* pairFilter = dynamic_cast<RedGreenMaskFilter*>(&layerFilter);
        const bool merged = pendingRed_ && pairFilter && pendingRed_->picture == g &&
                            pendingRed_->mask == maskFrame && pendingRed_->matrix == matrix;
        if (merged) {
            pendingRed_.reset();
            pairFilter->setFirstBelow(tools_.redMaskFilter.uniformSettings()
                                          .floatValue(QStringLiteral("opacity"))
                                          .value_or(1));
            ++mergedPairs_;
        } else {
            drawPendingRed();
        }
        if (pairFilter && splitsPairs_) {
            // Most of a mask is red or green alone: there one picture is read instead of three.
            if (auto parts = splitRedGreenPair(QSize(output_->width(), output_->height()), matrix,
                                               *maskFrame)) {
                pairFilter->setParts(std::move(*parts));
                ++splitPairs_;
            }
        }
        renderer.applyTwoTexturesAndBufferToBuffer(g, x, maskFrame, outputFor(matrix), layerFilter,
                                                   matrix);
        if (pairFilter) {
            pairFilter->setFirstBelow(0);
            pairFilter->setParts({});
        }
        redGreenFlag_ = 0;
        return;
    }
    drawPendingRed();
    renderer.applyTextureAndBufferToBuffer(x, maskFrame, outputFor(matrix), layerFilter, matrix);
}

void CompositorFrame::drawPendingRed() {
    if (!pendingRed_) return;
    const PendingRed red = *std::exchange(pendingRed_, std::nullopt);
    tools_.renderer.applyTextureAndBufferToBuffer(red.picture, red.mask, outputFor(red.matrix),
                                                  tools_.redMaskFilter, red.matrix);
}

bool CompositorFrame::compositeKept(const TrackInfo& item, const TextureList& inputs,
                                    BasicFilter& layerFilter, const Floats16& matrix) {
    TargetDrawMemo* memo = keepsTargets_ ? tools_.memo : nullptr;
    if (!memo || !item.targetKey) return false;
    const TargetDrawMemo::ContentsPtr contents =
        memo->drawOf(inputs, layerFilter, matrix, {}, true);
    const QString name = *item.targetKey + QStringLiteral(" composite");
    const QSize size(output_->width(), output_->height());
    TexturePtr picture = asideHolding(name, *contents);
    const bool held = picture != nullptr;
    if (held) {
        ++keptTargets_;
    } else {
        // Only a composite that came out the same as on the frame before is drawn aside: one
        // that changes every frame would cost a pass more each time. (A filter that counts its
        // own draws, its values changed by each, is never drawn aside.)
        if (!memo->sameAsLastOffered(name, contents)) return false;
        picture = scratchTarget(name, size);
        if (!picture) return false;
        tools_.renderer.clearTexture(picture, 0, 0, 0, 0);
        layerFilter.renderReplace(inputs, picture, matrix);
        memo->remember(picture, contents);
        if (tools_.kept) tools_.kept->byName.remove(name);
    }
    // The picture lands pixel for pixel; only the part the layer's quad covers has anything.
    const QRect covered = quadPixels(size, matrix);
    // Only a picture drawn on an earlier frame can be read: this frame's draws are not done.
    if (covered.isEmpty() || (held && layOnCpu(name, picture, covered))) return true;
    const PartialQuad part = partOfQuad(size, covered, kIdentityMatrix);
    tools_.renderer.applyTextureToBuffer(picture, outputFor(part.matrix), tools_.normalFilter,
                                         part.matrix, part.textureCoordinates);
    return true;
}

bool CompositorFrame::layTextKept(const TrackInfo& item, BasicFilter& layerFilter,
                                  const std::vector<TextComposite>& composites) {
    // Only over an output held on the CPU, where the GPU has not drawn: elsewhere one draw of
    // the whole text would cost the GPU about what its segments' draws do.
    if (!held_ || pendingRed_ || !tools_.kept || composites.empty() || !item.targetKey)
        return false;
    const QSize size(output_->width(), output_->height());
    QRect covered;
    std::vector<std::pair<QRect, TargetDrawMemo::ContentsPtr>> parts;
    for (const TextComposite& c : composites) {
        const QRect part = lentPart(c.matrix);
        covered |= part;
        parts.emplace_back(
            part, tools_.memo->drawOf({c.from}, layerFilter, c.matrix, c.coordinates, false));
    }
    if (covered.isEmpty() || lent_.intersects(covered)) return false;
    const TargetDrawMemo::ContentsPtr contents = TargetDrawMemo::partsOf(std::move(parts));
    const QString name = *item.targetKey + QStringLiteral(" text composite");
    if (const TexturePtr picture = asideHolding(name, *contents)) {
        const TexturePtr onWhite = asideHolding(name + kOnWhite, *contents);
        if (!onWhite || !keptTextPixels(name, picture, onWhite) ||
            !layOnCpu(name, picture, covered))
            return false;
        ++keptTargets_;
        return true;
    }
    // As with other composites, only a text that came out the same as on the frame before is
    // drawn aside; this frame still draws its segments. A draw over keeps the alpha of what it
    // draws on, so the text is drawn over opaque black, which leaves its own premultiplied
    // colours, and over opaque white, which adds what of the white shows through: its alpha.
    if (!tools_.memo->sameAsLastOffered(name, contents)) return false;
    for (const auto& [suffix, shade] : {std::pair{QString(), 0.0}, {kOnWhite, 1.0}}) {
        const TexturePtr picture = scratchTarget(name + suffix, size);
        if (!picture) return false;
        tools_.renderer.clearTexture(picture, shade, shade, shade, 1);
        for (const TextComposite& c : composites)
            layerFilter.renderOver({c.from}, picture, c.matrix, c.coordinates);
        tools_.memo->remember(picture, contents);
    }
    tools_.kept->byName.remove(name);
    return false;
}

bool CompositorFrame::keptTextPixels(const QString& name, const TexturePtr& onBlack,
                                     const TexturePtr& onWhite) {
    KeptPixels& kept = *tools_.kept;
    if (kept.byName.contains(name)) return true;
    const PixelBufferPtr black = keptPixels(name, onBlack);
    const PixelBufferPtr white = black ? keptPixels(name + kOnWhite, onWhite) : nullptr;
    kept.byName.remove(name + kOnWhite);
    if (!white) {
        kept.byName.remove(name);
        return false;
    }
    // Over black each channel is the text's own; over white it is that plus the white let
    // through, 1 - alpha. Read in 8 bits both ways: alpha from the largest let-through of the
    // three, and no colour above it.
    for (int y = 0; y < black->height(); ++y) {
        uint8_t* b = black->row(y);
        const uint8_t* w = white->row(y);
        for (int x = 0; x < black->width(); ++x, b += 4, w += 4) {
            const int through = std::max({w[0] - b[0], w[1] - b[1], w[2] - b[2], 0});
            const uint8_t alpha = uint8_t(255 - std::min(through, 255));
            b[0] = std::min(b[0], alpha), b[1] = std::min(b[1], alpha),
            b[2] = std::min(b[2], alpha), b[3] = alpha;
        }
    }
    black->setOpaque(false);
    return true;
}

bool CompositorFrame::keepBackground(const TrackInfo& item, const TexturePtr& picture,
                                     BasicFilter& filter, const Floats16& matrix,
                                     const Floats12& coordinates) {
    TargetDrawMemo* memo = keepsTargets_ ? tools_.memo : nullptr;
    if (!keepsBackgrounds_ || !memo || !tools_.kept || !item.targetKey) return false;
    const TargetDrawMemo::ContentsPtr contents =
        memo->drawOf({picture}, filter, matrix, coordinates, false);
    const QString name = *item.targetKey + QStringLiteral(" background");
    if (const TexturePtr aside = asideHolding(name, *contents)) {
        const PixelBufferPtr pixels = keptPixels(name, aside);
        if (!pixels) return false;
        pixels->setOpaque(true);
        holdOnCpu(*pixels);
        ++keptBackgrounds_;
        return true;
    }
    // Only a background drawn the same as on the frame before is drawn aside, as with kept
    // composites: one that moves every frame would cost a pass more each time.
    if (!memo->sameAsLastOffered(name, contents)) return false;
    const TexturePtr aside = scratchTarget(name, QSize(output_->width(), output_->height()));
    if (!aside) return false;
    filter.renderReplace({picture}, aside, matrix, coordinates);
    memo->remember(aside, contents);
    tools_.kept->byName.remove(name);
    tools_.renderer.replaceBufferWithTexture(aside, output_, tools_.normalFilter, kIdentityMatrix);
    return true;
}

TexturePtr CompositorFrame::asideHolding(const QString& name,
                                         const TargetDrawMemo::Contents& contents) const {
    TexturePtr picture = tools_.scratch.target(name);
    if (!picture || picture->width() != output_->width() ||
        picture->height() != output_->height() || !tools_.memo->holds(picture, contents))
        return nullptr;
    return picture;
}

PixelBufferPtr CompositorFrame::keptPixels(const QString& name, const TexturePtr& picture) {
    KeptPixels& kept = *tools_.kept;
    PixelBufferPtr& pixels = kept.byName[name];
    if (!pixels) {
        // Once per picture: it was drawn on an earlier frame, whose work is done by now.
        auto read =
            std::make_shared<platform::media::PixelBuffer>(picture->width(), picture->height());
        if (!picture->readInto(*read)) {
            kept.byName.remove(name);
            return nullptr;
        }
        pixels = std::move(read);
    }
    return pixels;
}

void CompositorFrame::holdOnCpu(const platform::media::PixelBuffer& background) {
    // The output's own copy: the decoder's frame and kept pixels are shared, and stay as they are.
    const size_t rowBytes = size_t(background.width()) * 4;
    for (int y = 0; y < background.height(); ++y)
        std::memcpy(output_->row(y), background.row(y), rowBytes);
    output_->setOpaque(background.isOpaque());
    tools_.renderer.holdBuffer(output_);
    held_ = true;
}

const PixelBufferPtr& CompositorFrame::outputFor(const Floats16& matrix) {
    if (held_) {
        const QRect part = lentPart(matrix);
        if (part.isEmpty()) return output_;  // the quad draws nothing here
        tools_.renderer.lendBuffer(output_, part);
        lent_ += part;
    }
    return output_;
}

QRect CompositorFrame::lentPart(const Floats16& matrix) const {
    // A pixel more around: the rasteriser snaps the quad's corners to a fraction of a pixel, and
    // a pixel it draws that was not lent would be lost.
    const QSize size(output_->width(), output_->height());
    const QRect covered = quadPixels(size, matrix);
    return covered.isEmpty() ? QRect() : covered.adjusted(-1, -1, 1, 1) & QRect({0, 0}, size);
}

bool CompositorFrame::layOnCpu(const QString& name, const TexturePtr& picture,
                               const QRect& covered) {
    // Over pixels the GPU was lent, the GPU's draws are what counts, and they come back last.
    if (!held_ || pendingRed_ || !tools_.kept || lent_.intersects(covered)) return false;
    const PixelBufferPtr pixels = keptPixels(name, picture);
    if (!pixels) return false;
    // Premultiplied over, as the GPU blends a composite onto the output.
    QImage onto = output_->wrap();
    QPainter painter(&onto);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(covered.topLeft(), pixels->wrap(), covered);
    ++keptLaidOnCpu_;
    return true;
}

TexturePtr CompositorFrame::target(const TrackInfo& item, double margin) {
    if (!item.targetKey || item.targetKey->isEmpty() || !instruction_.textureLoader) return nullptr;
    const TexturePtr x = instruction_.textureLoader->target(*item.targetKey);
    if (!x || item.mediaInfo->mediaType != MediaType::text) return x;
    return textAssembly(*item.targetKey, x, *item.mediaInfo, margin, item.textRows.height);
}

TexturePtr CompositorFrame::contentTarget(const TrackInfo& item) {
    const TexturePtr x = target(item);
    // Contents of one layer shown together (a red-green pair) would take turns in the layer's
    // target, redrawn every frame; every other content gets a second target of its size, so
    // each target can keep its drawing from frame to frame.
    if (!x || !keepsTargets_ || !tools_.memo ||
        item.mediaInfo->contents.indexOf(item.contentInfo) % 2 == 0)
        return x;
    const TexturePtr second =
        scratchTarget(*item.targetKey + QStringLiteral(" second"), QSize(x->width(), x->height()));
    return second ? second : x;
}

double CompositorFrame::textMargin(const BaseInfo& layer) {
    // Letters that an animation shows larger than their base size reach past the layer's box;
    // the target then has room around the box for the largest of them. Only the scale counts:
    // a text whose letters do not grow draws exactly as it always did.
    double reach = 1;
    for (const ContentInfoPtr& content : layer.contents) {
        if (!content || !(std::abs(content->subTransInfo->offsetScale) > 1)) continue;
        TransInfo grown = *content->subTransInfo;
        grown.offsetPosX = grown.offsetPosY = 0;
        grown.offsetRotateX = grown.offsetRotateY = grown.offsetRotateZ = 0;
        const platform::Transform3D t = grown.transformAt(0);
        for (const auto& [qx, qy] : {std::pair{-1.0, -1.0}, {-1.0, 1.0}, {1.0, -1.0}, {1.0, 1.0}}) {
            const auto p = t.apply(qx, qy, 0);
            reach = std::max({reach, std::abs(p[0]), std::abs(p[1])});
        }
    }
    // Bounded, so a wild stored value cannot ask for a huge target.
    return std::isfinite(reach) ? std::min(reach, 4.0) : 1;
}

TexturePtr CompositorFrame::textAssembly(const QString& key, const TexturePtr& storeTarget,
                                         const BaseInfo& layer, double margin, double rows) {
    // A text's raster is drawn at 450 points, many times the size most texts show at, and every
    // segment clears and fills the target again. Targets are sampled in normalised coordinates,
    // so the text is assembled at twice the height its box has on the output, in steps of 16
    // pixels, never above the store's target; a margin adds its room around that. A target
    // holding only some rows of the box is that part of its height.
    const double boxHeight = std::abs(layer.transInfo->scale) * rows * output_->height();
    int height = std::max(16, int(std::ceil(2 * boxHeight / 16)) * 16);
    if (!std::isfinite(boxHeight) || height >= storeTarget->height()) {
        if (margin == 1) return storeTarget;
        height = storeTarget->height();
    }
    int width =
        std::max(1, int(std::ceil(double(storeTarget->width()) * height / storeTarget->height())));
    QString name = QStringLiteral("Text ") + key;
    if (margin != 1) {
        width = int(std::ceil(width * margin));
        height = int(std::ceil(height * margin));
        name += QStringLiteral(" with margin");
    }
    const TexturePtr assembly = scratchTarget(name, QSize(width, height));
    return assembly ? assembly : storeTarget;
}

TexturePtr CompositorFrame::scratchLike(const TexturePtr& texture) {
    const int width = texture->width(), height = texture->height();
    return scratchTarget(QStringLiteral("Copy %1x%2").arg(width).arg(height), QSize(width, height));
}

TexturePtr CompositorFrame::transparentLike(const TexturePtr& texture) {
    // Made clear, and drawn into by nothing.
    const int width = texture->width(), height = texture->height();
    return scratchTarget(QStringLiteral("Transparent %1x%2").arg(width).arg(height),
                         QSize(width, height));
}

TexturePtr CompositorFrame::scratchTarget(const QString& name, QSize size) {
    TexturePtr texture = tools_.scratch.target(name);
    if (texture && texture->width() == size.width() && texture->height() == size.height())
        return texture;
    if (!tools_.scratch.makeTarget(name, size.width(), size.height())) return nullptr;
    return tools_.scratch.target(name);
}

PixelBufferPtr CompositorFrame::sourceFrame(TrackID trackID) const {
    return request_.sourceFrameByTrackID(trackID);
}

CompositorFrame::Floats16 CompositorFrame::layerMatrix(const BaseInfo& layer) {
    return transformToFloats(layer.transInfo->resultTrans);
}

CompositorFrame::Floats16 CompositorFrame::contentMatrix(const ContentInfo& content) {
    return transformToFloats(content.subTransInfo->resultTrans);
}

CompositorFrame::Floats16 CompositorFrame::contentInLayerMatrix(const ContentInfo& content,
                                                                const BaseInfo& layer) {
    return transformToFloats(
        content.subTransInfo->resultTrans.concat(layer.transInfo->resultTrans));
}

CompositorFrame::Floats12 CompositorFrame::contentCoordinates(const ContentInfo& content) {
    const FilterInfo* record = content.filterInfo.get();
    const float left = record ? float(record->uvLeft) : 0.0f;
    const float right = record ? float(record->uvRight) : 1.0f;
    const float top = record ? float(record->uvTop) : 1.0f;
    const float bottom = record ? float(record->uvBottom) : 0.0f;
    return {left, bottom, left, top, right, top, left, bottom, right, top, right, bottom};
}

}  // namespace lumvik
