/*
 * Keeps screens in a stacked widget, last one on top, and rebuilds the bar above them from the top
 * screen's navigation item. Pushing, popping and replacing change the stack first and then call
 * updateBar, which reads the new top and refills both button groups through fill. Screens on the
 * stack belong to it and are deleted when they leave. A change to a navigation item refreshes the
 * bar only while its screen is on top.
 */
#include "lumvik/files/widgets/NavigationController.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/ElidedLabel.h"
#include "lumvik/files/widgets/ViewController.h"

namespace lumvik::files {

namespace {

QToolButton* makeBarButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // The action supplies text, enabled state and click handling, so later changes to it show on
    // the button by themselves.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setStyleSheet(
        "QToolButton { color: rgb(21,126,251); font-size: 15px; padding: 4px 8px; }"
        "QToolButton:disabled { color: rgb(170,170,175); }");
    return button;
}

}  // namespace

NavigationController::NavigationController(QWidget* parent) : QWidget(parent) {
    setObjectName("navigationController");
    bar_ = new QWidget(this);
    bar_->setObjectName("navigationBar");
    bar_->setFixedHeight(44);
    bar_->setAutoFillBackground(true);
    QPalette pal = bar_->palette();
    pal.setColor(QPalette::Window, QColor(248, 248, 248));
    bar_->setPalette(pal);
    auto* grid = new QGridLayout(bar_);
    grid->setContentsMargins(8, 0, 8, 0);
    auto* left = new QWidget(bar_);
    auto* right = new QWidget(bar_);
    leftLayout_ = new QHBoxLayout(left);
    rightLayout_ = new QHBoxLayout(right);
    for (auto* l : {leftLayout_, rightLayout_}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
    }
    // Each group holds one permanent stretch, last on the left and first on the right. fill counts
    // on exactly this layout.
    leftLayout_->addStretch();
    rightLayout_->insertStretch(0);
    // A long folder or file name is cut short: the bar never widens the window.
    title_ = new ElidedLabel(QString(), 17, Qt::ElideMiddle, bar_);
    title_->setObjectName("navigationTitle");
    QFont font = title_->font();
    font.setBold(true);
    title_->setFont(font);
    grid->addWidget(left, 0, 0, Qt::AlignLeft);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(right, 0, 2, Qt::AlignRight);
    // Equal stretch on both sides and double in the middle favours a centred title.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    pal.setColor(QPalette::Window, separatorGray());
    line->setPalette(pal);

    stack_ = new QStackedWidget(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar_);
    box->addWidget(line);
    box->addWidget(stack_, 1);
    // Needs stack_ to exist already; with no screens it gives an empty title and no buttons.
    updateBar();
}

void NavigationController::pushViewController(ViewController* screen, bool) {
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
    // A covered screen may change its item freely: the bar reads it afresh once the screen is on
    // top again.
    connect(screen->navigationItem(), &NavigationItem::changed, this, [this, screen] {
        if (topViewController() == screen) updateBar();
    });
    updateBar();
    emit stackChanged();
}

void NavigationController::popViewController(bool) {
    // The last remaining screen can't be popped.
    if (stack_->count() < 2) return;
    QWidget* top = stack_->widget(stack_->count() - 1);
    stack_->removeWidget(top);
    top->hide();
    // Deletion waits for the event loop, since the call may come from a signal of this very
    // screen.
    top->deleteLater();
    stack_->setCurrentIndex(stack_->count() - 1);
    updateBar();
    emit stackChanged();
}

// The screens now on the stack are deleted, so the new list must not contain them. Each push emits
// stackChanged and so does the end: two screens give three signals, an empty list one.
void NavigationController::setViewControllers(const QList<ViewController*>& screens, bool) {
    while (stack_->count() > 0) {
        QWidget* w = stack_->widget(0);
        stack_->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    for (ViewController* s : screens) pushViewController(s, false);
    updateBar();
    emit stackChanged();
}

// Listed from the bottom up. The cast relies on pushViewController being the only place that adds
// to the stack.
QList<ViewController*> NavigationController::viewControllers() const {
    QList<ViewController*> out;
    for (int i = 0; i < stack_->count(); ++i)
        out << static_cast<ViewController*>(stack_->widget(i));
    return out;
}

ViewController* NavigationController::topViewController() const {
    return stack_->count() ? static_cast<ViewController*>(stack_->widget(stack_->count() - 1))
                           : nullptr;
}

QToolButton* NavigationController::barButton(const QString& text) const {
    // Replaced buttons remain children of the bar until their delayed deletion; the visibility
    // test skips them. It also means that nothing is found while the bar itself isn't shown.
    for (QToolButton* b : bar_->findChildren<QToolButton*>())
        if (b->text() == text && b->isVisible()) return b;
    return nullptr;
}

QString NavigationController::barTitle() const {
    return title_->text();
}

void NavigationController::fill(QHBoxLayout* layout, const QList<QAction*>& actions,
                                bool withBack) {
    const bool left = layout == leftLayout_;
    // Takes out everything but the stretch. On the left the buttons come before it, so index 0 is
    // removed; on the right they follow it, so index 1 is.
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(left ? 0 : 1);
        if (QWidget* w = item->widget()) {
            w->hide();
            // The button may be the one whose click led here, as when Back pops a screen, so it is
            // hidden now and deleted later. Deleting the layout item below doesn't delete the
            // widget.
            w->deleteLater();
        }
        delete item;
    }
    int at = left ? 0 : 1;
    if (withBack) {
        auto* back =
            new QAction(QStringLiteral("‹ ") + QCoreApplication::translate("FolderBrowser", "Back"),
                        layout->parentWidget());
        connect(back, &QAction::triggered, this, [this] { popViewController(true); });
        QToolButton* b = makeBarButton(back, layout->parentWidget());
        // The button now owns its action and takes it along when deleted. Actions from a
        // navigation item keep their owner, because they outlast the buttons made for them.
        back->setParent(b);
        layout->insertWidget(at++, b);
        b->show();
    }
    for (QAction* a : actions) {
        QToolButton* b = makeBarButton(a, layout->parentWidget());
        layout->insertWidget(at++, b);
        b->show();
    }
}

void NavigationController::updateBar() {
    ViewController* top = topViewController();
    NavigationItem* item = top ? top->navigationItem() : nullptr;
    title_->setText(item ? item->title() : QString());
    // Back appears from the second screen on and comes before the screen's own left buttons.
    fill(leftLayout_, item ? item->leftBarButtonItems() : QList<QAction*>{}, stack_->count() > 1);
    fill(rightLayout_, item ? item->rightBarButtonItems() : QList<QAction*>{}, false);
}

}  // namespace lumvik::files
