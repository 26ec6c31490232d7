/*
 * Copies four text entries from the settings into a plain struct, which keeps no tie to them
 * afterwards.
 */
#include "platform/services/ServiceSettings.h"

namespace platform::services {

ServiceSettings ServiceSettings::read(const QSettings& settings) {
    // A missing entry and one of white space alone both come out as an empty string.
    const auto value = [&](const char* key) {
        return settings.value(QLatin1String(key)).toString().trimmed();
    };
    ServiceSettings read;
    read.analyticsKey = value("services/analyticsKey");
    read.advertisingAppId = value("services/advertisingAppId");
    read.attributionDeveloperKey = value("services/attributionDeveloperKey");
    read.storeIdentifier = value("services/storeIdentifier");
    return read;
}

}  // namespace platform::services
