#pragma once
// The music trim panel: the trim strip for the music layer the editor gave it, and a how-to
// button that opens the tutorial link (the setting "tutorial/musicLink", else the
// application's how-to video) in the desktop's browser, or says that none could open it and
// gives the link. The strip's reports go to the editor as the music's trim start. GUI thread.

#include <QUrl>
#include <functional>

#include "lumvik/model/MusicInfo.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/media/MusicViewDelegate.h"

class QPushButton;

namespace lumvik {

class AudioTrimView;

class MusicView : public BaseToolView, public AudioTrimDelegate {
    Q_OBJECT
  public:
    static constexpr double panelHeight = 80;

    explicit MusicView(QWidget* parent = nullptr);

    void setDelegate(MusicViewDelegate* delegate) { delegate_.set(delegate); }
    MusicInfoPtr musicInfo;
    void reloadContent() override;
    void trimOffsetChanged(double seconds) override;

    AudioTrimView* audioTrimView() const { return audioTrimView_; }
    QPushButton* howToButton() const { return howTo_; }
    // The tutorial link: the setting, else the built-in one.
    static QUrl tutorialLink();
    void onClickhowTo();
    // Opens a link in the desktop's browser and tells, later, whether it could.
    std::function<void(const QUrl&, std::function<void(bool opened)>)> openLink;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void sayNoBrowser(const QUrl& link);
    WeakDelegate<MusicViewDelegate> delegate_;
    AudioTrimView* audioTrimView_;
    QPushButton* howTo_;
};

}  // namespace lumvik
