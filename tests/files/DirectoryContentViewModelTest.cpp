/*
 * Drives the model behind a folder's item list with hand-made items under /docs/, so nothing is
 * read from disk. A test wraps its items in a loaded folder, gives that to the model with a fake
 * service and a recording delegate, calls the model's setters and selection methods, and reads
 * back the displayed items, the selection and the delegate's counters. Deletion is split in two:
 * the model's request parks its completion in the fake, and finish() later posts the removed items
 * and runs that completion. Between the two calls a test can look at the model while it is busy.
 */
#include <gtest/gtest.h>

#include "FilesFixtures.h"
#include "lumvik/files/DateTexts.h"
#include "lumvik/files/DirectoryContentViewModel.h"

using namespace lumvik::files;
using namespace filesfixtures;

namespace {

// A fixed instant, so that dates in the tests are offsets from it and do not depend on the clock.
const QDateTime kBase = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// The factory returns an optional that is dereferenced unchecked, so the name has to give a URL
// the factory accepts. The loader returns an empty resource, as these tests need only the name,
// type and date.
Item fileItem(const QString& name, const QDateTime& modified = kBase) {
    FileAttributes a;
    a.modificationDate = modified;
    return *Item::file(QUrl::fromLocalFile("/docs/" + name), a,
                       [](const FileAttributes&) { return Resource(); });
}

// The trailing slash makes this a folder URL. Its loader yields an empty list of children, not an
// empty resource as for files.
Item folderItem(const QString& name, const QDateTime& modified = kBase) {
    FileAttributes a;
    a.modificationDate = modified;
    return *Item::directory(
        QUrl::fromLocalFile("/docs/" + name + "/"), a,
        [](const FileAttributes&, const Listing&) { return Resource(ItemList{}); });
}

// Attributes stay empty; the children travel as the resource, in the order given, which is the
// listing order the sort tests refer to.
LoadedItem folderOf(const ItemList& children) {
    return LoadedItem{QUrl::fromLocalFile("/docs/"), ItemType::directory, {}, Resource(children)};
}

// Keeps the order of the items, so comparing the result checks order as well as content.
QStringList names(const ItemList& items) {
    QStringList out;
    for (const Item& i : items) out << lastPathComponent(i.url);
    return out;
}

// A service whose deletion stays in progress until the test finishes it.
class FakeFileService : public FileService {
  public:
    void load(const Item&, LoadCompletion) override {}
    void deleteItems(const ItemList& items, DeleteCompletion completion) override {
        // A request made while another is pending is dropped without running its completion;
        // otherwise it would overwrite the parked one.
        if (inProgress) return;
        inProgress = true;
        requested = items;
        pending = std::move(completion);
    }
    bool isDeletionInProgress() const override { return inProgress; }
    // Call it only after deleteItems, since it runs the parked completion unconditionally. The
    // order matters: the removal is posted while the flag is still set, then the flag clears, then
    // the completion runs, as the disk-backed service does. Because removed and success are
    // independent, a partial failure can be played by passing some items together with false.
    void finish(const ItemList& removed, bool success) {
        if (!removed.empty()) ItemsDeleted::center()->post(removed);
        inProgress = false;
        pending(success ? VoidResult::success({}) : VoidResult::failure(Error{}));
    }
    bool inProgress = false;
    ItemList requested;
    DeleteCompletion pending;
};

struct RecordingDelegate : DirectoryContentViewModelDelegate {
    int itemChanges = 0, stateChanges = 0;
    ItemList opened;
    void didChangeItems() override { ++itemChanges; }
    void didChangeState() override { ++stateChanges; }
    void didSelectItem(const Item& item) override { opened.push_back(item); }
};

// The model is declared last and so destroyed first, while the service and the delegate it uses
// still exist. It keeps a pointer to the delegate member, so use the struct where it was built:
// moving it would leave that pointer on the old object.
struct ModelUnderTest {
    std::shared_ptr<FakeFileService> service = std::make_shared<FakeFileService>();
    RecordingDelegate delegate;
    std::unique_ptr<DirectoryContentViewModel> model;
    ModelUnderTest(const ItemList& children, Configuration configuration = {}) {
        model = std::make_unique<DirectoryContentViewModel>(
            folderOf(children), std::make_shared<FileSpecifications>(), configuration, service);
        // Attached after construction, so the counters hold only what happens from here on.
        model->delegate = &delegate;
    }
};

// An empty include list restricts nothing; it does not mean that nothing is shown.
Configuration withFilters(std::vector<Filter> include, std::vector<Filter> ignore = {}) {
    Configuration c;
    c.filteringConfiguration.fileFilters = std::move(include);
    c.filteringConfiguration.ignoredFileFilters = std::move(ignore);
    return c;
}

}  // namespace

