/*
 * Checks where replaceableFile() says a write would land, and the reason it gives when it refuses.
 * The test lays out a file, a folder, a pipe and links in a temporary folder, then compares the
 * path and the reason for each case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/foundation/ReplaceableFile.h"

// What a file written under a temporary name and renamed into place may replace: a regular file
// or nothing, through any links; never a device, a pipe or a folder.
TEST(ReplaceableFile, FollowsLinksAndRefusesWhatIsNotARegularFile) {
    QTemporaryDir root;
    const QDir dir(root.path());
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(dir.mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    const struct {
        const char* link;
        QString target;
    } links[] = {
        {"to-file", dir.filePath("file")},     {"to-link", dir.filePath("to-file")},
        {"dangling", dir.filePath("missing")}, {"to-pipe", dir.filePath("pipe")},
        {"to-device", "/dev/null"},            {"loop-a", dir.filePath("loop-b")},
        {"loop-b", dir.filePath("loop-a")},
    };
    // A link can be made before its target exists, which the dangling link and the loop need:
    // loop-a names loop-b before loop-b is there.
    for (const auto& l : links) ASSERT_TRUE(QFile::link(l.target, dir.filePath(l.link))) << l.link;

    // Either lands holds a path and refusal is empty, or lands is nullopt and refusal gives the
    // reason. The case to-link passes through two links, to-link to to-file to file, and must land
    // on the last.
    const struct {
        QString path;
        std::optional<QString> lands;
        const char* refusal;
    } cases[] = {
        {dir.filePath("new"), dir.filePath("new"), ""},
        {dir.filePath("file"), dir.filePath("file"), ""},
        {dir.filePath("to-link"), dir.filePath("file"), ""},
        {dir.filePath("dangling"), dir.filePath("missing"), ""},
        {dir.filePath("folder"), std::nullopt, "it is a folder"},
        {dir.filePath("pipe"), std::nullopt, "it is not a regular file"},
        {dir.filePath("to-pipe"), std::nullopt, "it is not a regular file"},
        {"/dev/null", std::nullopt, "it is not a regular file"},
        {dir.filePath("to-device"), std::nullopt, "it is not a regular file"},
        {dir.filePath("loop-a"), std::nullopt, "its links go round in a loop"},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_EQ(platform::replaceableFile(c.path, &reason), c.lands) << qPrintable(c.path);
        EXPECT_EQ(reason, QString::fromUtf8(c.refusal)) << qPrintable(c.path);
    }
}
