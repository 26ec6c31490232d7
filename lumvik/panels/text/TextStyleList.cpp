/*
 * Keeps working copies of one category's styles: loadStyles() fills the list, and
 * styleForDisplay() and tap() index into it. Words and font written for a preview stay in the
 * copy, so a later tap reports them too.
 */
#include "lumvik/panels/text/TextStyleList.h"

namespace lumvik {

QString TextStyleList::categoryTitle(int index) const {
    if (index < 0 || index >= catalogue_.categories.size()) return {};
    return catalogue_.categories[index].category;
}

void TextStyleList::loadStyles(int index) {
    styleList_.clear();
    if (index < 0 || index >= catalogue_.categories.size()) return;
    // Null entries are skipped, so after one the list's indexes no longer match the category's.
    for (const ProjectPtr& style : catalogue_.categories[index].templates)
        if (style) styleList_.append(Project::initWithDictionary(style->toDictionary()));
}

ProjectPtr TextStyleList::styleForDisplay(int index) {
    if (index < 0 || index >= styleList_.size()) return nullptr;
    const ProjectPtr& style = styleList_[index];
    if (inputText && !addType && !style->textArray.isEmpty()) {
        const TextInfoPtr& text = style->textArray.first();
        text->text = inputText->text;
        text->textFont = inputText->textFont;
    }
    return style;
}

std::optional<double> TextStyleList::tap(int index, TextStlDelegate* delegate) {
    if (index < 0 || index >= styleList_.size()) return std::nullopt;
    const ProjectPtr& style = styleList_[index];
    if (style->textArray.isEmpty()) return std::nullopt;
    // A pointer of its own, not a reference into the list, because the delegate might call
    // loadStyles() before the duration is read.
    const TextInfoPtr text = style->textArray.first();
    if (delegate) {
        if (addType)
            delegate->addStyledText(text);
        else
            delegate->applyTextAnimation(text);
    }
    if (text->filterGroup.baseArray.isEmpty() || !text->filterGroup.baseArray.first())
        return std::nullopt;
    return text->filterGroup.baseArray.first()->duration;
}

}  // namespace lumvik