// A file is shown if it matches at least one include filter, or there are none, and matches no
// ignore filter. Folders are not matched against the filters: an include list leaves them in,
// while a non-empty ignore list hides them. For example, including png and txt while ignoring
// notes.txt first keeps a.png, notes.txt and Photos, then drops notes.txt by name and Photos as a
// folder, leaving a.png. IMAGE.PNG fails earlier, because extensions are compared with case.
TEST(DirectoryContentFilters, IncludeAndIgnoreListsDecideFoldersBeforeAnyFilter) {
    const ItemList children = {folderItem("Photos"), fileItem("a.png"), fileItem("IMAGE.PNG"),
                               fileItem("notes.txt"), fileItem("README")};
    struct Case {
        const char* what;
        Configuration configuration;
        QStringList shown;  // in listing order, sorted by name
    };
    const Case cases[] = {
        {"no filters", {}, {"a.png", "IMAGE.PNG", "notes.txt", "Photos", "README"}},
        {"extension png, case-sensitive",
         withFilters({Filter::extension("png")}),
         {"a.png", "Photos"}},
        {"empty extension", withFilters({Filter::extension("")}), {"Photos", "README"}},
        {"type(directory) keeps no file",
         withFilters({Filter::type(ItemType::directory)}),
         {"Photos"}},
        {"type(file) keeps every file",
         withFilters({Filter::type(ItemType::file)}),
         {"a.png", "IMAGE.PNG", "notes.txt", "Photos", "README"}},
        {"ignore notes.txt hides it and every folder",
         withFilters({}, {Filter::lastPathComponent("notes.txt")}),
         {"a.png", "IMAGE.PNG", "README"}},
        {"include then ignore",
         withFilters({Filter::extension("png"), Filter::extension("txt")},
                     {Filter::lastPathComponent("notes.txt")}),
         {"a.png"}},
    };
    for (const Case& c : cases) {
        ModelUnderTest t(children, c.configuration);
        QStringList shown = names(t.model->itemsToDisplay());
        QStringList expected = c.shown;
        // Both lists are put in the same lower-case order, so the comparison is about which items
        // are shown and not about how the model sorts them.
        std::sort(shown.begin(), shown.end(),
                  [](auto& a, auto& b) { return a.toLower() < b.toLower(); });
        std::sort(expected.begin(), expected.end(),
                  [](auto& a, auto& b) { return a.toLower() < b.toLower(); });
        EXPECT_EQ(shown, expected) << c.what;
    }
}

TEST(DirectoryContentFilters, DateFiltersCompareStrictlyOrInclusively) {
    const QDateTime d = kBase;
    // One second either side of the bound and the bound itself: only the middle item tells a
    // strict filter from an inclusive one.
    const Item before = fileItem("before", d.addSecs(-1)), at = fileItem("at", d),
               after = fileItem("after", d.addSecs(1));
    struct Case {
        Filter filter;
        bool before, at, after;
    };
    const Case cases[] = {
        {Filter::modificationDatePriorTo(d), true, false, false},
        {Filter::modificationDatePriorOrEqualTo(d), true, true, false},
        {Filter::modificationDatePast(d), false, false, true},
        {Filter::modificationDatePastOrEqualTo(d), false, true, true},
    };
    for (const Case& c : cases) {
        // The filter kind is printed as a number to show which row failed.
        EXPECT_EQ(c.filter.matches(before), c.before) << int(c.filter.kind);
        EXPECT_EQ(c.filter.matches(at), c.at) << int(c.filter.kind);
        EXPECT_EQ(c.filter.matches(after), c.after) << int(c.filter.kind);
    }
}

