/*
 * Shows one folder through two lists held in a stack: content_ for the whole folder and results_
 * for matches. Each change of the search text first sets the query on the results' view model,
 * then showList picks the list to show, which also moves the edit buttons and the right to update
 * the bar. Both lists report to this object, which forwards their choices to its own delegate when
 * one is set. Editing in either list locks the search field until it ends.
 */
#include "lumvik/files/widgets/DirectoryViewController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lumvik::files {

namespace {

// Called once for each list, so the query set on the results leaves the folder's own list
// unfiltered, and sort mode and editing state are kept apart.
std::unique_ptr<DirectoryContentViewModel> makeListModel(const DirectoryViewModel& vm) {
    // Each list deletes through a service of its own.
    return std::make_unique<DirectoryContentViewModel>(
        vm.item, vm.fileSpecifications, vm.configuration, LocalStorageFileService::make());
}

}  // namespace

DirectoryViewController::DirectoryViewController(DirectoryViewModel viewModel, QWidget* parent)
    : ViewController(parent), viewModel_(std::move(viewModel)) {
    setObjectName("directoryScreen");
    // Both lists are made without a parent; adding them to lists_ below hands them to the widget
    // tree, which then deletes them.
    results_ = new DirectoryContentViewController(makeListModel(viewModel_));
    results_->setObjectName("searchResults");
    results_->updatesVisibleNavigationItem = false;
    content_ = new DirectoryContentViewController(makeListModel(viewModel_));
    content_->delegate = this;
    results_->delegate = this;

    auto* searchArea = new QWidget(this);
    searchArea->setObjectName("searchArea");
    searchArea->setAutoFillBackground(true);
    QPalette pal = searchArea->palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 244));
    searchArea->setPalette(pal);
    auto* searchBox = new QVBoxLayout(searchArea);
    searchBox->setContentsMargins(8, 7, 8, 7);
    searchBar_ = new QLineEdit(searchArea);
    searchBar_->setObjectName("searchBar");
    searchBar_->setPlaceholderText(QCoreApplication::translate("FolderBrowser", "Search"));
    searchBar_->setClearButtonEnabled(true);
    searchBar_->setStyleSheet(
        "QLineEdit { background: white; border: 1px solid rgb(200,199,204);"
        " border-radius: 8px; padding: 5px 8px; font-size: 15px; }");
    // Sends the field's events through eventFilter, the only place where this class learns that
    // the field gained focus.
    searchBar_->installEventFilter(this);
    searchBox->addWidget(searchBar_);

    lists_ = new QStackedWidget(this);
    // The first widget added becomes the stack's current one, so the screen opens on the folder's
    // list with search inactive.
    lists_->addWidget(content_);
    lists_->addWidget(results_);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(searchArea);
    box->addWidget(lists_, 1);

    // An empty field means no query rather than a query for an empty string: typing "a" passes "a"
    // and shows results_, erasing it passes nullopt and brings content_ back.
    connect(searchBar_, &QLineEdit::textChanged, this, [this](const QString& text) {
        results_->viewModel()->setSearchQuery(text.isEmpty() ? std::nullopt
                                                             : std::optional<QString>(text));
        showList(text.isEmpty() ? content_ : results_);
    });

    // The actions themselves are shared, not copied, so a button in the bar triggers the list's
    // own action.
    navigationItem()->setRightBarButtonItems(content_->navigationItem()->rightBarButtonItems());
    navigationItem()->setTitle(content_->navigationItem()->title());
    if (!viewModel_.finishButtonHidden) {
        auto* finish = new QAction(viewModel_.finishButtonTitle(), this);
        connect(finish, &QAction::triggered, this, &DirectoryViewController::handleFinishButtonTap);
        navigationItem()->setLeftBarButtonItems({finish});
    }
}

void DirectoryViewController::showList(DirectoryContentViewController* list) {
    // While the text goes from "a" to "ab" the results are already in sight, so the buttons and
    // flags are left alone.
    if (lists_->currentWidget() == list) return;
    DirectoryContentViewController* hidden = list == content_ ? results_ : content_;
    // The bar's edit button and Return act on the list in sight; the hidden one leaves edit mode.
    if (hidden->viewModel()->isEditing()) hidden->viewModel()->setEditing(false);
    hidden->updatesVisibleNavigationItem = false;
    list->updatesVisibleNavigationItem = true;
    lists_->setCurrentWidget(list);
    const QList<QAction*> buttons = list->navigationItem()->rightBarButtonItems();
    navigationItem()->setRightBarButtonItems(buttons);
    // The bar may be showing another item than this screen's own, or none, hence the null check.
    if (NavigationItem* visible = visibleNavigationItem()) visible->setRightBarButtonItems(buttons);
}

void DirectoryViewController::showEvent(QShowEvent* event) {
    ViewController::showEvent(event);
    // Rows can be walked with the keyboard as soon as the folder shows.
    if (!searchBar_->hasFocus())
        static_cast<DirectoryContentViewController*>(lists_->currentWidget())->focusList();
}

bool DirectoryViewController::isSearchActive() const {
    return lists_->currentWidget() == results_;
}

// Clearing a non-empty field emits textChanged, whose handler drops the query and shows content_.
// An empty field emits nothing, but then content_ is in sight already.
void DirectoryViewController::deactivateSearch() {
    searchBar_->clear();
    searchBar_->clearFocus();
}

bool DirectoryViewController::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: it goes on to the base class, so the field still takes the focus
    // as usual.
    if (watched == searchBar_ && event->type() == QEvent::FocusIn) searchBarTextDidBeginEditing();
    return ViewController::eventFilter(watched, event);
}

void DirectoryViewController::handleFinishButtonTap() {
    if (delegate) delegate->didFinish();
}

// Runs each time the field gains focus. The folder's list leaves edit mode, and the results take
// over its sort mode, since their view model keeps its own.
void DirectoryViewController::searchBarTextDidBeginEditing() {
    content_->setEditing(false, true);
    results_->viewModel()->setSortMode(content_->viewModel()->sortMode());
}

void DirectoryViewController::didSelectItem(const Item& item) {
    if (delegate) delegate->didSelectItem(item);
}

void DirectoryViewController::didRequestInfo(const Item& item) {
    if (delegate) delegate->didRequestInfo(item);
}

void DirectoryViewController::didChooseItems(const ItemList& items) {
    if (delegate) delegate->didChooseItems(items);
}

// dimmingView_ doubles as the flag for "already dimmed", so a repeated call with the same value
// neither stacks a second layer nor deletes twice. For that it must go back to null after the
// delete.
void DirectoryViewController::didChangeEditingStatus(bool editing) {
    QWidget* area = searchBar_->parentWidget();
    if (editing && !dimmingView_) {
        dimmingView_ = new QWidget(area);
        dimmingView_->setObjectName("dimmingView");
        dimmingView_->setStyleSheet("background: rgba(0,0,0,38);");
        dimmingView_->setGeometry(area->rect());
        dimmingView_->show();
        dimmingView_->raise();
    } else if (!editing && dimmingView_) {
        delete dimmingView_;
        dimmingView_ = nullptr;
    }
    searchBar_->setEnabled(!editing);
}

}  // namespace lumvik::files
