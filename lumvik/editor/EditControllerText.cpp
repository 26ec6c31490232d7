// The text panels' side of the editor: the selected text's size, opacity, alignment, colours,
// gradient, stroke, shadow, pattern, font and animation.
//
// A text is drawn into its raster when the preview is built, so a change of its look is shown by
// a new build of the preview. Slider drags send many changes a second: the builds they ask for
// are gathered into one every textRedrawDelay seconds, and the canvas frame follows at once.

#include <QPointer>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/imports/ImportRules.h"

namespace lumvik {

namespace {

constexpr double textRedrawDelay = 0.12;
const QString kUnsetColor = QStringLiteral("#000000");

}  // namespace

TextInfoPtr EditController::selectedText() const {
    if (!selectedLayer_ || selectedLayer_->mediaType != MediaType::text) return nullptr;
    return std::dynamic_pointer_cast<TextInfo>(selectedLayer_);
}

bool EditController::changeText(const std::function<void(TextInfo&)>& change, bool commit) {
    const TextInfoPtr text = selectedText();
    if (!text) return false;
    // A choice is a step of its own; slider values wait for their release.
    if (commit) recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        change(*text);
    }
    layoutSelection();
    redrawText();
    if (commit) commitHistory();
    return true;
}

void EditController::redrawText() {
    if (textRedrawPending_) return;
    textRedrawPending_ = true;
    QPointer<EditController> self(this);
    services_.scheduler->postAfter(textRedrawDelay, [self] {
        if (!self) return;
        self->textRedrawPending_ = false;
        if (self->leaving_ == Leaving::editing) self->rebuildPlayer();
    });
}

void EditController::textSizeChanged(double value) {
    changeText([value](TextInfo& text) { text.setLineHeight(value); }, false);
}

void EditController::textOpacityChanged(double value) {
    changeText([value](TextInfo& text) { text.opacity = static_cast<float>(value); }, false);
}

void EditController::textEditEnded() {
    commitHistory();
}

void EditController::textAlignmentChosen(int alignment) {
    changeText(
        [alignment](TextInfo& text) {
            if (alignment >= 0 && alignment <= 2)
                text.alignment = static_cast<AlignmentType>(alignment);
        },
        true);
}

void EditController::textColorChosen(const QString& color) {
    changeText(
        [&color](TextInfo& text) {
            text.startColor = text.middleColor = text.endColor = kUnsetColor;
            text.textPattern.clear();
            text.textColor = color;
        },
        true);
}

void EditController::textStyleChosen(const QString& textColor, const QString& strokeColor,
                                     double strokeWidth) {
    changeText(
        [&](TextInfo& text) {
            text.textColor = textColor;
            text.textStrokeColor = strokeColor;
            text.textStrokeWidth = strokeWidth;
        },
        true);
}

void EditController::gradientStartChosen(const QString& color) {
    changeText(
        [&color](TextInfo& text) {
            text.textPattern.clear();
            text.startColor = color;
        },
        true);
}

void EditController::gradientMiddleChosen(const QString& color) {
    changeText(
        [&color](TextInfo& text) {
            text.textPattern.clear();
            text.middleColor = color;
        },
        true);
}

void EditController::gradientEndChosen(const QString& color) {
    changeText(
        [&color](TextInfo& text) {
            text.textPattern.clear();
            text.endColor = color;
        },
        true);
}

void EditController::textStrokeColorChosen(const QString& color) {
    changeText([&color](TextInfo& text) { text.textStrokeColor = color; }, true);
}

void EditController::textStrokeWidthChanged(double value) {
    changeText([value](TextInfo& text) { text.textStrokeWidth = value; }, false);
}

void EditController::textShadowColorChosen(const QString& color) {
    changeText([&color](TextInfo& text) { text.textShadowColor = color; }, true);
}

void EditController::textShadowXChanged(double value) {
    changeText([value](TextInfo& text) { text.textShadowX = value; }, false);
}

void EditController::textShadowYChanged(double value) {
    changeText([value](TextInfo& text) { text.textShadowY = value; }, false);
}

void EditController::textPatternChosen(const QString& name) {
    changeText(
        [&name](TextInfo& text) {
            text.startColor = text.middleColor = text.endColor = kUnsetColor;
            text.textPattern = name;
        },
        true);
}

void EditController::setTextFont(const QString& fontName) {
    changeText([&fontName](TextInfo& text) { text.textFont = fontName; }, true);
}

void EditController::textAnimationSpeedChanged(double value) {
    const TextInfoPtr text = selectedText();
    if (!text) return;
    {
        std::lock_guard lock(project_->mutex());
        // A text without an animation record has no speed to change.
        if (text->filterGroup.baseArray.isEmpty() || !text->filterGroup.baseArray.first()) return;
        text->filterGroup.baseArray.first()->duration = value;
    }
    refreshPreview();
    redrawText();
}

void EditController::applyTextAnimation(const TextInfoPtr& style) {
    const TextInfoPtr text = selectedText();
    if (!text || !style) return;
    recordPendingStep();
    // The canvas lets the text go (which closes the text panel), then the style is copied once
    // the current event is over.
    selectedLayer_.reset();
    parts().canvasDeselect();
    showPanel(PanelRequest{});
    showTool(ToolType::none);
    pauseVideo();
    QPointer<EditController> self(this);
    services_.scheduler->post([self, text, style] {
        if (!self) return;
        {
            std::lock_guard lock(self->project_->mutex());
            text->copyStyle(*style);
        }
        self->rebuildPlayer();
        self->commitHistory();
    });
}

void EditController::addStyledText(const TextInfoPtr& style) {
    if (!style) return;
    recordPendingStep();
    TextInfoPtr added;
    {
        std::lock_guard lock(project_->mutex());
        const ImportSpan span =
            importSpan(backgroundsLength(*project_), seekTime_, kAddedLayerLength);
        style->atTime = span.atTime;
        style->duration = span.duration;
        added = TextInfo::initWithDictionary(style->toDictionary());
        project_->textArray.append(added);
        project_->rebuildLayerList();
    }
    parts().reloadTimeline();
    parts().timelineSelect(added, nullptr);
    timelineLayer_ = added;
    selectedLayer_ = added;
    parts().canvasSelect(added);
    rebuildPlayer();
    commitHistory();
}

}  // namespace lumvik
