/*
 * Checks name validation, resource lookup and the documents folder against temporary directories,
 * which the code under test is pointed at through environment variables. These variables belong to
 * the whole process, so a test that sets one unsets it on its last line. The checks in between are
 * EXPECT rather than ASSERT, so a failing one still reaches that line.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/foundation/Bundle.h"

TEST(Bundle, PlainNames) {
    for (const char* ok : {"a.png", "blank.mp4", "..x", "x..", "2026-01-01-01-01-01.000.mov"})
        EXPECT_TRUE(platform::isPlainName(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", ".", "..", "../a", "a/b", "/etc/passwd", "a\\b"})
        EXPECT_FALSE(platform::isPlainName(QString::fromUtf8(bad))) << bad;
}

TEST(Bundle, ResourceLookupStaysInsideTheFolder) {
    QTemporaryDir root;
    QDir(root.path()).mkdir("res");
    QFile(root.filePath("res/blank.mp4")).open(QIODevice::WriteOnly);
    // This file really exists one level above the resource folder, so "../secret" has to be
    // refused for its name and not for want of a file.
    QFile(root.filePath("secret")).open(QIODevice::WriteOnly);
    qputenv("LUMVIK_RESOURCES", root.filePath("res").toUtf8());
    EXPECT_EQ(platform::resourcePath("blank", "mp4"), root.filePath("res/blank.mp4"));
    EXPECT_EQ(platform::resourcePath("blank.mp4"), root.filePath("res/blank.mp4"));
    EXPECT_FALSE(platform::resourcePath("missing", "png"));
    EXPECT_FALSE(platform::resourcePath("../secret"));
    EXPECT_FALSE(platform::resourcePath(""));
    qunsetenv("LUMVIK_RESOURCES");
}

TEST(Bundle, DocumentsFolderFromEnvironmentIsMade) {
    QTemporaryDir root;
    // Neither deep nor documents exists yet, so both levels have to be made.
    const QString docs = root.filePath("deep/documents");
    qputenv("LUMVIK_DOCUMENTS", docs.toUtf8());
    EXPECT_EQ(platform::documentsDirectory(), docs);
    EXPECT_TRUE(QDir(docs).exists());
    qunsetenv("LUMVIK_DOCUMENTS");
}
