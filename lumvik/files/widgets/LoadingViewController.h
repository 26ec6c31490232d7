#pragma once
// A screen that loads an item through a file service with a spinner showing, then embeds the
// screen its builder makes for the loaded item (and takes over that screen's title and buttons);
// a failure shows the error alert and leaves the screen empty. GUI thread.

#include <functional>
#include <memory>
#include <optional>

#include "lumvik/files/FileService.h"
#include "lumvik/files/widgets/ViewController.h"

namespace lumvik::files {

class ErrorViewControllerDelegate {
  public:
    virtual ~ErrorViewControllerDelegate() = default;
    virtual void didFinish() = 0;
};

class LoadingViewController : public ViewController {
    Q_OBJECT
  public:
    using Builder = std::function<ViewController*(const LoadedItem&)>;
    LoadingViewController(const std::optional<Item>& item, std::shared_ptr<FileService> service,
                          Builder builder, QWidget* parent = nullptr);

    // The embedded screen, once loaded.
    ViewController* contentViewController() const { return content_; }

  private:
    void finish(const Result<LoadedItem>& result);

    Builder builder_;
    ViewController* content_ = nullptr;
};

// A message in the middle of the screen, with a "Cancel" button that closes the browser on its
// first screen.
class ErrorViewController : public ViewController {
    Q_OBJECT
  public:
    ErrorViewController(const QString& errorDescription, bool finishButtonHidden,
                        QWidget* parent = nullptr);
    ErrorViewControllerDelegate* delegate = nullptr;  // not owned
    const QString& errorDescription() const { return errorDescription_; }
    void handleFinishButtonTap();

  private:
    QString errorDescription_;
};

}  // namespace lumvik::files
