/*
 * Shows a folder's list between a sort header and an editing toolbar and keeps them in step with
 * the view model, which holds the items, the selection and the editing state. Clicks and buttons
 * change the view model; its callbacks didChangeState, didChangeItems and didSelectItem refresh
 * the widgets or inform the delegate. Outside editing a click selects a single row for the
 * delegate, while in editing it toggles the row. The list, the header and the edit button are
 * disabled while a deletion runs.
 */
#include "lumvik/files/widgets/DirectoryContentViewController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"
#include "lumvik/files/widgets/CollectionViewHeader.h"
#include "lumvik/files/widgets/ItemCell.h"
#include "lumvik/files/widgets/ItemListView.h"

namespace lumvik::files {

// The list is flat: a valid parent is a row, which has no children.
int ItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(model_->itemsToDisplay().size());
}

// Supplies just the name, as text and for accessibility; ItemCell gets a row's content through the
// callbacks given to it.
QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return lastPathComponent(model_->item(index.row()).url);
    return {};
}

DirectoryContentViewController::DirectoryContentViewController(
    std::unique_ptr<DirectoryContentViewModel> model, QWidget* parent)
    : ViewController(parent), viewModel_(std::move(model)) {
    setObjectName("directoryContent");
    header_ = new CollectionViewHeader(this);
    header_->sortModeChangeAction = viewModel_->sortModeChangeAction();
    list_ = new ItemListView(this);
    listModel_ = new ItemListModel(viewModel_.get(), this);
    list_->setModel(listModel_);
    // The cell's callbacks hold the view model by plain pointer, so they must not be called once
    // this controller has released it.
    DirectoryContentViewModel* vm = viewModel_.get();
    cell_ = new ItemCell(
        list_, [vm](int row) { return vm->itemViewModel(row); },
        [vm](int row) {
            const auto rows = vm->selectedIndexPaths();
            return std::find(rows.begin(), rows.end(), row) != rows.end();
        });
    QPointer<DirectoryContentViewController> self(this);
    cell_->tapAction = [self](int row) {
        if (!self || !self->delegate) return;
        // The list may have shrunk since it was drawn. The negative check comes first, because -1
        // cast to size_t would be a huge number.
        if (row < 0 || size_t(row) >= self->viewModel_->itemsToDisplay().size()) return;
        // A copy: the delegate may change the list the row's item lives in.
        const Item tapped = self->viewModel_->item(row);
        self->delegate->didRequestInfo(tapped);
    };
    list_->setItemDelegate(cell_);
    connect(list_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { handleRowClick(index.row()); });
    // Rows activated in the list take the same path as clicked ones.
    connect(list_, &ItemListView::rowActivated, this, [this](int row) { handleRowClick(row); });

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("editToolbar");
    toolbar_->setStyleSheet(
        "QToolBar { background: rgb(248,248,248); border-top: 1px solid rgb(200,199,204); }"
        "QToolButton { color: rgb(21,126,251); font-size: 15px; padding: 4px 10px; }"
        "QToolButton:disabled { color: rgb(170,170,175); }");
    toolbar_->setFixedHeight(44);
    toolbar_->hide();

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(header_);
    box->addWidget(list_, 1);
    box->addWidget(toolbar_);

    // Connected last, since the callbacks use the widgets built above; the direct call then brings
    // these to the view model's present state.
    viewModel_->delegate = this;
    didChangeState();
}

DirectoryContentViewController::~DirectoryContentViewController() {
    // Cuts the view model off first, so that it cannot call back into a controller that is being
    // destroyed.
    viewModel_->delegate = nullptr;
}

void DirectoryContentViewController::handleRowClick(int row) {
    // When this returns true the click is used up, and the row is neither selected nor toggled.
    if (cell_->takeAccessoryClick()) return;
    if (!viewModel_->isEditing()) {
        viewModel_->selectItem(row);
        return;
    }
    const auto rows = viewModel_->selectedIndexPaths();
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) {
        viewModel_->deselectItem(row);
    } else {
        viewModel_->selectItem(row);
        list_->animateCheck(row);
    }
    // The cell reads the selection from the view model, not from the list widget, so the repaint
    // is requested by hand.
    list_->viewport()->update();
}

