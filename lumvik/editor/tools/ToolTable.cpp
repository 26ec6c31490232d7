/*
 * Maps the kind of a selected layer to a tool kind, and a tool kind with its selection to the
 * titles of the tool bar and the panel changes that go with them. toolTypeFor makes the first step
 * and toolBarFor the second; panelServes answers separately whether a panel suits a selection. The
 * choices rest on the layer's media type, its number of contents, its acted content and the name
 * of its first filter. Nothing here keeps state or changes a layer.
 */
#include "lumvik/editor/tools/ToolTable.h"

#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/panels/base/PanelRequest.h"

namespace lumvik {

QString soundTitle(const ContentInfo& content) {
    return content.mute ? tools::soundOff : tools::soundOn;
}

namespace {

// Gives an empty name both when the layer has no filters and when its first entry is null;
// toolBarFor takes an empty name as a sticker drawn as it is.
QString firstEffect(const BaseInfo& layer) {
    const auto& effects = layer.filterGroup.baseArray;
    return !effects.isEmpty() && effects.first() ? effects.first()->filterName : QString();
}

}  // namespace

// Goes by the first filter's name alone; later filters in the group do not count. An empty name
// matches none of the three tests.
bool takesStickerAnimation(const BaseInfo& layer) {
    if (layer.mediaType != MediaType::sticker) return false;
    const QString effect = firstEffect(layer);
    return effect == QStringLiteral("StickerBlackFilter") ||
           effect == QStringLiteral("StickerGradientFilter") ||
           effect.startsWith(QStringLiteral("StickerAnim"));
}

ContentInfoPtr actedContent(const BaseInfo& layer) {
    // A sticker's item on the timeline chooses a content of its own, which is none of the
    // layer's: the layer plays its first.
    if (layer.selContentInfo && layer.contents.contains(layer.selContentInfo))
        return layer.selContentInfo;
    // value(0) gives a null pointer when the sticker has no contents, where first() would not be
    // allowed.
    if (layer.mediaType == MediaType::sticker) return layer.contents.value(0);
    // For the other kinds the selection goes back as it stands, null included, so toolBarFor tests
    // content before it reads it.
    return layer.selContentInfo;
}

// Starts from a choice that changes nothing, with titles unset and both flags false, and each case
// fills in only what it needs. An unset list differs from an empty one: unset keeps the titles
// already on the strip.
ToolBarChoice toolBarFor(ToolType kind, const BaseInfoPtr& selection) {
    using namespace tools;
    ToolBarChoice choice;
    const ContentInfoPtr content = selection ? actedContent(*selection) : nullptr;
    const qsizetype count = selection ? selection->contents.size() : 0;
    switch (kind) {
        case ToolType::none:
            choice.titles = QStringList{text, sticker, media, ratio, music};
            choice.closesPanel = true;
            break;
        case ToolType::bg:
            // With no content there is no sound state to name, so the titles stay unset, yet the
            // panel still closes.
            if (selection && content)
                choice.titles = QStringList{background, soundTitle(*content), deleteTitle};
            choice.closesPanel = true;
            break;
        case ToolType::text:
            // A selected text keeps the same five titles as no selection; what differs is the
            // panel that opens under them.
            if (selection && selection->mediaType == MediaType::text) {
                choice.titles = QStringList{text, sticker, media, ratio, music};
                choice.opensTextPanel = true;
            } else {
                choice.closesPanel = true;
            }
            break;
        // Animations are made for stickers: a photo or video layer is not offered them, since
        // choosing one would change nothing.
        case ToolType::mask_photo:
            // A layer takes another mask only while it has room: with maxContent 2, one content
            // offers addMask and two do not. With no selection there is nothing to add to, so that
            // goes with the full case.
            if (!selection || count >= selection->maxContent)
                choice.titles = QStringList{replace, opacity};
            else
                choice.titles = QStringList{addMask, replace, opacity};
            break;
        case ToolType::mask_video:
            if (selection && content) {
                // Here trim takes the place of addMask once the layer is full, so the bar has four
                // titles either way.
                if (count < selection->maxContent)
                    choice.titles = QStringList{addMask, replace, soundTitle(*content), opacity};
                else
                    choice.titles = QStringList{replace, trim, soundTitle(*content), opacity};
            }
            break;
        case ToolType::sticker:
            if (selection && selection->mediaType == MediaType::sticker) {
                const QString effect = firstEffect(*selection);
                const bool asItIs =
                    effect.isEmpty() || effect == QStringLiteral("StickerNormalFilter");
                // This test must come before takesStickerAnimation, which also accepts
                // StickerBlackFilter and would give such a sticker the animation titles instead of
                // colour, gradient and scale.
                if (effect == QStringLiteral("StickerBlackFilter"))
                    choice.titles = QStringList{color, stickerGradient, scale, opacity};
                else if (takesStickerAnimation(*selection))
                    choice.titles = QStringList{stickerAnim, opacity};
                // A movie drawn as it is (the user's own, added through Media) gets what a
                // template's movie has.
                else if (asItIs && content && content->contentType == ContentType::video)
                    choice.titles = QStringList{trim, soundTitle(*content), opacity};
                else
                    choice.titles = QStringList{opacity};
            }
            choice.closesPanel = true;
            break;
        case ToolType::music:
            choice.titles = QStringList{volume, musicTrim, deleteTitle};
            choice.closesPanel = true;
            break;
        case ToolType::picker:
        case ToolType::project:
            break;
    }
    return choice;
}

// The lambda is false for a null selection, so the panels tied to one layer kind serve nothing
// when no layer is selected. Panels not named here fall through to true, even with no selection.
bool panelServes(const QString& panel, const BaseInfoPtr& selection) {
    auto selects = [&selection](MediaType kind) {
        return selection && selection->mediaType == kind;
    };
    if (panel == panels::textEditView) return selects(MediaType::text);
    if (panel == panels::colorView || panel == panels::gradientView ||
        panel == panels::fontSizeView)
        return selects(MediaType::sticker);
    if (panel == panels::volumeView || panel == panels::musicView) return selects(MediaType::music);
    if (panel == panels::stickerAnimView) return selection && takesStickerAnimation(*selection);
    return true;
}

ToolType toolTypeFor(const BaseInfo& layer) {
    switch (layer.mediaType) {
        case MediaType::bg:
            return ToolType::bg;
        case MediaType::text:
            return ToolType::text;
        case MediaType::sticker:
            return ToolType::sticker;
        case MediaType::music:
            return ToolType::music;
        case MediaType::overlay:
        case MediaType::mask:
        case MediaType::margin:
            if (!layer.selContentInfo || layer.selContentInfo->fileName.isEmpty())
                return ToolType::none;
            // Every content type other than photo counts as video here.
            return layer.selContentInfo->contentType == ContentType::photo ? ToolType::mask_photo
                                                                           : ToolType::mask_video;
    }
    // Reached only by a mediaType value outside the cases above.
    return ToolType::none;
}

}  // namespace lumvik
