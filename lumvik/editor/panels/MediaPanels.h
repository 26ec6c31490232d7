#pragma once
// The media panels as a part of the editor screen: the sticker, sticker animation, background,
// music trim and layer duration panels, made once and registered with the panel area's host
// under their names, each seeded from the editor's request (the editor as delegate, the add
// mode, the music layer). The tool dispatch opens and closes them; in the phone layout the
// "Sticker" tool presents the sticker screen instead. Nothing opens the duration panel. GUI
// thread.

#include <QPointer>
#include <memory>

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class BgView;
class DurationView;
class EditorWidget;
class MusicView;
class StickerAnimationView;
class StickerController;
class StickerView;
class SharedManager;

class MediaPanels : public EditorParts {
  public:
    MediaPanels(EditorWidget& editor, const SharedManager& catalogues);
    ~MediaPanels() override;

    // The phone layout's sticker screen, modal over the editor.
    StickerController* presentStickerScreen();

    StickerView* stickerView() const;
    StickerAnimationView* stickerAnimView() const;
    BgView* bgView() const;
    MusicView* musicView() const;
    DurationView* durationView() const;

  private:
    EditorWidget& editor_;
    const SharedManager& catalogues_;
    QPointer<StickerView> stickerView_;
    QPointer<StickerAnimationView> stickerAnimView_;
    QPointer<BgView> bgView_;
    QPointer<MusicView> musicView_;
    QPointer<DurationView> durationView_;
};

// The installer the editor screen is made with.
std::shared_ptr<EditorParts> installMediaPanels(EditorWidget& editor);

}  // namespace lumvik