TEST(DirectoryContentSearch, TrimsTheTextAndMatchesWithoutCase) {
    ModelUnderTest t({fileItem("Report.pdf"), fileItem("prep.txt"), fileItem("notes.txt")});
    // The text is trimmed to "Rep" for matching and may occur anywhere in the name: at the start
    // of Report.pdf, after the first letter of prep.txt, and not at all in notes.txt.
    t.model->setSearchQuery(QString("  Rep \n"));
    QStringList found = names(t.model->itemsToDisplay());
    found.sort(Qt::CaseInsensitive);  // the order itself follows the locale's collation
    EXPECT_EQ(found, QStringList({"prep.txt", "Report.pdf"}));
    EXPECT_EQ(*t.model->searchQuery(), "  Rep \n") << "kept untrimmed";
    EXPECT_EQ(t.delegate.itemChanges, 1);
    // A query of blanks trims to nothing and then filters nothing, just like no query at all.
    t.model->setSearchQuery(QString("   "));
    EXPECT_EQ(t.model->itemsToDisplay().size(), 3u);
    t.model->setSearchQuery(std::nullopt);
    EXPECT_EQ(t.model->itemsToDisplay().size(), 3u);
    EXPECT_EQ(t.model->allItems().size(), 3u);
}

TEST(DirectoryContentSort, NamesIgnoreLeadingBlanksAndDatesPutTheNewestFirst) {
    // By age the order is the folder "same" (+20 s), "b" (+10 s), the file "same" (+5 s), then "
    // a" (+0 s). The two equal names differ in type, so the test can tell which one came first.
    const ItemList items = {fileItem("b", kBase.addSecs(10)), fileItem(" a", kBase),
                            fileItem("same", kBase.addSecs(5)),
                            folderItem("same", kBase.addSecs(20))};
    const ItemList byName = DirectoryContentViewModel::sortItems(items, SortMode::name);
    EXPECT_EQ(names(byName), QStringList({" a", "b", "same", "same"}));
    EXPECT_EQ(byName[2].type, ItemType::file) << "equal names keep listing order";
    EXPECT_EQ(byName[3].type, ItemType::directory);
    const ItemList byDate = DirectoryContentViewModel::sortItems(items, SortMode::date);
    EXPECT_EQ(names(byDate), QStringList({"same", "b", "same", " a"}));
    EXPECT_EQ(byDate[0].type, ItemType::directory);

    ModelUnderTest t(items);
    auto action = t.model->sortModeChangeAction();
    action(SortMode::date);
    EXPECT_EQ(t.model->sortMode(), SortMode::date);
    EXPECT_EQ(names(t.model->itemsToDisplay()), names(byDate));
    // The second call changes nothing in the order but still notifies, which brings the count from
    // 1 to 2.
    action(SortMode::date);
    EXPECT_EQ(t.delegate.itemChanges, 2) << "setting the same mode refreshes too";
}

// The limit is inclusive: 3600 seconds ago still shows the time, 3601 seconds ago shows the date.
// A moment two hours ahead of now shows the date as well.
TEST(DirectoryContentSubtitle, AnHourOrLessShowsTheTimeBeyondItTheDate) {
    const QDateTime now = kBase;
    struct Case {
        qint64 offset;
        bool showsTime;
    };
    for (const Case& c :
         {Case{-3600, true}, Case{-3601, false}, Case{7200, false}, Case{0, true}}) {
        const QDateTime date = now.addSecs(c.offset);
        const QString text = DirectoryContentViewModel::subtitleText(date, now);
        EXPECT_EQ(text, c.showsTime ? mediumTimeText(date) : mediumDateText(date)) << c.offset;
    }
    // If both styles gave the same text, the loop above could not tell them apart.
    EXPECT_NE(mediumTimeText(now), mediumDateText(now));
}

