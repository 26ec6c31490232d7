/*
 * Checks the timed filter record and the group that sorts such records into effects and
 * backgrounds. A record is made from a name or a dictionary, which also makes its filter when the
 * name is known. applyTween then turns a time into a progress from 0 to 1, writes it to the
 * filter's "tween" uniform and tells whether the record's window has opened. The group tests read
 * a mixed list and check how it is split and written back.
 */
#include <gtest/gtest.h>

#include "LumvikLib/BasicFilter.h"
#include "Printers.h"
#include "lumvik/model/FilterGroup.h"
#include "lumvik/model/FilterInfo.h"

using namespace lumvik;

namespace {

// Reads the progress back from the filter's uniforms. It dereferences the filter, so it may be
// used only on records whose name made one.
std::optional<float> tween(const FilterInfo& record) {
    return record.filter->uniformSettings().floatValue(QStringLiteral("tween"));
}

QStringList names(const QList<FilterInfoPtr>& records) {
    QStringList out;
    for (const auto& r : records) out << r->filterName;
    return out;
}

}  // namespace

TEST(FilterInfo, EmptyDictionaryGivesNormalFilter) {
    auto record = FilterInfo::initWithDictionary({});
    EXPECT_EQ(record->filterName, "NormalFilter");
    ASSERT_TRUE(record->filter);
    EXPECT_EQ(record->filter->className(), "NormalFilter");
    EXPECT_EQ(record->duration, 1);
    EXPECT_EQ(record->offsetScale, 1);
    EXPECT_EQ(record->maskDuration, 1);
    EXPECT_EQ(std::tie(record->uvLeft, record->uvRight, record->uvTop, record->uvBottom),
              std::make_tuple(0.0, 1.0, 1.0, 0.0));
}

// The window opens at 1 and lasts 2, so the progress is (t - 1) / 2 held at 1: t = 2 gives 0.5 and
// t = 10 still gives 1. The record stays reached after its window has run out.
TEST(FilterInfo, ApplyTweenFollowsTheWindow) {
    auto record = FilterInfo::initWithDictionary(
        {{"filter", "SimpleFade"}, {"start", "1"}, {"duration", "2"}});
    struct Case {
        double t;
        bool reached;
        std::optional<float> tween;
    };
    // -1 lies outside the range of a progress, so it shows whether applyTween wrote anything.
    record->filter->uniformSettings().setFloat("tween", -1);
    EXPECT_FALSE(record->applyTween(0.5));
    EXPECT_EQ(tween(*record), -1.0f);  // nothing set before the window opens
    const Case cases[] = {{1, true, 0.0f}, {2, true, 0.5f}, {3, true, 1.0f}, {10, true, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(record->applyTween(c.t), c.reached) << c.t;
        EXPECT_EQ(tween(*record), c.tween) << c.t;
    }
    // Not a number counts as not reached.
    EXPECT_FALSE(record->applyTween(std::nan("")));
}

// At t = 2 the plain formula would divide 0 by 0. A window of no length must give the full
// progress instead.
TEST(FilterInfo, ZeroDurationIsCompleteWhenItOpens) {
    auto record = FilterInfo::initWithDictionary({{"start", "2"}, {"duration", "0"}});
    EXPECT_TRUE(record->applyTween(2));
    EXPECT_EQ(tween(*record), 1.0f);
}

// Names are matched exactly, so another case makes no filter. Such a record still keeps time: with
// its default start of 0 it is not reached at -1 but is reached at 0.5.
TEST(FilterInfo, UnknownNamesGiveNoFilterButStillTime) {
    for (const char* name : {"BGColorShowFilter", "BasicFilter", "redmaskfilter", ""}) {
        auto record = FilterInfo::initWithName(QString::fromUtf8(name));
        EXPECT_FALSE(record->filter) << name;
        EXPECT_FALSE(record->applyTween(-1));
        EXPECT_TRUE(record->applyTween(0.5));
        record->setColorHex("bgColor", "#ffffff");  // skipped, no crash
    }
    // Reading an unknown name keeps the filter the record already had.
    auto record = FilterInfo::initWithName("SimpleFade");
    const auto before = record->filter;
    record->fromDictionary({{"filter", "NoSuchFilter"}});
    EXPECT_EQ(record->filterName, "NoSuchFilter");
    EXPECT_EQ(record->filter, before);
}

// The copy has the same dictionary form and a filter of its own. The uv window is not part of that
// form, so the copy falls back to the default of left 0 and top 1.
TEST(FilterInfo, CopyKeepsSavedValuesAndLosesWindow) {
    auto record = FilterInfo::initWithDictionary({{"filter", "TextNeonFilter"},
                                                  {"maskFrame", "m.png"},
                                                  {"start", "0.25"},
                                                  {"offsetAngleZ", "3"}});
    record->uvLeft = 0.3;
    record->uvTop = 0.4;
    auto copy = record->copy();
    EXPECT_EQ(copy->toDictionary(), record->toDictionary());
    EXPECT_NE(copy->filter, record->filter);
    EXPECT_EQ(copy->uvLeft, 0);
    EXPECT_EQ(copy->uvTop, 1);
}

TEST(FilterInfo, DictionaryHasThirteenTextKeys) {
    auto record = FilterInfo::initWithName("RedMaskFilter");
    record->offsetTime = 0.1;
    const Dictionary form = record->toDictionary();
    EXPECT_EQ(form.size(), 13);
    for (const QVariant& value : form) EXPECT_EQ(value.typeId(), QMetaType::QString);
    EXPECT_EQ(form["filter"], "RedMaskFilter");
    EXPECT_EQ(form["offsetTime"], "0.1");
    EXPECT_EQ(form["start"], "0.0");
}

// The prefix test respects case, so bgcolorshowRightFilter counts as an effect. Order is kept
// within each of the two lists.
TEST(FilterGroup, SplitsBackgroundRecordsByExactPrefix) {
    FilterGroup group;
    group.fromDictionaries(
        {QVariantMap{{"filter", "SimpleFade"}}, QVariantMap{{"filter", "BGColorShowLeftFilter"}},
         QVariantMap{{"filter", "TextNeonFilter"}}, QVariantMap{{"filter", "BGColorShowUpFilter"}},
         QVariantMap{{"filter", "bgcolorshowRightFilter"}}});
    EXPECT_EQ(names(group.baseArray),
              QStringList({"SimpleFade", "TextNeonFilter", "bgcolorshowRightFilter"}));
    EXPECT_EQ(names(group.baseBGArray),
              QStringList({"BGColorShowLeftFilter", "BGColorShowUpFilter"}));
    QStringList written;
    // Writing puts the effects first and the backgrounds after them, so the mixed order of the
    // input list is not restored.
    for (const QVariant& v : group.toDictionaries()) written << v.toMap()["filter"].toString();
    EXPECT_EQ(written, QStringList({"SimpleFade", "TextNeonFilter", "bgcolorshowRightFilter",
                                    "BGColorShowLeftFilter", "BGColorShowUpFilter"}));
    // Reading replaces what the group held, so an empty list empties both arrays.
    group.fromDictionaries({});
    EXPECT_TRUE(group.baseArray.isEmpty());
    EXPECT_TRUE(group.baseBGArray.isEmpty());
}
