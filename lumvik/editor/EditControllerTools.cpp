// The editor's tool bar and tool dispatch: the titles shown for a selection, the selection of a
// layer with its tools, and what a tap on each title does (open a panel, change the model at
// once, or hand over to a screen another part builds).

#include <QCoreApplication>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/tools/ToolTable.h"
#include "lumvik/editor/tools/ToolTitles.h"

namespace lumvik {

namespace {

// Fills in only the panel's name and height; callers set layer, slider value or flags on the
// result, and the rest keeps PanelRequest's defaults.
PanelRequest panelRequest(const QString& panel, double height) {
    PanelRequest request;
    request.panel = panel;
    request.height = height;
    return request;
}

}  // namespace

// The shared catalogue is made on the first call that finds none set, so a catalogue given before
// then keeps it from being made at all.
ToolCatalogue& EditController::toolCatalogue() {
    if (!toolCatalogue_) toolCatalogue_ = std::make_shared<SharedToolCatalogue>();
    return *toolCatalogue_;
}

// Null is allowed: the next toolCatalogue() call then makes a new shared one. A reference got
// earlier from toolCatalogue() must not be kept across this call.
void EditController::setToolCatalogue(std::shared_ptr<ToolCatalogue> catalogue) {
    toolCatalogue_ = std::move(catalogue);
}

// didSelectTool looks here before its own branches, so an action set for a built-in title takes
// that title over. An empty function removes the entry and gives the built-in behaviour back.
void EditController::setToolAction(const QString& title, std::function<void()> action) {
    if (action)
        toolActions_.insert(title, std::move(action));
    else
        toolActions_.remove(title);
}

// Text is the one title that can be disabled, because textTool copies its new text from the
// catalogue's first template.
bool EditController::isToolEnabled(const QString& title) {
    if (title == tools::text) return toolCatalogue().firstTextTemplate() != nullptr;
    return true;
}

// Goes by the timeline's selection, not by selectedLayer_, which the canvas side uses; null when
// that layer is not music.
MusicInfoPtr EditController::timelineMusic() const {
    if (!timelineLayer_ || timelineLayer_->mediaType != MediaType::music) return nullptr;
    return std::dynamic_pointer_cast<MusicInfo>(timelineLayer_);
}

// Switches the tool bar to kind and brings the panel area in line with it. selectedLayer_ must
// already be the new selection, since the titles and the panel check are both worked out from it.
void EditController::showTool(ToolType kind) {
    toolKind_ = kind;
    const bool done = kind != ToolType::none;
    const ToolBarChoice choice = toolBarFor(kind, selectedLayer_);
    // A choice without titles leaves the previous ones on the bar.
    if (choice.titles) toolTitles_ = *choice.titles;
    parts().showTool(kind);
    if (choice.opensTextPanel) {
        PanelRequest request = panelRequest(panels::textEditView, panelHeight::textFromList);
        request.layer = selectedLayer_;
        showPanel(request);
    }
    // Runs after the text panel may have been opened above, so shownPanel_ is the panel as it
    // stands now. One that does not serve the new selection is closed, or its controls would act
    // on the wrong layer.
    if (choice.closesPanel || !panelServes(shownPanel_, selectedLayer_)) showPanel(PanelRequest{});
    // Going from text to sticker keeps done true and sends only toolsChanged; going to none flips
    // it and sends buttonsChanged as well.
    if (doneShown_ != done) {
        doneShown_ = done;
        emit buttonsChanged();
    }
    emit toolsChanged();
}

// Works the titles out again for a selected photo or video slot without selecting it anew, so the
// panel and the playback are left as they are. Other kinds of layer are ignored.
void EditController::refreshMediaTools() {
    const BaseInfoPtr layer = selectedLayer_;
    if (!layer) return;
    const ToolType kind = toolTypeFor(*layer);
    if (kind != ToolType::mask_photo && kind != ToolType::mask_video) return;
    toolKind_ = kind;
    if (const ToolBarChoice choice = toolBarFor(kind, layer); choice.titles)
        toolTitles_ = *choice.titles;
    // An open picker stays open: the parts are told its kind again, with the new titles.
    parts().showTool(photoPickerShown() ? ToolType::picker : kind);
    emit toolsChanged();
}

void EditController::selectLayer(const BaseInfoPtr& chosen) {
    // Held here: the caller's pointer may live in a selection that the steps below replace.
    const BaseInfoPtr layer = chosen;
    pauseVideo();
    timelineLayer_ = layer;
    // The timeline marks the layer's first content, or none for a layer without contents; the
    // layer's own selContentInfo is not changed here.
    timelineContent_ = layer && !layer->contents.isEmpty() ? layer->contents.first() : nullptr;
    parts().timelineSelect(layer, timelineContent_);
    selectedLayer_ = layer;
    // A null layer is the way to deselect: the timeline was told null above, and the canvas and
    // tool bar follow.
    if (!layer) {
        parts().canvasDeselect();
        showTool(ToolType::none);
        return;
    }
    parts().canvasSelect(layer);
    showToolsFor(layer);
}

// layer must not be null. A media layer without a chosen content leaves the tool bar as it was.
void EditController::showToolsFor(const BaseInfoPtr& layer) {
    switch (layer->mediaType) {
        case MediaType::bg:
            showTool(ToolType::bg);
            break;
        case MediaType::text:
            showTool(ToolType::text);
            break;
        case MediaType::sticker:
            showTool(ToolType::sticker);
            break;
        case MediaType::music:
            showTool(ToolType::music);
            break;
        case MediaType::overlay:
        case MediaType::mask:
        case MediaType::margin:
            // A slot without its photo asks for one first.
            if (const ContentInfoPtr& content = layer->selContentInfo) {
                // pickType_ records what the pick is for and is set before the picker opens. The
                // tool bar keeps its former titles meanwhile.
                if (content->fileName.isEmpty()) {
                    pickType_ = ToolType::mask_photo;
                    parts().openPhotoPicker(ToolType::mask_photo);
                } else {
                    showTool(content->contentType == ContentType::photo ? ToolType::mask_photo
                                                                        : ToolType::mask_video);
                }
            }
            break;
    }
}

void EditController::didSelectTool(const QString& title) {
    using namespace tools;
    // The action runs in place of the branches below, not in addition to them.
    if (const auto action = toolActions_.constFind(title); action != toolActions_.cend()) {
        (*action)();
        return;
    }
    // A copy, because selectLayer replaces selectedLayer_ while the sound branch still needs the
    // layer.
    const BaseInfoPtr selection = selectedLayer_;
    if (title == background) {
        PanelRequest request = panelRequest(panels::bgView, panelHeight::background);
        request.isAdd = false;
        // Through togglePanel, a second tap on the same title closes the panel: with bgView shown,
        // the request turns into an empty one.
        togglePanel(request, title);
    } else if (title == volume) {
        const MusicInfoPtr music = timelineMusic();
        if (!music) return;
        PanelRequest request = panelRequest(panels::volumeView, panelHeight::volume);
        // The slider opens at the layer's present value, so that showing the panel changes
        // nothing.
        request.sliderValue = music->volume;
        togglePanel(request, title);
    } else if (title == musicTrim) {
        const MusicInfoPtr music = timelineMusic();
        if (!music) return;
        PanelRequest request = panelRequest(panels::musicView, panelHeight::musicTrim);
        request.layer = music;
        togglePanel(request, title);
    } else if (title == ratio) {
        togglePanel(panelRequest(panels::ratioView, panelHeight::ratio), title);
    } else if (title == scale) {
        if (!selection || selection->mediaType != MediaType::sticker) return;
        PanelRequest request = panelRequest(panels::fontSizeView, panelHeight::small);
        request.isSticker = true;
        request.sliderValue = selection->transInfo->scale;
        togglePanel(request, title);
    } else if (title == color) {
        PanelRequest request = panelRequest(panels::colorView, panelHeight::small);
        request.toolName = title;
        togglePanel(request, title);
    } else if (title == opacity) {
        if (!selection) return;
        PanelRequest request = panelRequest(panels::opacityView, panelHeight::small);
        request.sliderValue = selection->opacity;
        togglePanel(request, title);
    } else if (title == stickerGradient) {
        togglePanel(panelRequest(panels::gradientView, panelHeight::small), title);
    } else if (title == stickerAnim) {
        // Only where a choice would show as the panel shows it.
        if (!panelServes(panels::stickerAnimView, selection)) return;
        togglePanel(panelRequest(panels::stickerAnimView, panelHeight::stickerAnim), title);
    } else if (title == sticker) {
        // The desktop's layout keeps the sticker panel under the tool bar; the phone layout's
        // sticker screen is a tool action of the part that builds it.
        togglePanel(panelRequest(panels::stickerView, panelHeight::sticker), title);
    } else if (title == replace) {
        pickType_ = ToolType::mask_photo;
        parts().openPhotoPicker(ToolType::mask_photo);
    } else if (title == media) {
        pickType_ = ToolType::sticker;
        parts().openPhotoPicker(ToolType::sticker);
    } else if (title == addMask) {
        addMaskTool();
    } else if (title == soundOn || title == soundOff) {
        const ContentInfoPtr content = selection ? actedContent(*selection) : nullptr;
        if (!content) return;
        // Slider changes still waiting become a step of their own first, so undoing the mute does
        // not take them back too.
        recordPendingStep();
        {
            std::lock_guard lock(project_->mutex());
            // The title tells the present state and the tap reverses it: soundOn sets mute to
            // true, soundOff to false.
            content->mute = title == soundOn;
        }
        // Selecting the layer again has the titles chosen anew, now with the changed mute.
        selectLayer(selection);
        rebuildPlayer();
        commitHistory();
    } else if (title == music) {
        importMusic();
    } else if (title == trim) {
        openTrim();
    } else if (title == text) {
        textTool();
    } else if (title == deleteTitle) {
        deleteTool();
    }
}

void EditController::addMaskTool() {
    const BaseInfoPtr layer = selectedLayer_;
    if (!layer) return;
    // With maxContent 4, a layer of 3 passes (4 > 4 is false) and one of 4 is refused (5 > 4). The
    // check comes before recordPendingStep, so a refusal leaves the history alone.
    if (layer->contents.size() + 1 > layer->maxContent) {
        services_.navigator->showAlert(tr("You can't Add more!"));
        return;
    }
    recordPendingStep();
    ContentInfoPtr content;
    {
        std::lock_guard lock(project_->mutex());
        // The empty file name marks the slot as waiting for its photo; showToolsFor opens the
        // picker for such a slot.
        content = layer->addContent(ContentType::photo, QString());
        layer->selContentInfo = content;
        project_->layoutTimes();
    }
    timelineLayer_ = layer;
    timelineContent_ = content;
    parts().timelineSelect(layer, content);
    pickType_ = ToolType::mask_photo;
    parts().openPhotoPicker(ToolType::mask_photo);
}

void EditController::textTool() {
    const ProjectPtr style = toolCatalogue().firstTextTemplate();
    if (!style || style->textArray.isEmpty()) return;
    recordPendingStep();
    const TextInfoPtr text = style->textArray.first();
    TextInfoPtr added;
    {
        std::lock_guard lock(project_->mutex());
        const double total = backgroundsLength(*project_);
        text->text = QCoreApplication::translate("Catalogue", text->text.toUtf8().constData());
        text->setLineHeight(0.05);
        text->layerIndex = 100;
        // The span is taken from seekTime_ before it moves on. With 10 seconds in total, a text
        // added at 3 moves the time to 5, and one added at 9 moves it to 10, not 11.
        const ImportSpan span = importSpan(total, seekTime_, kAddedLayerLength);
        text->atTime = span.atTime;
        text->duration = span.duration;
        // The rebuild below seeks to the new time; past the end there is no frame to show.
        seekTime_ = qMin(seekTime_ + 2.0, total);
        added = project_->duplicateText(*text);
    }
    // The timeline is reloaded before selectLayer asks it to select the new text, which it has not
    // seen yet.
    parts().reloadTimeline();
    selectLayer(added);
    // selectLayer may already have opened the text panel at the textFromList height; this request
    // sets the textOnCanvas height. togglePanel would close the open panel instead.
    PanelRequest request = panelRequest(panels::textEditView, panelHeight::textOnCanvas);
    request.layer = added;
    showPanel(request);
    rebuildPlayer();
    commitHistory();
    beginTextEditing(added);
}

// Removes a whole layer when the timeline has music or a spare background selected; otherwise it
// acts on the chosen content of selectedLayer_.
void EditController::deleteTool() {
    const BaseInfoPtr timeline = timelineLayer_;
    // The project keeps at least one background: with a single one left, the delete falls through
    // to its content below.
    const bool lastBackground =
        timeline && timeline->mediaType == MediaType::bg && project_->bgArray.size() < 2;
    recordPendingStep();
    if (timeline && (timeline->mediaType == MediaType::music ||
                     (timeline->mediaType == MediaType::bg && !lastBackground))) {
        {
            std::lock_guard lock(project_->mutex());
            project_->removeLayer(timeline);
        }
        parts().reloadTimeline();
        timelineLayer_.reset();
        timelineContent_.reset();
        parts().timelineDropSelection();
        // The removed layer must not stay the one the panels' handlers act on.
        if (selectedLayer_ == timeline) {
            selectedLayer_.reset();
            parts().canvasDeselect();
        }
        rebuildPlayer();
        commitHistory();
        return;
    }
    const BaseInfoPtr layer = selectedLayer_;
    const ContentInfoPtr content = layer ? layer->selContentInfo : nullptr;
    if (!content) return;
    {
        // Files stay: undo may bring the content back, and the history clean-up removes them.
        std::lock_guard lock(project_->mutex());
        // A layer never drops below minContent: with a minimum of 2, the third content is removed,
        // but one of the last two is only emptied and its slot stays, with a fresh transform for
        // the next photo.
        if (layer->minContent == layer->contents.size()) {
            content->subTransInfo = std::make_shared<TransInfo>();
            content->replaceFile(ContentType::photo, QString());
        } else {
            layer->removeContent(content);
        }
        // The choice moves to the first content in either case, so it never points at a removed
        // one; null when none is left.
        layer->selContentInfo = layer->contents.isEmpty() ? nullptr : layer->contents.first();
        project_->layoutTimes();
    }
    parts().reloadTimeline();
    timelineLayer_ = layer;
    timelineContent_ = layer->selContentInfo;
    parts().timelineSelect(layer, timelineContent_);
    rebuildPlayer();
    commitHistory();
}

}  // namespace lumvik