TEST(DirectoryContentActions, ChooseAndDeleteFollowPermissionsKindsAndCounts) {
    Configuration single;
    // The checks below show what this set allows: files may be chosen one at a time and deleted in
    // any number, folders neither.
    single.actionsConfiguration = {true, false, true, false, false};
    ModelUnderTest t({fileItem("a.txt"), fileItem("b.txt"), folderItem("dir")}, single);
    t.model->setEditing(true);
    EXPECT_EQ(t.model->editActionTitle(), "Cancel");
    // Nothing is selected yet, and an empty selection disables both actions whatever is permitted.
    EXPECT_FALSE(t.model->isChooseActionEnabled());
    EXPECT_FALSE(t.model->isDeleteActionEnabled());
    t.model->selectItem(0);  // a.txt
    EXPECT_TRUE(t.model->isChooseActionEnabled());
    EXPECT_TRUE(t.model->isDeleteActionEnabled());
    t.model->selectItem(1);  // b.txt: one item only may be chosen
    EXPECT_FALSE(t.model->isChooseActionEnabled());
    EXPECT_TRUE(t.model->isDeleteActionEnabled());
    t.model->deselectItem(1);
    // a.txt is still selected here, so a single folder in the selection is enough to disable
    // deletion for the whole of it.
    t.model->selectItem(2);  // the folder: neither chosen nor removed
    EXPECT_FALSE(t.model->isChooseActionEnabled());
    EXPECT_FALSE(t.model->isDeleteActionEnabled());
    EXPECT_TRUE(t.delegate.opened.empty()) << "edit-mode taps select";

    // Leaving edit mode drops the selection. From then on selectItem passes the item to the
    // delegate and selects nothing.
    t.model->setEditing(false);
    EXPECT_TRUE(t.model->selectedItems().empty());
    EXPECT_EQ(t.model->editActionTitle(), "Select");
    t.model->selectItem(1);
    ASSERT_EQ(t.delegate.opened.size(), 1u);
    EXPECT_EQ(lastPathComponent(t.delegate.opened[0].url), "b.txt");
    EXPECT_TRUE(t.model->selectedItems().empty());
}

TEST(DirectoryContentActions, ADeletionInProgressDisablesBothActionsAndPrunesAfterwards) {
    Configuration all;
    all.actionsConfiguration = {true, true, true, true, true};
    const ItemList children = {fileItem("a.txt"), fileItem("b.txt"), fileItem("c.txt")};
    ModelUnderTest t(children, all);
    // It has its own service, so the broadcast of removed items is the only way it can learn of
    // the deletion.
    ModelUnderTest results(children, all);  // a second list on the same folder (search results)
    results.model->setSearchQuery(QString("txt"));
    t.model->setEditing(true);
    t.model->selectItem(0);
    t.model->selectItem(2);
    EXPECT_TRUE(t.model->isChooseActionEnabled());

    int completions = 0;
    // Earlier calls may already have reported state changes, so the checks count from here: one
    // more at the start of the deletion and one more at its end.
    const int statesBefore = t.delegate.stateChanges;
    t.model->deleteItems(t.model->selectedIndexPaths(), [&](const VoidResult&) { ++completions; });
    EXPECT_EQ(t.delegate.stateChanges, statesBefore + 1);
    EXPECT_EQ(names(t.service->requested), QStringList({"a.txt", "c.txt"}));
    EXPECT_FALSE(t.model->isDeleteActionEnabled());
    EXPECT_FALSE(t.model->isChooseActionEnabled());

    // Only a.txt went: the list keeps c.txt, the other list prunes the same way.
    t.service->finish({children[0]}, false);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.delegate.stateChanges, statesBefore + 2);
    EXPECT_EQ(names(t.model->itemsToDisplay()), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(names(t.model->allItems()), QStringList({"b.txt", "c.txt"}));
    EXPECT_EQ(names(t.model->selectedItems()), QStringList({"c.txt"}));
    // The selection belongs to items and not to positions: c.txt moves from index 2 to 1 once
    // a.txt is gone and stays selected.
    EXPECT_EQ(t.model->selectedIndexPaths(), std::vector<int>({1}));
    EXPECT_EQ(names(results.model->itemsToDisplay()), QStringList({"b.txt", "c.txt"}));
    // One change comes from setting the query and at least one from the pruning; the exact number
    // is left open.
    EXPECT_GE(results.delegate.itemChanges, 2);
}

TEST(DirectoryContentActions, SelectionFollowsTheDisplayedOrder) {
    ModelUnderTest t({fileItem("a", kBase), fileItem("b", kBase.addSecs(60))});
    t.model->setEditing(true);
    t.model->selectItem(0);  // "a" by name
    // Newest first puts "b" (+60 s) at index 0 and moves the selected "a" to index 1.
    t.model->setSortMode(SortMode::date);
    EXPECT_EQ(t.model->selectedIndexPaths(), std::vector<int>({1}));
    EXPECT_FALSE(t.model->indexPathOfItem(fileItem("zzz")).has_value());
}
