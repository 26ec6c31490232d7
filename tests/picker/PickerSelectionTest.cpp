/*
 * These tests drive PickerSelection without any widgets: entries built in memory are tapped
 * through toggle, and the outcome is read back as text. Owner stands in for the host view and
 * writes each delegate call into a list, while the closures set on the selection write to lists of
 * the test. A test therefore compares two things, the numbered selection that remains and the
 * calls made on the way. The selection holds a plain pointer to Owner, so each test sets it before
 * the first tap.
 */
#include <gtest/gtest.h>

#include "lumvik/picker/PickerSelection.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Every call makes a new Asset, so two entries named "A" share only their localIdentifier. The
// tests that tap a name twice rely on this: the second tap must find the earlier pick by
// identifier, not by pointer.
VXPHAsset entry(const QString& name) {
    auto asset = std::make_shared<Asset>();
    asset->localIdentifier = "/library/" + name;
    return VXPHAsset(asset);
}

// Follows the order of selectedAssets, so a comparison checks both the sequence and the stored
// numbers; two picks read as "A=1 B=2".
QString orders(const PickerSelection& s) {
    QStringList out;
    for (const auto& e : s.selectedAssets())
        out << QStringLiteral("%1=%2").arg(e.phAsset->originalFilename()).arg(e.selectedOrder);
    return out.join(' ');
}

struct Owner : VXPhotosPickerViewDelegate {
    QStringList calls;
    bool allow = true;
    bool canSelectAsset(const AssetPtr& a) override {
        calls << "can " + a->originalFilename();
        return allow;
    }
    void didSelectAsset(const VXPHAsset& a) override {
        calls << QStringLiteral("selected %1 #%2")
                     .arg(a.phAsset->originalFilename())
                     .arg(a.selectedOrder);
    }
    void finishWithPHAssets(const std::vector<AssetPtr>& a) override {
        calls << QStringLiteral("finish ph %1").arg(a.size());
    }
    void finishWithVXPHAssets(const std::vector<VXPHAsset>& a) override {
        calls << QStringLiteral("finish vx %1").arg(a.size());
    }
    void didCancel() override { calls << "cancel"; }
};

}  // namespace

TEST(PickerSelection, OrdersRenumberAndTheDelegateHearsSelections) {
    PickerSelection selection;
    Owner owner;
    selection.delegate = &owner;
    const VXPHAsset a = entry("A"), b = entry("B"), c = entry("C");
    for (const auto& e : {a, b, c})
        EXPECT_EQ(selection.toggle(e), PickerSelection::Toggle::selected);
    EXPECT_EQ(orders(selection), "A=1 B=2 C=3");
    EXPECT_EQ(selection.toggle(b), PickerSelection::Toggle::deselected);
    // Removing B closes the gap: C moves from 3 to 2 without a new delegate call, and the
    // deselection is not reported either.
    EXPECT_EQ(orders(selection), "A=1 C=2");
    EXPECT_EQ(selection.orderOf(c.phAsset), 2);
    EXPECT_FALSE(selection.orderOf(b.phAsset));
    EXPECT_EQ(owner.calls, QStringList({"can A", "selected A #1", "can B", "selected B #2", "can C",
                                        "selected C #3"}));
    // An entry without an asset is ignored, neither selected nor deselected.
    EXPECT_EQ(selection.toggle(VXPHAsset()), PickerSelection::Toggle::ignored);
}

TEST(PickerSelection, LimitsVetoAndSingleMode) {
    struct Case {
        const char* what;
        std::optional<int> max;
        bool single;
        bool closureAllows;
        bool useClosure;
        QString taps;  // names tapped in turn
        QString result;
        QStringList calls;
    };
    // In "limit 2" the taps A and B fill the selection, C is refused before the delegate is asked,
    // the second A removes A and makes B number 1, and the last C then fits as number 2. In
    // "single" B replaces A, whose cell is reloaded, and the second B empties the selection.
    const Case cases[] = {
        {"limit 2",
         2,
         false,
         true,
         false,
         "ABCAC",
         "B=1 C=2",
         {"can A", "selected A #1", "can B", "selected B #2", "can C", "selected C #2"}},
        {"limit 0", 0, false, true, false, "AB", "", {}},
        {"single",
         std::nullopt,
         true,
         true,
         false,
         "ABB",
         "",
         {"can A", "selected A #1", "can B", "selected B #1", "reload A"}},
        {"closure veto first", std::nullopt, false, false, true, "A", "", {}},
    };
    for (const Case& c : cases) {
        PickerSelection selection;
        Owner owner;
        selection.delegate = &owner;
        selection.maxSelectedAssets = c.max;
        selection.singleSelectedMode = c.single;
        if (c.useClosure)
            selection.canSelectAsset = [&](const AssetPtr&) { return c.closureAllows; };
        selection.reloadCell = [&](const AssetPtr& a) {
            owner.calls << "reload " + a->originalFilename();
        };
        for (QChar name : c.taps) selection.toggle(entry(name));
        EXPECT_EQ(orders(selection), c.result) << c.what;
        QStringList calls = owner.calls;
        // Both lists are sorted, so a case checks which calls were made and how often, but not
        // their order.
        calls.sort();
        QStringList expected = c.calls;
        expected.sort();
        EXPECT_EQ(calls, expected) << c.what;
    }
}

TEST(PickerSelection, DoneAndCancelHandOverWithoutClearing) {
    PickerSelection selection;
    Owner owner;
    selection.delegate = &owner;
    QStringList closures;
    selection.completionWithVXPHAssets = [&](const std::vector<VXPHAsset>& a) {
        closures << QString("vx %1").arg(a.size());
    };
    selection.completionWithPHAssets = [&](const std::vector<AssetPtr>& a) {
        closures << QString("ph %1").arg(a.size());
    };
    selection.didCancel = [&] { closures << "cancel"; };
    selection.done();
    // Done reports even an empty selection. The delegate hears the plain assets first, the
    // closures the VXPHAsset list first.
    EXPECT_EQ(owner.calls, QStringList({"finish ph 0", "finish vx 0"}));
    EXPECT_EQ(closures, QStringList({"vx 0", "ph 0"}));
    selection.toggle(entry("A"));
    owner.calls.clear();
    closures.clear();
    selection.cancel();
    EXPECT_EQ(owner.calls, QStringList({"cancel"}));
    EXPECT_EQ(closures, QStringList({"cancel"}));
    EXPECT_EQ(selection.selectedAssets().size(), 1u);
}
