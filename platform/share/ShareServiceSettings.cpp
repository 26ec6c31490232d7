/*
 * Fills the sharing settings through one helper that accepts a null source, so the defaults and
 * the values read from settings come from the same list of keys and fallbacks.
 */
#include "platform/share/ShareServiceSettings.h"

namespace platform::share {

namespace {

QString value(const QSettings* settings, const char* key, const char* fallback) {
    const QString defaultValue = QString::fromLatin1(fallback);
    if (!settings) return defaultValue;
    // The fallback applies only when the key is absent. A key that is present but blank gives an
    // empty string, so it can switch off a default link.
    return settings->value(QLatin1String(key), defaultValue).toString().trimmed();
}

ShareServiceSettings readFrom(const QSettings* settings) {
    ShareServiceSettings read;
    // The links the Instagram app registers for itself.
    read.instagramStoriesUrl =
        value(settings, "share/instagramStoriesUrl", "instagram-stories://share");
    read.instagramLibraryUrl =
        value(settings, "share/instagramLibraryUrl", "instagram://library?LocalIdentifier=");
    read.snapClientId = value(settings, "share/snapClientId", "");
    read.snapAttachmentLink = value(settings, "share/snapAttachmentLink", "");
    return read;
}

}  // namespace

ShareServiceSettings ShareServiceSettings::read(const QSettings& settings) {
    return readFrom(&settings);
}

ShareServiceSettings ShareServiceSettings::defaults() {
    // With a null pointer every value() call returns its fallback before touching any settings.
    return readFrom(nullptr);
}

}  // namespace platform::share
