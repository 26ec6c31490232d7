/*
 * Places a trim strip beside a round help button, fills the strip from musicInfo and passes its
 * offsets to the delegate. The owner sets musicInfo first and then calls reloadContent; later
 * resizes set the strip up again from the durations it already holds. The help button goes through
 * openLink, and a link that can't be opened ends in an alert.
 */
#include "lumvik/panels/media/widgets/MusicView.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <algorithm>

#include "lumvik/overlays/LinkAlert.h"
#include "lumvik/panels/media/widgets/AudioTrimView.h"
#include "lumvik/player/ServiceSettings.h"
#include "platform/foundation/Isolated.h"
#include "platform/share/DesktopOpener.h"

namespace lumvik {

MusicView::MusicView(QWidget* parent)
    : BaseToolView(parent), audioTrimView_(new AudioTrimView(this)), howTo_(new QPushButton(this)) {
    setObjectName(QStringLiteral("MusicView"));
    // Ticks that run past the panel's edges are cut.
    setAttribute(Qt::WA_NoSystemBackground);
    howTo_->setObjectName(QStringLiteral("btnHowTo"));
    howTo_->setText(QStringLiteral("?"));
    howTo_->setFixedSize(28, 28);
    howTo_->setStyleSheet(QStringLiteral(
        "#btnHowTo { color: white; background: rgba(255,255,255,40); border-radius: 14px;"
        " font-weight: bold; }"));
    connect(howTo_, &QPushButton::clicked, this, &MusicView::onClickhowTo);
    // A public member, so a caller can put another opener in place of this default.
    openLink = [this](const QUrl& link, std::function<void(bool)> done) {
        platform::share::openOnDesktop(link, this, std::move(done));
    };
}

void MusicView::resizeEvent(QResizeEvent*) {
    // The button stands at the end of the strip, beside the panel's Close: right to left, both
    // on the left.
    const int side = howTo_->width() + 16;
    // In a panel 400 wide and 80 high the button stands at x 362, y 26, and the strip gets 400 -
    // 44 = 356, which leaves a gap of 6. Right to left, visualRect mirrors this: button at 10,
    // strip from 44.
    const QRect button(width() - howTo_->width() - 10, (height() - howTo_->height()) / 2,
                       howTo_->width(), howTo_->height());
    howTo_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), button));
    audioTrimView_->setGeometry(QStyle::visualRect(
        layoutDirection(), rect(), QRect(0, 0, std::max(0, width() - side), height())));
    // The strip's geometry() here carries its two durations, so the asset need not be asked again.
    // A strip hidden for want of an asset is skipped.
    if (musicInfo && audioTrimView_->isVisible())
        audioTrimView_->setup(audioTrimView_->geometry().audioDuration,
                              audioTrimView_->geometry().videoDuration);
}

void MusicView::changeEvent(QEvent* event) {
    BaseToolView::changeEvent(event);
    // A change of direction brings no resize of its own. Null will do, as resizeEvent doesn't use
    // its argument.
    if (event->type() == QEvent::LayoutDirectionChange) resizeEvent(nullptr);
}

// Without musicInfo nothing changes. With a layer that has no asset the strip stays hidden, as
// there is no length to set it up with.
void MusicView::reloadContent() {
    if (!musicInfo) return;
    audioTrimView_->hide();
    audioTrimView_->setDelegate(this);
    const platform::media::AssetPtr asset = musicInfo->asset();
    if (!asset) return;
    audioTrimView_->show();
    audioTrimView_->setup(asset->duration().seconds(), musicInfo->duration);
}

void MusicView::trimOffsetChanged(double seconds) {
    if (MusicViewDelegate* delegate = delegate_.get()) delegate->musicTrimChanged(seconds);
}

QUrl MusicView::tutorialLink() {
    // The fallback serves only when the key is absent; a stored value wins even if it is unusable,
    // and onClickhowTo then shows the alert.
    const QString link = QSettings()
                             .value(QStringLiteral("tutorial/musicLink"),
                                    player::VideoServiceSettings::shared().tutorialLink)
                             .toString();
    return QUrl(link);
}

void MusicView::onClickhowTo() {
    const QUrl link = tutorialLink();
    // QUrl also counts a relative link, such as a bare file name, as valid, so the scheme is
    // tested too.
    if (link.isValid() && !link.scheme().isEmpty() && openLink) {
        // The answer may come after the panel is gone; the QPointer is then null and no alert is
        // shown.
        QPointer<MusicView> self(this);
        openLink(link, [self, link](bool opened) {
            if (self && !opened) self->sayNoBrowser(link);
        });
        return;
    }
    sayNoBrowser(link);
}

void MusicView::sayNoBrowser(const QUrl& link) {
    // Without a browser the button would do nothing at all: say so, and give the link, which
    // can be selected and copied.
    showLinkAlert(this,
                  tr("No web browser could be opened for the how-to video. Its address is %1.")
                      .arg(platform::isolated(link.toString())),
                  QStringLiteral("howToAlert"));
}

}  // namespace lumvik
