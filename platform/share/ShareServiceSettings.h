#pragma once
// The links and identifiers of the outside sharing services, read from the program's settings:
// none of them is written in the source. The Instagram links default to the ones its app takes;
// the social network's client id and attachment link have no default. Plain values; read on any
// thread.

#include <QSettings>
#include <QString>

namespace platform::share {

struct ShareServiceSettings {
    QString instagramStoriesUrl;  // "share/instagramStoriesUrl"
    QString instagramLibraryUrl;  // "share/instagramLibraryUrl": the local identifier follows it
    QString snapClientId;         // "share/snapClientId"
    QString snapAttachmentLink;   // "share/snapAttachmentLink"

    // Missing entries take their defaults; surrounding white space is dropped.
    static ShareServiceSettings read(const QSettings& settings);
    // The defaults alone, as a build without a settings file has them.
    static ShareServiceSettings defaults();
};

}  // namespace platform::share
