#pragma once
// The sticker picker as a screen of its own (the phone layout): a modal dialog over the editor
// that opens on category 0 with its title selected. A sticker tapped is handed to the delegate
// and the screen closes; so does a click outside its two lists, and backAction. Every way out
// stops the previews first. GUI thread.

#include <QDialog>

#include "lumvik/panels/media/widgets/StickerPickerContent.h"

namespace lumvik {

class StickerController : public QDialog {
    Q_OBJECT
  public:
    explicit StickerController(const StickerManager& catalogue, QWidget* parent = nullptr);

    void setDelegate(StickerDelegate* delegate) { content_->setDelegate(delegate); }
    StickerPickerContent* content() const { return content_; }
    void backAction();

    // Shown over the whole of its parent's window, as the phone's full-screen screen: no strip of
    // the editor stays in sight beside or below it.
    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void leave();

    StickerPickerContent* content_;
};

}  // namespace lumvik
