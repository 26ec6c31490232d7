#pragma once
// The Instagram feed target's link: Instagram's library link followed by the local identifier of
// the video just saved, so Instagram opens on that very video. Display-free; any thread.

#include <QString>
#include <QUrl>

namespace lumvik {

struct InstaLibrary {
    // libraryUrl (a setting) followed by identifier. The identifier is percent-encoded, so a saved
    // name with spaces or brackets still makes a valid link; an invalid result (a broken setting)
    // gives an invalid QUrl.
    static QUrl link(const QString& libraryUrl, const QString& identifier);
};

}  // namespace lumvik
