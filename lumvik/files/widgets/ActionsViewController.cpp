/*
 * Stacks a content screen over a toolbar of fixed height and turns taps on its buttons into
 * delegate calls. The constructor builds the buttons and binds them to the two handlers. These
 * just forward, so the delegate decides what an action does, and with a null delegate a tap does
 * nothing.
 */
#include "lumvik/files/widgets/ActionsViewController.h"

#include <QCoreApplication>
#include <QToolBar>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"

namespace lumvik::files {

ActionsViewController::ActionsViewController(ViewController* content,
                                             ActionsViewControllerDelegate* d, QWidget* parent)
    : ViewController(parent), delegate(d), content_(content) {
    setObjectName("actionsScreen");
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("actionsToolbar");
    toolbar_->setFixedHeight(44);
    toolbar_->setStyleSheet(
        "QToolBar { background: rgb(248,248,248); border-top: 1px solid rgb(200,199,204); }"
        "QToolButton { color: rgb(21,126,251); font-size: 15px; padding: 4px 10px; }");
    // QT_TRANSLATE_NOOP marks the texts for extraction and leaves them unchanged; localized() is
    // applied to them in the loop below.
    const std::pair<const char*, DesktopAction> shares[] = {
        {QT_TRANSLATE_NOOP("FolderBrowser", "Open"), DesktopAction::openWithDefaultApplication},
        {QT_TRANSLATE_NOOP("FolderBrowser", "Show in Folder"), DesktopAction::showInFileManager},
        {QT_TRANSLATE_NOOP("FolderBrowser", "Copy Path"), DesktopAction::copyPath},
    };
    // The action is copied into the lambda, as the loop variable is gone by the time the button is
    // tapped.
    for (const auto& [text, action] : shares)
        toolbar_->addAction(localized(text), this, [this, a = action] { handleShareButtonTap(a); });
    // An empty expanding widget takes up the free width and so pushes the trash button to the far
    // end.
    auto* space = new QWidget(toolbar_);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(space);
    QAction* trash = toolbar_->addAction(QCoreApplication::translate("FolderBrowser", "Delete"),
                                         this, &ActionsViewController::handleTrashButtonTap);
    trash->setObjectName("trash");

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(content_, 1);
    box->addWidget(toolbar_);
    // The title is copied once, so the content must have its title before this container is built.
    navigationItem()->setTitle(content_->navigationItem()->title());
}

void ActionsViewController::handleShareButtonTap(DesktopAction action) {
    if (delegate) delegate->didRequestShare(action);
}

void ActionsViewController::handleTrashButtonTap() {
    if (delegate) delegate->didRequestRemoval();
}

}  // namespace lumvik::files
