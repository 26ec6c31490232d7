/*
 * Checks the steps that turn a script's raw answer into a typed value or an error that explains
 * itself. A type cast comes first; playbackState and decode wrap such a cast and work on its
 * result, and a failure carries the script text, the response and a reason. The last test covers
 * the stage before that, where the wrapped answer of the page is split into exception, value, null
 * and undefined. Undefined is an invalid QVariant throughout, while null has a marker of its own.
 */
#include <gtest/gtest.h>

#include "lumvik/player/ResponseConverter.h"
#include "lumvik/player/WebVideoPlayerWebView.h"
#include "player/Printers.h"

using namespace lumvik::player;
namespace c = lumvik::player::converters;

namespace {

// The call behind this script does not matter, but its text, player.q();, must come back in the
// errors.
const WebVideoPlayerJavaScript kScript = javaScriptCall("q");

TEST(ConverterTest, TypeCastSucceedsOnTheRightKindAndSaysWhatItFound) {
    EXPECT_EQ(c::typeCast<double>().convert(kScript, QVariant(3.0)).value(), 3.0);
    // A whole number that arrives as a double still casts to an integer; 1.5 further down is
    // refused rather than rounded.
    EXPECT_EQ(c::typeCast<qint64>().convert(kScript, QVariant(42.0)).value(), 42);
    EXPECT_EQ(c::typeCast<bool>().convert(kScript, QVariant(true)).value(), true);
    EXPECT_EQ(c::typeCast<QString>().convert(kScript, QVariant("t")).value(), "t");
    EXPECT_EQ(c::typeCast<QStringList>().convert(kScript, QVariantList{"a", "b"}).value(),
              (QStringList{"a", "b"}));
    EXPECT_EQ(c::typeCast<std::vector<double>>().convert(kScript, QVariantList{0.5, 1.0}).value(),
              (std::vector<double>{0.5, 1.0}));

    // An invalid QVariant is reported as nil, and the reason names the expected type as Double,
    // not by its C++ name.
    const auto none = c::typeCast<double>().convert(kScript, QVariant());
    ASSERT_FALSE(none.succeeded());
    EXPECT_EQ(none.error().reason, "Type-Cast failed. Expected type: Double. But found: nil");
    EXPECT_EQ(none.error().javaScript, "player.q();");
    EXPECT_FALSE(none.error().underlyingError);

    const auto text = c::typeCast<qint64>().convert(kScript, QVariant("abc"));
    ASSERT_FALSE(text.succeeded());
    EXPECT_TRUE(
        text.error().reason->startsWith("Type-Cast failed. Expected type: Int. But found:"));
    EXPECT_TRUE(text.error().reason->contains("abc"));
    EXPECT_EQ(text.error().javaScriptResponse, QVariant("abc"));

    EXPECT_FALSE(c::typeCast<qint64>().convert(kScript, QVariant(1.5)).succeeded());
    // QVariant itself would turn true into 1.0, so the cast has to look at the stored type and not
    // at what can be converted.
    EXPECT_FALSE(c::typeCast<double>().convert(kScript, QVariant(true)).succeeded());
    EXPECT_FALSE(c::typeCast<double>().convert(kScript, javaScriptNull()).succeeded());
    // One element of the wrong type fails the whole list; no shortened list is returned.
    EXPECT_FALSE(c::typeCast<QStringList>().convert(kScript, QVariantList{"a", 1.0}).succeeded());
    // Ignoring the response accepts even null and undefined, which the typed casts above refuse.
    EXPECT_TRUE(c::ignoreResponse().convert(kScript, javaScriptNull()).succeeded());
    EXPECT_TRUE(c::ignoreResponse().convert(kScript, QVariant()).succeeded());
}

TEST(ConverterTest, RawValueAndDecodeFailuresGiveTheirReasons) {
    // The inner cast yields the integer, and the outer step looks it up among the playback states.
    const auto state = c::playbackState(c::typeCast<qint64>());
    EXPECT_EQ(state.convert(kScript, QVariant(1.0)).value(), WebVideoPlayerPlaybackState::playing);
    const auto four = state.convert(kScript, QVariant(4.0));
    ASSERT_FALSE(four.succeeded());
    EXPECT_EQ(four.error().reason, "Unknown PlaybackState RawRepresentable-RawValue: 4");
    // The response kept in this error is the number that had no state, so a caller can still read
    // the 4.
    EXPECT_EQ(four.error().javaScriptResponse.toLongLong(), 4);
    // A failure of the earlier step passes unchanged.
    EXPECT_TRUE(
        state.convert(kScript, QVariant("1")).error().reason->startsWith("Type-Cast failed"));

    const auto metadata = c::decode<WebVideoPlayerPlaybackMetadata>(c::typeCast<QVariantMap>());
    // The additional key is ignored, while a missing title below fails the decoding.
    const QVariantMap good{{"title", "T"}, {"author", "A"}, {"extra", 1}};
    EXPECT_EQ(metadata.convert(kScript, good).value(), (WebVideoPlayerPlaybackMetadata{"T", "A"}));
    const QVariantMap noTitle{{"author", "A"}};
    const auto failed = metadata.convert(kScript, noTitle);
    ASSERT_FALSE(failed.succeeded());
    EXPECT_TRUE(failed.error().reason->startsWith("Decoding failed: "));
    EXPECT_EQ(failed.error().javaScriptResponse.toMap(), noTitle);
    // Unlike a failed cast, a failed decoding also passes on the error that caused it.
    EXPECT_TRUE(failed.error().underlyingError.has_value());
}

TEST(ConverterTest, WrappedAnswersKeepExceptionsValuesAndNothing) {
    using Answer = WebVideoPlayerWebView::ScriptAnswer;
    const Answer thrown = Answer::fromWrapped(QVariantMap{{"exception", "boom"}});
    EXPECT_TRUE(thrown.error.has_value());
    EXPECT_EQ(thrown.exceptionMessage, "boom");
    const Answer value = Answer::fromWrapped(QVariantMap{{"value", 2.0}, {"undefined", false}});
    EXPECT_FALSE(value.error);
    EXPECT_EQ(value.value, QVariant(2.0));
    // Both this answer and the next have an empty value; the undefined flag alone decides between
    // an invalid QVariant and the null marker.
    const Answer nothing =
        Answer::fromWrapped(QVariantMap{{"value", QVariant()}, {"undefined", true}});
    EXPECT_FALSE(nothing.value.isValid());
    const Answer null =
        Answer::fromWrapped(QVariantMap{{"value", QVariant()}, {"undefined", false}});
    EXPECT_TRUE(isJavaScriptNull(null.value));
    // An answer without the wrapper map is an error, not an undefined result.
    EXPECT_TRUE(Answer::fromWrapped(QVariant()).error.has_value());
}

}  // namespace