// Makes the first row current if none is, so the keyboard has a row to start from; an empty list
// just takes the focus.
void DirectoryContentViewController::focusList() {
    if (!list_->currentIndex().isValid() && listModel_->rowCount() > 0)
        list_->setCurrentIndex(listModel_->index(0, 0));
    list_->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the buttons on each change of state. The configuration decides which exist, the view
// model whether they are enabled: with canRemoveFiles as the one permission set, Delete stands
// alone at the far end behind the spacer.
void DirectoryContentViewController::updateToolbarItems() {
    const auto& a = viewModel_->configuration().actionsConfiguration;
    toolbar_->clear();
    if (a.canChooseDirectories || a.canChooseFiles) {
        QAction* choose =
            toolbar_->addAction(QCoreApplication::translate("FolderBrowser", "Choose"), this,
                                &DirectoryContentViewController::handleSelectButtonTap);
        choose->setEnabled(viewModel_->isChooseActionEnabled());
    }
    auto* space = new QWidget(toolbar_);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(space);
    if (a.canRemoveDirectories || a.canRemoveFiles) {
        QAction* remove =
            toolbar_->addAction(QCoreApplication::translate("FolderBrowser", "Delete"), this,
                                &DirectoryContentViewController::handleDeleteButtonTap);
        remove->setEnabled(viewModel_->isDeleteActionEnabled());
    }
}

void DirectoryContentViewController::didChangeState() {
    updateToolbarItems();
    const auto& a = viewModel_->configuration().actionsConfiguration;
    const bool deleting = viewModel_->fileService()->isDeletionInProgress();
    // One edit button for the list's life: the bar may still show it while another screen is on
    // top.
    const bool editable =
        a.canChooseDirectories || a.canChooseFiles || a.canRemoveDirectories || a.canRemoveFiles;
    if (editable && !editAction_) {
        editAction_ = new QAction(this);
        connect(editAction_, &QAction::triggered, this,
                &DirectoryContentViewController::handleEditButtonTap);
    }
    if (editAction_) {
        editAction_->setText(viewModel_->editActionTitle());
        editAction_->setEnabled(!deleting);
    }
    const QString title = lastPathComponent(viewModel_->url());
    // The screen shown may be a container of this one with its own navigation item. With
    // updatesVisibleNavigationItem set, that item gets the same button and title; a null one is
    // skipped.
    NavigationItem* visible = updatesVisibleNavigationItem ? visibleNavigationItem() : nullptr;
    for (NavigationItem* item : {navigationItem(), visible}) {
        if (!item) continue;
        item->setRightBarButtonItem(editAction_);
        item->setTitle(title);
    }
    list_->setEnabled(!deleting);
    header_->setEnabled(!deleting);
    setEditing(viewModel_->isEditing(), true);
    list_->viewport()->update();
}

// The early return stops a loop: if the view model answers its setEditing() with didChangeState(),
// that calls this method again and finds the list already switched. The list must therefore be
// changed before the view model.
void DirectoryContentViewController::setEditing(bool editing, bool animated) {
    if (editing == list_->isEditing()) return;
    list_->setEditing(editing, animated);
    toolbar_->setVisible(editing);
    viewModel_->setEditing(editing);
}

void DirectoryContentViewController::didChangeItems() {
    listModel_->reload();
    // Moves the header's check to the mode in force without starting another sort.
    header_->setSelectedSegment(viewModel_->sortMode() == SortMode::name ? 0 : 1);
}

void DirectoryContentViewController::didSelectItem(const Item& item) {
    if (delegate) delegate->didSelectItem(item);
}

void DirectoryContentViewController::handleEditButtonTap() {
    viewModel_->setEditing(!viewModel_->isEditing());
    // The delegate gets the state read back from the view model, not the one asked for.
    if (delegate) delegate->didChangeEditingStatus(viewModel_->isEditing());
}

void DirectoryContentViewController::handleSelectButtonTap() {
    if (delegate) delegate->didChooseItems(viewModel_->selectedItems());
}

void DirectoryContentViewController::handleDeleteButtonTap() {
    showActivityIndicator();
    QPointer<DirectoryContentViewController> self(this);
    viewModel_->deleteItems(viewModel_->selectedIndexPaths(), [self](const VoidResult& result) {
        // The controller may be closed before the answer comes; the rest is then skipped.
        if (!self) return;
        self->hideActivityIndicator();
        if (!result.isSuccess()) showErrorAlert(result.error().localizedDescription, self);
        // Editing ends after a failure as well as after a success.
        self->viewModel_->setEditing(false);
        if (self->delegate) self->delegate->didChangeEditingStatus(self->viewModel_->isEditing());
    });
    // Run after deleteItems(), so that it sees a deletion in progress and disables the list, the
    // header and the edit button until the next change of state.
    didChangeState();
}

}  // namespace lumvik::files
