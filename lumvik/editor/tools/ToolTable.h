#pragma once
// Which titles the tool bar shows for a tool kind and the canvas selection, and what showing
// them does to the panel area. Pure functions; any thread.

#include <QStringList>
#include <optional>

#include "lumvik/editor/ToolType.h"
#include "lumvik/model/BaseInfo.h"

namespace lumvik {

struct ToolBarChoice {
    std::optional<QStringList> titles;  // nullopt: the strip keeps the titles it has
    bool opensTextPanel = false;        // a text: its panel opens under the bar
    bool closesPanel = false;           // any open panel closes (with a cross-fade)
};

ToolBarChoice toolBarFor(ToolType kind, const BaseInfoPtr& selection);

// Whether the panel (one of panels::*) can still act on the selection: the panels of one layer
// kind (text, a sticker's colour and size, music) cannot act on a layer of another kind; the
// others act on any selection or on the project.
bool panelServes(const QString& panel, const BaseInfoPtr& selection);

// Whether the sticker animations act on layer as their panel shows them: on a sticker whose
// movie is drawn on black and keyed (the shipped stickers, animated or not). A photo or movie
// drawn as it is would lose its dark parts, its size and its place.
bool takesStickerAnimation(const BaseInfo& layer);

// The content that the sound and trim tools act on: the selected one when it is one of the
// layer's, else a sticker's first.
ContentInfoPtr actedContent(const BaseInfo& layer);

// "Sound On" while the content plays its sound, "Sound Off" while it is muted.
QString soundTitle(const ContentInfo& content);

// The tool kind of a selected layer: for overlays, masks and margins by their selected content,
// none when they have none (or its file is not chosen yet) and for music (selected on the
// timeline only).
ToolType toolTypeFor(const BaseInfo& layer);

}  // namespace lumvik
