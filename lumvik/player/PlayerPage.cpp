/*
 * Builds the page that hosts the iframe player in two stages, each usable alone. First the source,
 * configuration and origin are merged into one options object and written as JSON text that can
 * stand inside a script element. Then that text is spliced into a template read from disk. No
 * state is kept between calls, and a template that cannot be found, opened or decoded comes back
 * as a setup failure value in place of the page.
 */
#include "lumvik/player/PlayerPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringDecoder>

#include "lumvik/player/JavaScriptEvent.h"
#include "platform/foundation/Bundle.h"

namespace lumvik::player {

QString scriptSafeJson(const QJsonObject& object) {
    QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    // Both characters only occur inside strings in JSON, where the escapes mean the same.
    text.replace(QLatin1Char('/'), QLatin1String("\\/"));
    text.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    text.replace(QChar(0x2028), QLatin1String("\\u2028"));
    text.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return text;
}

QJsonObject makePlayerOptionsObject(const std::optional<WebVideoPlayerSource>& source,
                                    const WebVideoPlayerConfiguration& configuration,
                                    const std::optional<QUrl>& origin) {
    using Event = WebVideoPlayerJavaScriptEvent;
    QJsonObject vars = configuration.playerVariables();
    QJsonObject events;
    for (Event::Name name : Event::allNames()) {
        if (name == Event::Name::onIframeAPIReady || name == Event::Name::onIframeAPIFailedToLoad)
            continue;
        // JSON cannot carry a function, so each event maps to its own name as text.
        events.insert(Event::nameText(name), Event::nameText(name));
    }
    QJsonObject options{{QStringLiteral("width"), QStringLiteral("100%")},
                        {QStringLiteral("height"), QStringLiteral("100%")},
                        {QStringLiteral("events"), events}};
    if (source) {
        switch (source->kind()) {
            case WebVideoPlayerSource::Kind::video:
                options.insert(QStringLiteral("videoId"), source->id());
                // insert replaces an existing key, so a start time in the source wins over one
                // from the configuration, which stays when the source has none.
                if (source->startSeconds())
                    vars.insert(QStringLiteral("start"), *source->startSeconds());
                // The iframe player repeats a single video only when that video is also given as
                // its playlist. An unset loop option counts as off.
                if (configuration.loopEnabled.value_or(false))
                    vars.insert(QStringLiteral("playlist"), source->id());
                break;
            case WebVideoPlayerSource::Kind::playlist:
            case WebVideoPlayerSource::Kind::channel: {
                const bool playlist = source->kind() == WebVideoPlayerSource::Kind::playlist;
                vars.insert(QStringLiteral("listType"),
                            toText(playlist ? WebVideoPlayerConfiguration::ListType::playlist
                                            : WebVideoPlayerConfiguration::ListType::userUploads));
                vars.insert(QStringLiteral("list"), source->id());
                break;
            }
        }
    }
    // An origin already among the player variables wins over the argument.
    if (origin && !vars.contains(QStringLiteral("origin")))
        vars.insert(QStringLiteral("origin"), origin->toString());
    // insert stores a copy, so this has to come after the last change to vars.
    options.insert(QStringLiteral("playerVars"), vars);
    return options;
}

QString makePlayerOptions(const std::optional<WebVideoPlayerSource>& source,
                          const WebVideoPlayerConfiguration& configuration,
                          const std::optional<QUrl>& origin) {
    return scriptSafeJson(makePlayerOptionsObject(source, configuration, origin));
}

// Works in one pass over the template, so percent signs inside the options are never read as
// markers. With the options {} the template a%%b%@c%@ becomes a%b{}c%@, and %%@ gives a literal
// %@. A lone percent sign is kept.
QString fillPageTemplate(const QString& pageTemplate, const QString& options) {
    QString page;
    page.reserve(pageTemplate.size() + options.size());
    bool filled = false;
    for (qsizetype i = 0; i < pageTemplate.size(); ++i) {
        const QChar c = pageTemplate.at(i);
        const QChar next = i + 1 < pageTemplate.size() ? pageTemplate.at(i + 1) : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('%')) {
            page += QLatin1Char('%');
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('@') && !filled) {
            page += options;
            filled = true;
            ++i;
        } else {
            page += c;
        }
    }
    return page;
}

std::variant<WebVideoPlayerHTML, WebVideoPlayerSetupFailure> WebVideoPlayerHTML::make(
    const QString& options, const QString& bundleDirectory,
    const WebVideoPlayerHTMLResource& resource) {
    const QString fullName = resource.fileName + QLatin1Char('.') + resource.fileExtension;
    const QString folder =
        bundleDirectory.isEmpty() ? platform::resourcesDirectory() : bundleDirectory;
    const QString path = QDir(folder).filePath(fullName);
    // A name that is not plain gets the same answer as an absent file, and the disk is not asked
    // about it.
    if (!platform::isPlainName(fullName) || !QFileInfo(path).isFile())
        return WebVideoPlayerSetupFailure::unavailable(resource);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WebVideoPlayerSetupFailure{
            QStringLiteral("%1: %2").arg(fullName, file.errorString()), std::nullopt};
    // Stateless makes a sequence cut off at the end of the file an error; otherwise the decoder
    // would hold it back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a proxy that does its work when converted, so the QString type here is what
    // makes hasError meaningful below.
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return WebVideoPlayerSetupFailure{QStringLiteral("%1 is not UTF-8 text.").arg(fullName),
                                          std::nullopt};
    return WebVideoPlayerHTML{fillPageTemplate(text, options)};
}

}  // namespace lumvik::player
