/*
 * Chooses the screen for a file from its provider's viewer kind. Each case either returns a
 * finished screen or breaks out of the switch, and whatever breaks out ends at the unknown-file
 * screen, so the caller gets a screen in every case. Screens are made without a parent, so the
 * caller has to take ownership.
 */
#include "lumvik/files/widgets/ViewerFactory.h"

#include <QGuiApplication>
#include <QScreen>

#include "lumvik/files/Paths.h"
#include "lumvik/files/widgets/ImageViewController.h"
#include "lumvik/files/widgets/MediaViewController.h"
#include "lumvik/files/widgets/UknownFileTypeViewController.h"
#include "lumvik/files/widgets/WebViewController.h"

namespace lumvik::files {

namespace {

// The largest picture the viewer can show: the screen at double zoom.
int largestImageSide() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 4096;
    const QSize s = screen->size() * screen->devicePixelRatio();
    // The longer side is used in device pixels: 1920 x 1080 at ratio 2 is 3840 x 2160, which gives
    // 7680. The upper bound limits the memory a decoded image takes.
    return qBound(1024, 2 * qMax(s.width(), s.height()), 8192);
}

}  // namespace

ViewController* makeViewController(const FileSpecificationProvider& provider, const QUrl& url,
                                   const FileAttributes& attributes) {
    const QString path = localPath(url);
    switch (provider.viewerKind()) {
        case ViewerKind::image: {
            QImage image = ImageViewController::decodeScaled(path, largestImageSide());
            if (!image.isNull()) return new ImageViewController(std::move(image));
            break;
        }
        case ViewerKind::video:
            return new MediaViewController(path, true);
        case ViewerKind::audio:
            return new MediaViewController(path, false);
        case ViewerKind::pdf:
            return new WebViewController(url);
        case ViewerKind::custom:
            // A provider can report the custom kind without deriving from the widget class, and
            // one that does may return null; both end at the unknown-file screen.
            if (auto* own = dynamic_cast<const WidgetFileSpecificationProvider*>(&provider))
                if (ViewController* screen = own->makeViewController(url, attributes))
                    return screen;
            break;
        case ViewerKind::unknown:
            break;
    }
    return new UknownFileTypeViewController(lastPathComponent(url));
}

}  // namespace lumvik::files
