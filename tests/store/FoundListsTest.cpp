// Stored lists that the fuzz target (fuzz/) found to break the readers or the store, reduced by
// hand and kept as fixed cases.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik::testing {
namespace {

struct Found {
    const char* name;
    QByteArray bytes;
    qsizetype projects;  // shown by the store: those before the break
};

const Found kFound[] = {
    // The scanner looked at the byte after a '<' that ended the file.
    {"ends on the opening of a tag", "<plist><array><dict><", 0},
    // The store showed the projects before the break while the reading of the list gave none.
    {"text after the last project", "<plist><array><dict/><dict/>-</array></plist>", 2},
};

// bytes copied to the end of a readable page that an unreadable page follows, so that reading
// past them faults in any build.
class GuardedBytes {
  public:
    explicit GuardedBytes(const QByteArray& bytes) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        length_ = (size_t(bytes.size()) / page + 2) * page;
        void* map =
            mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) return;
        map_ = static_cast<char*>(map);
        char* guard = map_ + length_ - page;
        if (mprotect(guard, page, PROT_NONE) != 0) return;
        char* start = guard - bytes.size();
        std::memcpy(start, bytes.constData(), size_t(bytes.size()));
        bytes_ = QByteArray::fromRawData(start, bytes.size());
        ready_ = true;
    }
    ~GuardedBytes() {
        if (map_) munmap(map_, length_);
    }
    bool ready() const { return ready_; }
    const QByteArray& bytes() const { return bytes_; }

  private:
    char* map_ = nullptr;
    size_t length_ = 0;
    QByteArray bytes_;
    bool ready_ = false;
};

TEST(FoundListsTest, TheSplittersReadNoFurtherThanTheList) {
    for (const Found& found : kFound) {
        SCOPED_TRACE(found.name);
        const GuardedBytes guarded(found.bytes);
        ASSERT_TRUE(guarded.ready());
        EXPECT_FALSE(splitRootArray(guarded.bytes()));
        EXPECT_FALSE(readListInRuns(guarded.bytes(), 64));
        leadingRootElements(guarded.bytes());
    }
}

class FoundListsStoreTest : public ModelFixture {};

TEST_F(FoundListsStoreTest, TheStoreShowsWhatTheReadingGivesAndKeepsTheList) {
    const QString store = document("projects");
    for (const Found& found : kFound) {
        SCOPED_TRACE(found.name);
        for (const QString& name : filesMatching(documents(), "projects*"))
            QFile::remove(document(name));
        writeFile(store, found.bytes);

        QList<ProjectPtr> read;
        const ProjectListReading reading = readProjectList(store, &read);
        EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::unreadable);
        EXPECT_EQ(reading.loaded, found.projects);
        EXPECT_EQ(read.size(), found.projects);

        ProjectManager manager;
        manager.load();
        EXPECT_EQ(manager.projects.size(), found.projects);
        ASSERT_FALSE(manager.keptCopy().isEmpty());
        ASSERT_TRUE(manager.save());
        EXPECT_EQ(readBytes(document(manager.keptCopy())), found.bytes);
        ProjectManager again;
        again.load();
        EXPECT_EQ(again.projects.size(), found.projects);
        EXPECT_TRUE(again.keptCopy().isEmpty());
    }
}

}  // namespace
}  // namespace lumvik::testing
