#pragma once
// Keys and identifiers of the outside services, read from the program's settings at start. They
// are never written in the source: a build without them runs the same and sends nothing. Plain
// values; read on any thread.

#include <QSettings>
#include <QString>

namespace platform::services {

struct ServiceSettings {
    QString analyticsKey;             // "services/analyticsKey"
    QString advertisingAppId;         // "services/advertisingAppId"
    QString attributionDeveloperKey;  // "services/attributionDeveloperKey"
    QString storeIdentifier;          // "services/storeIdentifier"

    // Missing entries stay empty; surrounding white space is dropped.
    static ServiceSettings read(const QSettings& settings);
};

}  // namespace platform::services
