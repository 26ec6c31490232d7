/*
 * Runs the disk-backed file service on real files in temporary folders. A test creates files,
 * builds items for them, starts a load or a deletion and waits, because the completion arrives
 * later on the main thread. Failures are provoked by removing a file after its item was built, or
 * by an item whose type contradicts what is on disk. For deletions the tests also follow the busy
 * flag and the broadcast of removed items: the broadcast comes first, then the flag clears, then
 * the completion runs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include "FilesFixtures.h"
#include "lumvik/files/FileService.h"

using namespace lumvik::files;
using namespace filesfixtures;

namespace {

// Counting the calls, not just storing the result, exposes a completion that runs twice.
struct LoadOutcome {
    std::optional<Result<LoadedItem>> result;
    bool onMainThread = false;
    int calls = 0;
};

LoadOutcome loadAndWait(const Item& item) {
    auto service = LocalStorageFileService::make();
    // Shared with the callback, so that a completion arriving after the wait has given up still
    // writes to live memory.
    auto outcome = std::make_shared<LoadOutcome>();
    service->load(item, [outcome](const Result<LoadedItem>& r) {
        outcome->result = r;
        outcome->onMainThread = QThread::currentThread() == qApp->thread();
        ++outcome->calls;
    });
    EXPECT_EQ(outcome->calls, 0) << "the completion runs later";
    // The outcome of the wait is not checked here; after a timeout the caller finds calls at 0 and
    // result empty, so check calls before using the result.
    waitFor([&] { return outcome->calls > 0; });
    // Leaves time for an unwanted second completion to show up in the count.
    QTest::qWait(20);
    return *outcome;
}

QStringList names(const ItemList& items) {
    QStringList out;
    for (const Item& i : items) out << lastPathComponent(i.url);
    return out;
}

}  // namespace

TEST(FileServiceLoad, FolderListsChildrenWithFoldersSlashedAndHiddenEntriesSkipped) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    makeFolder(dir, "Photos");
    makeFile(dir, "clip.mp4");
    makeFile(dir, ".hidden");
    makeFolder(dir, ".cache");
    makeFile(QDir(dir.filePath("Photos")), "inner.png");  // not descended into

    auto item = Item::browsableDirectory(fileURL(tmp.path(), true));
    ASSERT_TRUE(item);
    const LoadOutcome outcome = loadAndWait(*item);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
    ASSERT_TRUE(outcome.result->isSuccess());
    const LoadedItem& loaded = outcome.result->value();
    EXPECT_EQ(loaded.type, ItemType::directory);
    // Of the four entries at the top level, the two whose names start with a dot are left out.
    ASSERT_EQ(loaded.children().size(), 2u);
    for (const Item& child : loaded.children()) {
        const bool folder = child.type == ItemType::directory;
        // The slash and the type must agree in both directions: folders end in one, files do not.
        EXPECT_EQ(child.url.path().endsWith('/'), folder) << child.url.toString();
        EXPECT_TRUE(child.modificationDate.isValid());
    }
    // Looked up by name, since the order of the listing is not part of what is checked.
    EXPECT_TRUE(names(loaded.children()).contains("Photos"));
    EXPECT_TRUE(names(loaded.children()).contains("clip.mp4"));
}

// A folder that holds nothing but dot entries loads like an empty one: a success with no children,
// not an error.
TEST(FileServiceLoad, EmptyAndDotOnlyFoldersLoadEmpty) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    makeFolder(dir, "empty");
    const QString dots = makeFolder(dir, "dots");
    makeFile(QDir(dots), ".a");
    makeFile(QDir(dots), ".DS_Store");
    for (const char* name : {"empty", "dots"}) {
        auto item = Item::browsableDirectory(fileURL(dir.filePath(name), true));
        const LoadOutcome outcome = loadAndWait(*item);
        ASSERT_TRUE(outcome.result->isSuccess()) << name;
        EXPECT_TRUE(outcome.result->value().children().empty()) << name;
    }
}

TEST(FileServiceLoad, FailuresArriveAsErrorsOnTheMainThread) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString gone = makeFile(dir, "gone.txt");
    // Built while the file still exists, so that it is the load which meets the missing path.
    auto goneItem = Item::at(fileURL(gone, false));
    QFile::remove(gone);
    const QString plain = makeFile(dir, "plain.txt");
    const QString folder = makeFolder(dir, "folder");

    // In the last two cases the item claims the opposite type of what is on disk. The factories
    // accept the claim, and the contradiction surfaces as an error when the item is loaded.
    struct Case {
        const char* what;
        std::optional<Item> item;
        const char* words;
    } cases[] = {
        {"vanished file", goneItem, "no such file"},
        {"file loaded as folder", Item::browsableDirectory(fileURL(plain, true)), "isn’t a folder"},
        {"folder loaded as file",
         Item::file(fileURL(folder, false), std::nullopt,
                    [](const FileAttributes&) { return Resource(); }),
         "couldn’t be opened"},
    };
    for (const Case& c : cases) {
        // Has to stop the test here, because the optional is dereferenced on the next line.
        ASSERT_TRUE(c.item) << c.what;
        const LoadOutcome outcome = loadAndWait(*c.item);
        ASSERT_EQ(outcome.calls, 1) << c.what;
        EXPECT_TRUE(outcome.onMainThread) << c.what;
        ASSERT_FALSE(outcome.result->isSuccess()) << c.what;
        // Decoded as UTF-8 because the expected words contain a typographic apostrophe.
        EXPECT_TRUE(
            outcome.result->error().localizedDescription.contains(QString::fromUtf8(c.words)))
            << c.what << ": " << outcome.result->error().localizedDescription.toStdString();
    }
}

TEST(FileServiceLoad, AFileIsNotReadIntoMemory) {
    QTemporaryDir tmp;
    const QString path = makeFile(QDir(tmp.path()), "big.bin", QByteArray(256 * 1024, 'z'));
    const LoadOutcome outcome = loadAndWait(*Item::at(fileURL(path, false)));
    ASSERT_TRUE(outcome.result->isSuccess());
    const LoadedItem& loaded = outcome.result->value();
    // The load succeeds with the resource left empty; size and date still come through the
    // attributes.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded.resource));
    // A missing size turns into -1 and fails the comparison instead of throwing.
    EXPECT_EQ(loaded.attributes.size.value_or(-1), 256 * 1024);
    EXPECT_TRUE(loaded.attributes.modificationDate.has_value());
}

// One failure does not stop the rest. With 2.txt missing out of three, 1.txt and 3.txt are still
// removed and announced, while the result is a failure that lists both the removed and the
// remaining items.
TEST(FileServiceDelete, ReportsWhatFailedAndAnnouncesWhatWent) {
    struct Case {
        const char* what;
        std::vector<bool> exists;  // a missing entry cannot be removed
        QStringList announced;
        bool success;
        QStringList notRemoved;
    };
    const Case cases[] = {
        {"ok, fail, ok", {true, false, true}, {"1.txt", "3.txt"}, false, {"2.txt"}},
        {"all fail", {false, false}, {}, false, {"1.txt", "2.txt"}},
        {"all ok", {true, true}, {"1.txt", "2.txt"}, true, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        QDir dir(tmp.path());
        ItemList items;
        for (size_t i = 0; i < c.exists.size(); ++i) {
            const QString path = makeFile(dir, QString("%1.txt").arg(i + 1));
            items.push_back(*Item::at(fileURL(path, false)));
            // The item was built from an existing file; removing that file now makes the service's
            // own removal fail.
            if (!c.exists[i]) QFile::remove(path);
        }
        auto service = LocalStorageFileService::make();
        std::vector<QStringList> posts;
        // This flag and flagAtCompletion start with the opposite of the expected value, so a
        // callback that never runs cannot pass as correct.
        bool flagAtPost = false;
        auto connection = QObject::connect(ItemsDeleted::center(), &ItemsDeleted::posted,
                                           [&](const ItemList& removed) {
                                               QStringList n;
                                               for (const Item& i : removed)
                                                   n << lastPathComponent(i.url);
                                               posts.push_back(n);
                                               flagAtPost = service->isDeletionInProgress();
                                           });
        std::optional<VoidResult> result;
        bool flagAtCompletion = true;
        service->deleteItems(items, [&](const VoidResult& r) {
            result = r;
            flagAtCompletion = service->isDeletionInProgress();
        });
        // The flag is already set when deleteItems returns, before any result has arrived.
        EXPECT_TRUE(service->isDeletionInProgress()) << c.what;
        ASSERT_TRUE(waitFor([&] { return result.has_value(); })) << c.what;
        // The handler refers to locals of this loop pass and the center outlives them, so it must
        // be disconnected before the pass ends.
        QObject::disconnect(connection);

        EXPECT_FALSE(flagAtCompletion) << c.what;
        // When nothing was removed there is no broadcast at all, not one with an empty list.
        if (c.announced.isEmpty()) {
            EXPECT_TRUE(posts.empty()) << c.what;
        } else {
            // One broadcast covers the whole request, however many files went.
            ASSERT_EQ(posts.size(), 1u) << c.what;
            EXPECT_EQ(posts[0], c.announced) << c.what;
            EXPECT_TRUE(flagAtPost) << c.what << ": posted before the flag clears";
        }
        EXPECT_EQ(result->isSuccess(), c.success) << c.what;
        if (!c.success) {
            const auto& failure = result->error().serviceError;
            ASSERT_TRUE(failure.has_value()) << c.what;
            EXPECT_EQ(failure->kind, FileServiceError::Kind::removalFailure);
            EXPECT_EQ(names(failure->removedItems), c.announced) << c.what;
            EXPECT_EQ(names(failure->itemsNotRemovedDueToFailure), c.notRemoved) << c.what;
            for (const QString& n : c.notRemoved)
                EXPECT_TRUE(result->error().localizedDescription.contains(n)) << c.what;
        }
        // Holds in the failing cases too, where the missing files were already gone beforehand.
        for (size_t i = 0; i < c.exists.size(); ++i)
            EXPECT_FALSE(QFile::exists(dir.filePath(QString("%1.txt").arg(i + 1)))) << c.what;
    }
}

TEST(FileServiceDelete, ASecondRequestWhileOneRunsIsDropped) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString first = makeFile(dir, "first.txt");
    const QString second = makeFile(dir, "second.txt");
    const QString folder = makeFolder(dir, "folder");
    makeFile(QDir(folder), "inside.txt");
    auto service = LocalStorageFileService::make();
    int firstCalls = 0, secondCalls = 0;
    service->deleteItems({*Item::at(fileURL(first, false)), *Item::at(fileURL(folder, true))},
                         [&](const VoidResult& r) {
                             EXPECT_TRUE(r.isSuccess());
                             ++firstCalls;
                         });
    // Issued straight after the first call, while the busy flag is still set. The request is
    // dropped silently: its file stays and its completion never runs, so callers must not wait for
    // one.
    service->deleteItems({*Item::at(fileURL(second, false))},
                         [&](const VoidResult&) { ++secondCalls; });
    ASSERT_TRUE(waitFor([&] { return firstCalls == 1; }));
    // Gives a late second completion the chance to arrive before its count is checked.
    QTest::qWait(50);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "a folder goes with its contents";
    EXPECT_FALSE(service->isDeletionInProgress());
}
