// The desktop's helper is waited for: its exit status says whether the link was opened, a
// helper that is still busy a while later has handed it on, and what it started outlives the
// wait.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/share/DesktopOpener.h"

using platform::share::openOnDesktop;

namespace {

QString writeHelper(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/" + name.toUtf8() + ".asked\"\n" +
               body.toUtf8() + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

TEST(DesktopOpener, TheHelpersResultIsWaitedFor) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* body;  // empty: no such helper
        bool opened;
    };
    const Case cases[] = {
        {"opens", "exit 0", true},
        {"fails", "exit 1", false},  // started, but nothing could open the link
        {"killed", "kill -9 $$", false},
        {"absent", "", false},
        // A helper that waits for the application it started: opened once it is still busy.
        {"waits", "sleep 1; touch \"$(dirname \"$0\")/waits.done\"", true},
    };
    const QUrl link("https://example.invalid/how-to?a=1&b=2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString helper = *c.body ? writeHelper(dir, c.name, c.body) : dir.filePath(c.name);
        auto context = std::make_unique<QObject>();
        std::optional<bool> opened;
        int calls = 0;
        openOnDesktop(
            link, context.get(),
            [&](bool result) {
                opened = result;
                ++calls;
            },
            helper, 300);
        EXPECT_FALSE(opened) << "told only later, never from within the call";
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 10000));
        EXPECT_EQ(*opened, c.opened);
        if (*c.body) {
            QFile asked(helper + ".asked");
            ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
            EXPECT_EQ(asked.readAll().trimmed(), link.toEncoded());
        }
        // What the helper started is not ended with the wait, nor with its asker.
        context.reset();
        if (QByteArray(c.name) == "waits")
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(helper + ".done"); }, 10000));
        QTest::qWait(20);
        EXPECT_EQ(calls, 1);
    }
}

TEST(DesktopOpener, NothingIsToldOnceTheAskerIsGone) {
    QTemporaryDir dir;
    const QString helper = writeHelper(dir, "slow", "sleep 0.2; exit 1");
    auto context = std::make_unique<QObject>();
    bool told = false;
    openOnDesktop(QUrl("file:///tmp"), context.get(), [&](bool) { told = true; }, helper, 5000);
    context.reset();
    QTest::qWait(600);
    EXPECT_FALSE(told);
}
