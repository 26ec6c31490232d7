/*
 * Nests a scroll area, a stack of screens and the tab widget, and lets the navigator put screens
 * over the tabs. A resize or a change of screen runs fitContent, which decides whether the stack
 * may shrink with the window or must scroll. A close goes through closeEvent to the navigator. A
 * refusal keeps the window open until closeApproved starts a new close, and the relay brings in
 * closes that a modal box would otherwise swallow.
 */
#include "lumvik/shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "lumvik/shell/ModalCloseRelay.h"
#include "lumvik/shell/ProjectController.h"
#include "lumvik/shell/TemplateController.h"

namespace lumvik {

QWidget* makeTutorialPlaceholder(QWidget* parent) {
    auto* page = new QLabel(parent);
    page->setObjectName(QStringLiteral("TutorialPlaceholder"));
    page->setAlignment(Qt::AlignCenter);
    page->setWordWrap(true);
    page->setMargin(24);
    page->setText(QObject::tr("The tutorial videos cannot be played in this version yet."));
    return page;
}

MainWindow::MainWindow(ShellContext context, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Lumvik"));
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("windowScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    // The stack grows with the viewport but not below its minimum size; under that the area
    // scrolls, which is what fitContent relies on.
    scroller_->setWidgetResizable(true);
    stack_ = new QStackedWidget(scroller_);
    stack_->setObjectName(QStringLiteral("screens"));
    tabs_ = new QTabWidget(stack_);
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(true);
    stack_->addWidget(tabs_);
    scroller_->setWidget(stack_);
    setCentralWidget(scroller_);
    // Made after the tabs are in the stack: the navigator takes the stack's current widget as the
    // root it never pops.
    navigator_ = new Navigator(stack_, this);
    // Filled in before the controllers are made, because ProjectController keeps its own copy of
    // context and would not see a later change.
    context.navigator = navigator_;
    // Queued: the screen that settled is still on its way out (it pops after it settles).
    connect(navigator_, &Navigator::closeApproved, this, &QWidget::close, Qt::QueuedConnection);
    closeRelay_ = std::make_unique<ModalCloseRelay>(this, [this] { closeWhileBlocked(); });
    qApp->installNativeEventFilter(closeRelay_.get());

    templates_ = new TemplateController(context, tabs_);
    projects_ = new ProjectController(context, tabs_);
    tabs_->addTab(templates_, tr("Home"));
    tabs_->addTab(projects_, tr("Projects"));
    tabs_->addTab(
        context.tutorialFactory ? context.tutorialFactory(tabs_) : makeTutorialPlaceholder(tabs_),
        tr("Tutorial"));
    tabs_->tabBar()->setExpanding(true);
    // With no screen at all, available stays empty: the sizes below then ignore the desktop and
    // the window is not moved.
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    contentLeast_ = smallestSize(context.idiom);
    setMinimumSize(leastSize(context.idiom, available));
    resize(defaultSize(context.idiom, available));
    connect(stack_, &QStackedWidget::currentChanged, this, &MainWindow::fitContent);
    // The tabs became current before the connection above, so the first fit has to be made by
    // hand.
    fitContent();
    // Centred, frame included, in what the desktop's bars leave: the title bar is never above
    // the screen's top.
    if (!available.isEmpty()) {
        // A 1180x820 window in 1920x1040 leaves 724x172 after the 16x48 allowance and moves by
        // (362, 86).
        const QSize spare = available.size() - size() - frameAllowance;
        move(available.topLeft() + QPoint(qMax(0, spare.width() / 2), qMax(0, spare.height() / 2)));
    }
}

QSize MainWindow::defaultSize(DeviceIdiom idiom, const QRect& available) {
    const QSize wanted = idiom == DeviceIdiom::phone ? QSize(390, 844) : QSize(1180, 820);
    if (available.isEmpty()) return wanted;
    // For the pad layout in 1366x728, 1180x820 is cut to 1180x680; the least size, 1008x640,
    // changes nothing there.
    return wanted.boundedTo(available.size() - frameAllowance)
        .expandedTo(leastSize(idiom, available));
}

QSize MainWindow::leastSize(DeviceIdiom idiom, const QRect& available) {
    // Below this the window is of no use: a desktop that leaves less has it larger than its room.
    constexpr QSize kUsable(320, 240);
    const QSize least = smallestSize(idiom);
    if (available.isEmpty()) return least;
    // Enlarged last, so kUsable wins over the room: 800x600 gives the pad layout 784x552, but
    // 300x200 gives 320x240.
    return least.boundedTo(available.size() - frameAllowance).expandedTo(kUsable);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitContent();
}

void MainWindow::fitContent() {
    // Set, not left to the pages' hints: the stack would be as large as its largest page.
    QSize least(1, 1);
    if (stack_->currentWidget() != tabs_) {
        least = contentLeast_;
        // The vertical bar takes its width from the viewport; keeping the full least width would
        // bring up a horizontal bar too.
        if (scroller_->maximumViewportSize().height() < least.height())
            least.rwidth() -= scroller_->verticalScrollBar()->sizeHint().width();
    }
    if (stack_->minimumSize() != least) stack_->setMinimumSize(least);
}

QSize MainWindow::smallestSize(DeviceIdiom idiom) {
    // 1024 less the frame's allowance: the framed window fits a 1024-wide screen.
    return idiom == DeviceIdiom::phone ? QSize(360, 640)
                                       : QSize(1024 - frameAllowance.width(), 640);
}

MainWindow::~MainWindow() {
    // The relay is still alive here; closeRelay_ frees it after this body.
    qApp->removeNativeEventFilter(closeRelay_.get());
}

void MainWindow::closeWhileBlocked() {
    if (!navigator_->requestClose()) return;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    // Qt dropped the original request, so a new close is posted, to run once the box's closing has
    // unwound. It reaches closeEvent, which asks the top screen again.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (navigator_->requestClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace lumvik
