/*
 * Builds two checkable buttons as an exclusive pair and turns a click into a sort mode for
 * sortModeChangeAction. Index 0 stands for the name and 1 for the date in the group's ids, the
 * selected segment and the handler. Setting the segment from code moves the check without calling
 * the action, because idClicked is emitted for clicks alone.
 */
#include "lumvik/files/widgets/CollectionViewHeader.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>

namespace lumvik::files {

CollectionViewHeader::CollectionViewHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("sortHeader");
    setFixedHeight(44);
    auto* control = new QWidget(this);
    control->setFixedWidth(160);
    auto* segments = new QHBoxLayout(control);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    auto* group = new QButtonGroup(this);
    const QString style =
        "QToolButton { border: 1px solid rgb(21,126,251); color: rgb(21,126,251); background: "
        "white;"
        " padding: 3px; font-size: 13px; }"
        "QToolButton:checked { background: rgb(21,126,251); color: white; }";
    int id = 0;
    // Fills the two member pointers through their addresses; the order sets the ids, so name_ gets
    // 0 and date_ gets 1.
    for (QToolButton** b : {&name_, &date_}) {
        *b = new QToolButton(control);
        (*b)->setCheckable(true);
        (*b)->setStyleSheet(style);
        (*b)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        segments->addWidget(*b);
        group->addButton(*b, id++);
    }
    name_->setText(QCoreApplication::translate("FolderBrowser", "Name"));
    date_->setText(QCoreApplication::translate("FolderBrowser", "Date"));
    name_->setChecked(true);
    auto* box = new QHBoxLayout(this);
    box->addStretch();
    box->addWidget(control);
    box->addStretch();
    connect(group, &QButtonGroup::idClicked, this,
            &CollectionViewHeader::handleSegmentedControlValueChanged);
}

// Checking one button unchecks the other through the exclusive group; an index other than 0
// selects the date.
void CollectionViewHeader::setSelectedSegment(int index) {
    (index == 0 ? name_ : date_)->setChecked(true);
}

// Testing one button is enough: the constructor checks name_, and the exclusive group keeps one of
// the two checked.
int CollectionViewHeader::selectedSegment() const {
    return date_->isChecked() ? 1 : 0;
}

void CollectionViewHeader::handleSegmentedControlValueChanged(int index) {
    // The group knows just the ids 0 and 1, so another index is a programming error and ends the
    // program.
    if (index != 0 && index != 1) qFatal("Unknown sort segment %d", index);
    sortModeChangeAction(index == 0 ? SortMode::name : SortMode::date);
}

}  // namespace lumvik::files
