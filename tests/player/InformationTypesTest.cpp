/*
 * Checks the value types that describe playback: states, qualities, the information object,
 * metadata, errors and the player state. Most tests start from raw values or JSON as the page
 * would send them and expect either a complete value or nothing. fullInformation() supplies one
 * valid object, which the information test reads, writes back and then spoils one key at a time.
 * The last test covers error codes and a state equality that is coarser than the data the states
 * carry.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "lumvik/player/InformationTypes.h"
#include "lumvik/player/PlayerState.h"
#include "player/Printers.h"

using namespace lumvik::player;
using State = WebVideoPlayerPlaybackState;
using Quality = WebVideoPlayerPlaybackQuality;

namespace {

// Holds the thirteen required keys plus one unknown key. The three playlist keys are left out on
// purpose of the test below, which expects them to be optional.
QJsonObject fullInformation() {
    return {{"muted", false},
            {"volume", 80},
            {"playerState", 1},
            {"playbackRate", 1},
            {"availablePlaybackRates", QJsonArray{0.5, 1, 2}},
            {"playbackQuality", "hd720"},
            {"availableQualityLevels", QJsonArray{"hd720", "auto"}},
            {"currentTime", 3.5},
            {"duration", 60},
            {"videoEmbedCode", "<iframe></iframe>"},
            {"videoUrl", "https://x/watch?v=a"},
            {"mediaReferenceTime", 0},
            {"videoData", QJsonObject{{"title", "T"}}},
            {"unknownKey", 7}};
}

TEST(InformationTypesTest, StatesAndQualitiesByRawValue) {
    EXPECT_EQ(playback::stateFromRawValue(-1), State::unstarted);
    EXPECT_EQ(playback::stateFromRawValue(5), State::cued);
    // The raw values run from -1 to 5 with a gap at 4, which gives the six states counted below.
    EXPECT_EQ(playback::stateFromRawValue(4), std::nullopt);
    EXPECT_EQ(playback::stateFromRawValue(-2), std::nullopt);
    EXPECT_EQ(playback::allStates().size(), 6u);
    EXPECT_EQ(playback::qualityFromRawValue("highres"), Quality::highResolution);
    EXPECT_EQ(playback::qualityFromRawValue("auto"), Quality::automatic);
    // Qualities are found by their exact raw text: highres works, but the enumerator's name and a
    // different letter case do not.
    EXPECT_EQ(playback::qualityFromRawValue("highResolution"), std::nullopt);
    EXPECT_EQ(playback::qualityFromRawValue("HD720"), std::nullopt);
    EXPECT_EQ(playback::qualityFromRawValue(""), std::nullopt);
    EXPECT_EQ(playback::allQualities().size(), 7u);
}

TEST(InformationTypesTest, InformationReadsWholeOrNotAtAll) {
    const auto info = WebVideoPlayerInformation::fromJson(fullInformation());
    ASSERT_TRUE(info.has_value());
    // The missing playlist keys read as empty optionals and do not fail the object.
    EXPECT_FALSE(info->playlist || info->playlistIndex || info->playlistId);
    EXPECT_EQ(info->playerState, State::playing);
    EXPECT_EQ(info->availableQualityLevels,
              (std::vector<Quality>{Quality::hd720, Quality::automatic}));
    EXPECT_EQ(info->videoData.title, "T");

    // Written back: thirteen keys, and the same value read again.
    EXPECT_EQ(info->toJson().size(), 13);
    // The unknown key is lost on the way, so fourteen keys went in and thirteen come out, yet the
    // values compare equal.
    EXPECT_EQ(WebVideoPlayerInformation::fromJson(info->toJson()), info);

    // Each row spoils one key. Undefined stands for removing the key; the other values have a
    // wrong type, an unknown raw value or an incomplete nested object.
    const std::pair<const char*, QJsonValue> breaks[] = {
        {"videoEmbedCode", QJsonValue::Undefined},
        {"availableQualityLevels", QJsonArray{"hd720", "8k"}},
        {"playerState", 4},
        {"volume", "loud"},
        {"videoData", QJsonObject{{"author", "A"}}},
        {"playlistIndex", "first"},
    };
    for (const auto& [key, value] : breaks) {
        // A fresh copy for each row keeps the faults apart, so the error can be tied to a single
        // key.
        QJsonObject broken = fullInformation();
        if (value.isUndefined())
            broken.remove(QLatin1String(key));
        else
            broken.insert(QLatin1String(key), value);
        QString error;
        EXPECT_FALSE(WebVideoPlayerInformation::fromJson(broken, &error)) << key;
        // The message must name the outer key. For videoData the fault is the missing title inside
        // it, but videoData must still appear.
        EXPECT_TRUE(error.contains(QLatin1String(key))) << error.toStdString();
    }
    QJsonObject withNulls = fullInformation();
    // For an optional key, null means the same as leaving the key out.
    withNulls.insert("playlist", QJsonValue::Null);
    EXPECT_TRUE(WebVideoPlayerInformation::fromJson(withNulls).has_value());
}

TEST(InformationTypesTest, MetadataComparesEveryField) {
    const WebVideoPlayerPlaybackMetadata withAuthor{"T", "A"};
    const WebVideoPlayerPlaybackMetadata without{"T", std::nullopt};
    EXPECT_NE(withAuthor, without);
    // An empty author is left out when writing instead of being written as null.
    EXPECT_FALSE(without.toJson().contains("author"));
    EXPECT_EQ(WebVideoPlayerPlaybackMetadata::fromJson(
                  QJsonObject{{"title", "T"}, {"author", QJsonValue::Null}}),
              without);
}

TEST(PlayerStateTest, ErrorCodesAndStateEquality) {
    using Error = WebVideoPlayerError;
    using Kind = Error::Kind;
    // Two codes, 101 and 150, share one kind, so a code cannot be recovered from the kind. Codes
    // without a kind, such as 3 and 0, give no error at all.
    const std::pair<qint64, std::optional<Kind>> codes[] = {
        {2, Kind::invalidSource},
        {5, Kind::html5NotSupported},
        {100, Kind::notFound},
        {101, Kind::embeddedVideoPlayingNotAllowed},
        {150, Kind::embeddedVideoPlayingNotAllowed},
        {3, std::nullopt},
        {0, std::nullopt}};
    for (const auto& [code, kind] : codes) {
        const auto error = Error::initWithErrorCode(code);
        // The optional error is reduced to an optional kind, so known and unknown codes go through
        // the same comparison.
        EXPECT_EQ(error ? std::optional(error->kind()) : std::nullopt, kind) << code;
    }
    using S = WebVideoPlayerState;
    // Any two error states are equal whatever their kinds, so a test that cares about the kind has
    // to read errorValue(), as the lines below do.
    EXPECT_EQ(S::error(Kind::notFound), S::error(Kind::iFrameAPIFailedToLoad));
    EXPECT_EQ(S::idle(), S::idle());
    EXPECT_NE(S::idle(), S::ready());
    EXPECT_NE(S::ready(), S::error(Kind::notFound));
    EXPECT_TRUE(S::error(Kind::notFound).isError());
    EXPECT_FALSE(S::ready().errorValue());
    EXPECT_EQ(S::error(Kind::notFound).errorValue()->kind(), Kind::notFound);

    // Copies share what a setup failure carries.
    const S failed = S::error(Error::setupFailed(WebVideoPlayerSetupFailure{"broken", {}}));
    const S copy = failed;
    EXPECT_EQ(copy.errorValue()->setupFailure(), failed.errorValue()->setupFailure());
    EXPECT_TRUE(Error(Kind::iFrameAPIFailedToLoad).description().contains("network"));
}

}  // namespace
