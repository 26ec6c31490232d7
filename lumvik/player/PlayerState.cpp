/*
 * Turns the failures of the player into values that can be compared and shown. They arrive by two
 * routes: a setup failure is wrapped whole into an error, and a numeric code from the page is
 * looked up in a fixed table. Both end in the same error type, whose kind selects the sentence for
 * the user. The page resource named in a setup failure also has its default and its JSON form
 * here.
 */
#include "lumvik/player/PlayerState.h"

#include <QCoreApplication>
#include <map>

namespace lumvik::player {

using Error = WebVideoPlayerError;
using Resource = WebVideoPlayerHTMLResource;

// Built on the first call, once even if several threads arrive together. The reference stays valid
// until the program exits.
const Resource& Resource::defaultResource() {
    static const Resource resource{QStringLiteral("WebVideoPlayer"), QStringLiteral("html")};
    return resource;
}

QJsonObject Resource::toJson() const {
    return {{QStringLiteral("fileName"), fileName},
            {QStringLiteral("fileExtension"), fileExtension}};
}

// Both keys must be present and hold strings, or there is no resource. Empty strings are accepted
// and other keys are ignored.
std::optional<Resource> Resource::fromJson(const QJsonObject& object) {
    const QJsonValue name = object.value(QStringLiteral("fileName"));
    const QJsonValue extension = object.value(QStringLiteral("fileExtension"));
    if (!name.isString() || !extension.isString()) return std::nullopt;
    return Resource{name.toString(), extension.toString()};
}

WebVideoPlayerSetupFailure WebVideoPlayerSetupFailure::unavailable(const Resource& resource) {
    // The two-argument form of arg fills both places in one pass, so a file name containing %2 is
    // left as it is.
    return {QStringLiteral("The resource %1.%2 is not available.")
                .arg(resource.fileName, resource.fileExtension),
            resource};
}

Error Error::setupFailed(WebVideoPlayerSetupFailure failure) {
    Error error(Kind::setupFailed);
    error.failure_ = std::make_shared<const WebVideoPlayerSetupFailure>(std::move(failure));
    return error;
}

// Codes 101 and 150 give the same kind, so the code cannot be recovered from the error. A code
// outside the table, such as 3, gives none.
std::optional<Error> Error::initWithErrorCode(qint64 code) {
    static const std::map<qint64, Kind> table{{2, Kind::invalidSource},
                                              {5, Kind::html5NotSupported},
                                              {100, Kind::notFound},
                                              {101, Kind::embeddedVideoPlayingNotAllowed},
                                              {150, Kind::embeddedVideoPlayingNotAllowed}};
    const auto entry = table.find(code);
    if (entry == table.end()) return std::nullopt;
    return Error(entry->second);
}

bool Error::operator==(const Error& other) const {
    if (kind_ != other.kind_) return false;
    // A setupFailed built straight from its kind has no failure. Two such errors are equal, and
    // one never equals an error that carries a failure.
    if (!failure_ || !other.failure_) return failure_ == other.failure_;
    return failure_->message == other.failure_->message;
}

QString Error::description() const {
    switch (kind_) {
        case Kind::setupFailed:
            // The text is translated before the placeholder is filled, since the lookup needs the
            // constant sentence. The failure's own message is inserted untranslated.
            return QCoreApplication::translate("WebVideoPlayer",
                                               "The player could not be set up: %1")
                .arg(failure_ ? failure_->message : QString());
        case Kind::webContentProcessDidTerminate:
            return QCoreApplication::translate("WebVideoPlayer",
                                               "The player stopped unexpectedly.");
        case Kind::iFrameAPIFailedToLoad:
            return QCoreApplication::translate(
                "WebVideoPlayer",
                "The tutorial videos need a network connection. They load as soon as the "
                "computer is back online.");
        case Kind::invalidSource:
            return QCoreApplication::translate("WebVideoPlayer", "The video link is not valid.");
        case Kind::html5NotSupported:
            return QCoreApplication::translate("WebVideoPlayer",
                                               "This video cannot be played here.");
        case Kind::notFound:
            return QCoreApplication::translate("WebVideoPlayer", "The video was not found.");
        case Kind::embeddedVideoPlayingNotAllowed:
            return QCoreApplication::translate("WebVideoPlayer",
                                               "The video's owner does not allow playing it here.");
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new kind has no sentence.
    return {};
}

}  // namespace lumvik::player
