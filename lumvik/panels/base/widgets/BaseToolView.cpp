/*
 * Lets a style sheet paint the background of each panel derived from this widget.
 */
#include "lumvik/panels/base/widgets/BaseToolView.h"

namespace lumvik {

BaseToolView::BaseToolView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
}

void BaseToolView::clearContent() {}

void BaseToolView::reloadContent() {}

}  // namespace lumvik
