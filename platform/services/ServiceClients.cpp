#include "platform/services/ServiceClients.h"

namespace platform::services {

// The journal names the call, not the key: keys stay out of anything that may be shown or logged.
void AttributionClient::setDeveloperKey(const QString& key) {
    developerKey_ = key;
    note(QStringLiteral("setDeveloperKey"));
}

void AttributionClient::setAppId(const QString& id) {
    appId_ = id;
    note(QStringLiteral("setAppId"));
}

}  // namespace platform::services
