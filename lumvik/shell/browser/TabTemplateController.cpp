/*
 * Builds the template browser's widgets and connects them to browser_, which holds the category
 * and template state. A tab click or a layout before the screen has appeared marks a tab and asks
 * browser_ for its category; when categoryLoaded comes back, the strip is refilled and returns to
 * its first page. When the strip comes to rest, the centred page is passed to browser_, whose
 * signal decides whether Done is enabled. Done and Cancel are only forwarded, and the screen
 * closes when browser_ answers with dismissRequested.
 */
#include "lumvik/shell/browser/TabTemplateController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "lumvik/global/InterfaceText.h"
#include "lumvik/shell/browser/SnappingStripLayout.h"
#include "lumvik/shell/browser/TabCategoryCell.h"
#include "lumvik/shell/browser/TabTemplateCell.h"
#include "lumvik/shell/browser/TemplateStripView.h"

namespace lumvik {

TabTemplateController::TabTemplateController(const TemplateManager& catalogue, QWidget* parent)
    : QWidget(parent), browser_(catalogue) {
    setObjectName(QStringLiteral("TabTemplateController"));
    // close() also deletes the widget, so it has to be created with new and not touched by its
    // owner after dismissed().
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: none; font-size: 15px;"
        "  padding: 8px 14px; }"
        "QPushButton:hover { color: #c9b3ef; }"
        "QPushButton:disabled { color: #66666e; }"
        "QPushButton#doneAction { font-weight: bold; }"
        "QLabel { color: white; font-size: 16px; font-weight: bold; }"
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(6);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 0, 8, 0);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancelAction"));
    done_ = new QPushButton(tr("Done"), this);
    done_->setObjectName(QStringLiteral("doneAction"));
    auto* title = new QLabel(tr("Templates"), this);
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(cancel_);
    bar->addWidget(title, 1);
    bar->addWidget(done_);
    column->addLayout(bar);
    connect(cancel_, &QPushButton::clicked, this, &TabTemplateController::cancelAction);
    connect(done_, &QPushButton::clicked, this, &TabTemplateController::doneAction);

    categoryCollection_ = new QScrollArea(this);
    categoryCollection_->setObjectName(QStringLiteral("categoryCollection"));
    // The bars are hidden but still work: selectTab moves the row through the horizontal one.
    categoryCollection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryCollection_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryCollection_->setWidgetResizable(true);
    auto* tabsHolder = new QWidget;
    auto* tabsRow = new QHBoxLayout(tabsHolder);
    tabsRow->setContentsMargins(12, 0, 12, 0);
    tabsRow->setSpacing(4);
    for (int i = 0; i < browser_.categoryCount(); ++i) {
        auto* tab = new TabCategoryCell(catalogueText(browser_.category(i).category), tabsHolder);
        // i is captured by value and matches the position in tabs_. The tab is marked before the
        // load is requested, so the highlight does not wait for categoryLoaded.
        connect(tab, &TabCategoryCell::clicked, this, [this, i] {
            selectTab(i);
            browser_.loadCategory(i);
        });
        tabsRow->addWidget(tab);
        tabs_.append(tab);
    }
    tabsRow->addStretch();
    categoryCollection_->setWidget(tabsHolder);
    categoryCollection_->setFixedHeight(tabsHolder->sizeHint().height() + 4);
    column->addWidget(categoryCollection_);

    templateCollection_ = new TemplateStripView(this);
    // The layout belongs to the strip; this pointer is borrowed and valid only as long as
    // templateCollection_ is.
    snappingStripLayout_ = &templateCollection_->stripLayout();
    snappingStripLayout_->minimumLineSpacing = 20;
    // Both callbacks read browser_ at the moment of the call, so a changed project list reaches
    // the screen only after reloadData().
    templateCollection_->itemCount = [this] { return int(browser_.cloneProjects().size()); };
    templateCollection_->configureCell = [this](TabTemplateCell* cell, int row) {
        cell->play(browser_.cloneProjects().value(row));
    };
    column->addWidget(templateCollection_, 1);
    // The strip emits this before it invalidates its layout, so an item size set by firstLayout
    // already counts in the layout that follows.
    connect(templateCollection_, &TemplateStripView::boundsChanged, this, [this] {
        if (!didShow_) firstLayout();
    });
    connect(templateCollection_, &TemplateStripView::didEndDecelerating, this,
            &TabTemplateController::updateTemplateIndex);

    connect(&browser_, &TabTemplateBrowser::categoryLoaded, this,
            &TabTemplateController::categoryLoaded);
    connect(&browser_, &TabTemplateBrowser::templateIndexChanged, this,
            [this] { done_->setEnabled(browser_.canApply()); });
    connect(&browser_, &TabTemplateBrowser::dismissRequested, this,
            &TabTemplateController::dismiss);
    // Done stays off until templateIndexChanged arrives and canApply() agrees.
    done_->setEnabled(false);

    if (parent) {
        // The filter keeps the overlay as large as its parent on later resizes; the geometry set
        // here covers the size the parent already has.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

TabTemplateController::~TabTemplateController() = default;

void TabTemplateController::setDelegate(std::weak_ptr<TabTemplateDelegate> delegate) {
    browser_.delegate = std::move(delegate);
}

// Runs on each resize of the strip until didShow_ is set, and asks for the category again each
// time. Items are 9:16 at nine tenths of the strip's height: a strip 800 high gives 405 by 720.
void TabTemplateController::firstLayout() {
    const double h = 0.9 * templateCollection_->height();
    snappingStripLayout_->itemSize = QSizeF(h * 9 / 16, h);
    selectTab(browser_.categoryIndex());
    browser_.loadCategory(browser_.categoryIndex());
}

// An index out of range clears the mark from every tab and leaves the scroll position alone.
void TabTemplateController::selectTab(int index) {
    for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->setSelectedState(i == index);
    if (index < 0 || index >= tabs_.size()) return;
    // The chosen tab goes to the middle of the row, as far as the row lets it.
    QScrollBar* scroll = categoryCollection_->horizontalScrollBar();
    const QRect tab = tabs_[index]->geometry();
    // With a viewport 400 wide, a tab centred at 300 scrolls the row to 100; one centred at 120
    // would need -80, which the scroll bar limits to 0.
    scroll->setValue(tab.center().x() - categoryCollection_->viewport()->width() / 2);
}

void TabTemplateController::categoryLoaded() {
    templateCollection_->reloadData();
    // The strip starts again at the first template, where templateIndex now points.
    snappingStripLayout_->scrollToPage(0, false);
}

void TabTemplateController::updateTemplateIndex() {
    browser_.updateTemplateIndex(snappingStripLayout_->centeredPage());
}

void TabTemplateController::doneAction() {
    browser_.done();
}

void TabTemplateController::cancelAction() {
    browser_.cancel();
}

// The signal goes out first, while the screen still exists, because close() leads to its deletion.
void TabTemplateController::dismiss() {
    emit dismissed();
    close();
}

// The flag is set one turn of the event loop later, so resizes delivered while the screen is being
// shown still reach firstLayout.
void TabTemplateController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once the screen has appeared, its layouts keep the item size they had.
    QTimer::singleShot(0, this, [this] { didShow_ = true; });
}

void TabTemplateController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(23, 23, 28, 245));
}

// The event is only observed: the base result is returned, so the parent still handles its own
// resize.
bool TabTemplateController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumvik
