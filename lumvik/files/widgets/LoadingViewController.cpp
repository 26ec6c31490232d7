/*
 * Runs one load from construction to its end and shows either the built screen or an alert; a
 * second, independent screen shows a fixed message. The constructor starts the load and finish
 * receives the outcome, for a missing item as well as for a service reply. The spinner starts
 * before the request, so finish can hide it in either case.
 */
#include "lumvik/files/widgets/LoadingViewController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"

namespace lumvik::files {

LoadingViewController::LoadingViewController(const std::optional<Item>& item,
                                             std::shared_ptr<FileService> service, Builder builder,
                                             QWidget* parent)
    : ViewController(parent), builder_(std::move(builder)) {
    setObjectName("loadingScreen");
    showActivityIndicator();
    // The reply may come after the screen was deleted; the guarded pointer is then null and the
    // result is dropped.
    QPointer<LoadingViewController> self(this);
    auto completion = [self](const Result<LoadedItem>& result) {
        if (self) self->finish(result);
    };
    if (!item) {
        // Reported once the screen is on the stack, so the alert shows over it.
        postToMainThread(
            [completion] { completion(Result<LoadedItem>::failure(incorrectItemError())); });
        // Without an item the service isn't used at all.
        return;
    }
    service->load(*item, completion);
}

void LoadingViewController::finish(const Result<LoadedItem>& result) {
    hideActivityIndicator();
    if (!result.isSuccess()) {
        showErrorAlert(result.error().localizedDescription, this);
        return;
    }
    // An absent builder, or one that returns null, leaves the screen empty without an alert.
    ViewController* screen = builder_ ? builder_(result.value()) : nullptr;
    if (!screen) return;
    content_ = screen;
    addChildViewController(screen);
    // Title and buttons are copied once, here, so the builder must have set them by the time it
    // returns.
    navigationItem()->setTitle(screen->navigationItem()->title());
    navigationItem()->setRightBarButtonItems(screen->navigationItem()->rightBarButtonItems());
    navigationItem()->setLeftBarButtonItems(screen->navigationItem()->leftBarButtonItems());
}

ErrorViewController::ErrorViewController(const QString& errorDescription, bool finishButtonHidden,
                                         QWidget* parent)
    : ViewController(parent), errorDescription_(errorDescription) {
    setObjectName("errorScreen");
    auto* label = new QLabel(errorDescription_, this);
    label->setObjectName("errorDescription");
    label->setAlignment(Qt::AlignCenter);
    auto* box = new QVBoxLayout(this);
    box->addWidget(label, 0, Qt::AlignCenter);
    if (!finishButtonHidden) {
        auto* cancel = new QAction(QCoreApplication::translate("FolderBrowser", "Cancel"), this);
        connect(cancel, &QAction::triggered, this, &ErrorViewController::handleFinishButtonTap);
        // With the button hidden, the navigation item gets no left button from here.
        navigationItem()->setLeftBarButtonItems({cancel});
    }
}

// Without a delegate the tap does nothing.
void ErrorViewController::handleFinishButtonTap() {
    if (delegate) delegate->didFinish();
}

}  // namespace lumvik::files
