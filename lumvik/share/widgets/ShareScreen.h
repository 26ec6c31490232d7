#pragma once
// The share screen: laid over the screen that opened it (which stays visible, dimmed), a panel
// with the targets for the exported movie. A click outside the panel closes it, as the close
// button does. The Instagram and social-camera targets need a phone: here they say so.
//
// Threads: GUI thread.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "lumvik/share/ShareController.h"

class QLabel;
class QPushButton;

namespace lumvik {

// The desktop's side of the share screen: message boxes, the save dialog, the file manager and
// the clipboard.
class WidgetShareDesktop : public ShareDesktop {
  public:
    explicit WidgetShareDesktop(QWidget* owner) : owner_(owner) {}
    void showAlert(const QString& message) override;
    QString chooseSavePath(const QString& suggestedPath) override;
    void showInFolder(const QString& path, std::function<void(bool opened)> done) override;
    void copyToClipboard(const QString& text, const QList<QUrl>& files) override;

  private:
    QPointer<QWidget> owner_;
};

class ShareScreen : public QWidget {
    Q_OBJECT
  public:
    // Covers parent; the copy of moviePath is made at once. desktop: null for the real one.
    // targets: the desktop's stand-ins where null, with the settings file's links when none is
    // given.
    ShareScreen(const QString& moviePath, QWidget* parent,
                std::shared_ptr<ShareDesktop> desktop = nullptr, const QString& videosFolder = {},
                ShareTargets targets = {});

    ShareController& controller() { return *controller_; }
    QPushButton* button(const QString& objectName) const;

  signals:
    // The screen has closed (and deletes itself).
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* addTarget(const QString& objectName, const QString& text, bool enabled);
    void close();

    ShareController* controller_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace lumvik
