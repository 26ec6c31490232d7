#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "platform/foundation/Isolated.h"
#include "platform/foundation/JpegHeader.h"
#include "platform/foundation/RegularFile.h"

// Only a regular file, or a link to one, is opened for reading; a pipe, a device or a folder is
// refused at once with the reason, never waited on.
TEST(RegularFile, OpensOnlyRegularFilesAndSaysWhyNot) {
    QTemporaryDir root;
    const QDir dir(root.path());
    {
        QFile file(dir.filePath("file.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 not much of a picture");
    }
    ASSERT_TRUE(dir.mkdir("folder.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("file.jpg"), dir.filePath("to-file.jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.jpg"), dir.filePath("to-pipe.jpg")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("to-device.jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing.jpg"), dir.filePath("dangling.jpg")));
    const struct {
        const char* name;
        const char* problem;  // empty: readable
    } cases[] = {
        {"file.jpg", ""},
        {"to-file.jpg", ""},
        {"folder.jpg", "it is a folder"},
        {"pipe.jpg", "it is not a regular file"},
        {"to-pipe.jpg", "it is not a regular file"},
        {"to-device.jpg", "it is not a regular file"},
        {"missing.jpg", "no such file"},
        {"dangling.jpg", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        EXPECT_EQ(platform::regularFileProblem(path), c.problem);
        QFile file;
        QString reason;
        platform::JpegHeader header;
        // On its own thread, so that an open that waits fails the case instead of hanging the test.
        auto done = std::async(std::launch::async, [&] {
            const bool opened = platform::openRegularFile(path, file, &reason);
            // The JPEG header reader, which comes before every photo decoder, refuses it too.
            header = platform::readJpegHeader(path);
            return opened;
        });
        if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the open waited";
            // A writer lets a reader blocked on the pipe go on.
            const int writer = ::open(QFile::encodeName(dir.filePath("pipe.jpg")).constData(),
                                      O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_EQ(done.get(), *c.problem == 0);
        EXPECT_EQ(reason, c.problem);
        EXPECT_EQ(file.isOpen(), *c.problem == 0);
        if (file.isOpen()) EXPECT_EQ(file.read(2), QByteArray("\xFF\xD8", 2));
        if (QFileInfo::exists(path) && *c.problem) EXPECT_EQ(header.problem, c.problem);
    }
    EXPECT_EQ(platform::regularFileProblem(QString()), "no such file");
}

// A file name may hold control characters: set into a sentence, they are shown escaped, so that
// a status line stays one line and a terminal gets no command.
TEST(Isolated, ControlCharactersOfANameAreShownEscaped) {
    const struct {
        QString name, shown;
    } cases[] = {
        {"plain name.jpg", "plain name.jpg"},
        {"two\nlines.jpg", "two\\nlines.jpg"},
        {"tab\there\r.jpg", "tab\\there\\r.jpg"},
        {"bell\a\x1b[31mred", "bell\\x07\\x1b[31mred"},
        {QString("nul") + QChar(0) + "end", "nul\\x00end"},
        {QString("c1") + QChar(0x85) + QChar(0x7F), "c1\\x85\\x7f"},
        {QString("sep") + QChar(0x2028) + "arated", "sep\\u2028arated"},
        {QString::fromUtf8("صورة.jpg"), QString::fromUtf8("صورة.jpg")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::printable(c.name), c.shown) << qPrintable(c.shown);
        EXPECT_EQ(platform::isolated(c.name), QChar(0x2068) + c.shown + QChar(0x2069));
    }
}
