#pragma once
// The media panels as a part of the editor screen: one of each panel, made once in the editor's
// panel area with the editor as their delegate, and a small host that lays one panel at a time
// in (clearContent on the one leaving, reloadContent on the one coming in once it has its
// size). Asking for the panel that is shown closes it, as choosing a tool twice does. The
// timeline's add button opens the background panel in add mode (showBackgroundPanel); a change
// of the tool bar closes a media panel that is open. GUI thread.

#include <QPointer>
#include <memory>

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class BgView;
class EditorWidget;
class MediaPanelsDelegate;
class MediaToolView;
class MusicView;
class StickerAnimationView;
class StickerController;
class StickerView;
class SharedManager;
class EditController;

class MediaPanels : public EditorParts {
  public:
    enum class Panel { sticker, stickerAnimation, background, musicTrim };

    MediaPanels(EditorWidget& editor, const SharedManager& catalogues);
    ~MediaPanels() override;

    // The tools of the media panels: each toggles its panel, seeded as the tool bar does.
    void toggle(Panel panel);
    // The phone layout's sticker screen, modal over the editor.
    StickerController* presentStickerScreen();

    // Lays panel in at height (the tool-area height of a phone; the desktop gives the panel the
    // height it asks for), or closes the shown one with null.
    void showPanel(MediaToolView* panel, double height);
    MediaToolView* shownPanel() const;

    StickerView* stickerView() const;
    StickerAnimationView* stickerAnimView() const;
    BgView* bgView() const;
    MusicView* musicView() const;
    MediaPanelsDelegate* delegate() const { return delegate_; }

    // EditorParts
    void showTool(ToolType tool) override;
    void showBackgroundPanel(bool isAdd, double height) override;
    void closePanel() override;

  private:
    EditorWidget& editor_;
    const SharedManager& catalogues_;
    MediaPanelsDelegate* delegate_;
    QPointer<StickerView> stickerView_;
    QPointer<StickerAnimationView> stickerAnimView_;
    QPointer<BgView> bgView_;
    QPointer<MusicView> musicView_;
    QPointer<MediaToolView> shown_;
};

// The installer the editor screen is made with.
std::shared_ptr<EditorParts> installMediaPanels(EditorWidget& editor);

}  // namespace lumvik
