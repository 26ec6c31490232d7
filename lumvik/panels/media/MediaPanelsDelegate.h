#pragma once
// The editor as the media panels' delegate: each requirement goes to the EditController's
// handler of the same name. It is a child of the controller, so the panels' weak hold on it
// lapses with the editor. GUI thread.

#include <QObject>
#include <QPointer>

#include "lumvik/editor/EditController.h"
#include "lumvik/panels/media/BgViewDelegate.h"
#include "lumvik/panels/media/DurationViewDelegate.h"
#include "lumvik/panels/media/MusicViewDelegate.h"
#include "lumvik/panels/media/StickerAnimationDelegate.h"
#include "lumvik/panels/media/StickerDelegate.h"

namespace lumvik {

class MediaPanelsDelegate : public QObject,
                            public StickerDelegate,
                            public StickerAnimationDelegate,
                            public BgViewDelegate,
                            public MusicViewDelegate,
                            public DurationViewDelegate,
                            public PinRootViewDelegate {
    Q_OBJECT
  public:
    explicit MediaPanelsDelegate(EditController& editor);

    void stickerChosen(const MediaInfoPtr& sticker) override;
    void applyStickerAnimation(const MediaInfoPtr& templateLayer) override;
    void animationSpeedChanged(double seconds) override;
    void animationSpeedEnded() override;
    void backgroundChosen(ContentType kind, const QString& fileName, bool isAdd) override;
    void addBackgroundFromLibrary() override;
    void musicTrimChanged(double trimStart) override;
    void layerTimingChanged() override;
    void layerPinSelected(const BaseInfoPtr& layer) override;
    void pinRootSelected(const BaseInfoPtr& layer) override;

  private:
    QPointer<EditController> editor_;
};

}  // namespace lumvik
