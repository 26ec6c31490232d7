// Notices that come while the user works (the review prompt's answer): held back while the user
// is busy or has just acted, then shown once over the window, whose screens keep their place.

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/Program.h"
#include "app/SingleInstance.h"
#include "lumvik/overlays/ToastIndicatorView.h"
#include "lumvik/shell/Translations.h"

namespace lumvik {
namespace {

TEST(QuietNotice, WaitsForTheUserToBeBetweenActions) {
    std::vector<std::function<void()>> retries;
    QuietNotice::Activity now;
    QStringList shown;
    auto notice = std::make_unique<QuietNotice>(
        [&](int ms, std::function<void()> call) {
            EXPECT_EQ(ms, QuietNotice::retryMilliseconds);
            retries.push_back(std::move(call));
        },
        [&] { return now; }, [&](const QString& text) { shown.append(text); });
    auto retry = [&] {
        auto calls = std::exchange(retries, {});
        for (auto& call : calls) call();
    };

    struct Step {
        const char* name;
        bool busy;
        double idle;
        QStringList shown;
    };
    now = {true, 0};
    notice->post("first");
    const Step steps[] = {
        {"a button held", true, 10, {}},
        {"typed a moment ago", false, 1, {}},
        {"quiet, but a box is open", true, 5, {}},
        {"quiet", false, QuietNotice::quietSeconds, {"first"}},
        {"nothing left to show", false, 10, {"first"}},
    };
    for (const Step& step : steps) {
        now = {step.busy, step.idle};
        retry();
        EXPECT_EQ(shown, step.shown) << step.name;
        EXPECT_EQ(retries.size(), step.shown.isEmpty() ? 1u : 0u) << step.name;
    }

    now = {true, 0};
    notice->post("second");
    notice->post("third");
    EXPECT_EQ(retries.size(), 1u) << "one retry at a time";
    now = {false, 60};
    retry();
    EXPECT_EQ(shown, (QStringList{"first", "third"})) << "a newer notice replaces a held one";

    now = {true, 0};
    notice->post("never");
    notice.reset();
    retry();
    EXPECT_EQ(shown.size(), 2) << "a retry after the notice's end does nothing";
}

TEST(Notice, TheReviewNoticeShowsOverTheWindowWithoutMovingItsScreens) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    QSettings settings(documents.filePath("lumvik.conf"), QSettings::IniFormat);
    Program program(settings);
    MainWindow* window = program.window();
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* screens = window->centralWidget();
    const QRect before = screens->geometry();
    auto banner = [window] { return window->findChild<ToastIndicatorView*>("noticeBanner"); };

    // Held while a button is down, then shown once the user has been still for a while.
    QTest::mousePress(screens, Qt::LeftButton, {}, QPoint(400, 300));
    program.delegate().reviewAsked();
    QTest::qWait(700);
    EXPECT_EQ(banner(), nullptr) << "not during a press";
    QTest::mouseRelease(screens, Qt::LeftButton, {}, QPoint(400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner() != nullptr; }, 10000));

    ToastIndicatorView* shown = banner();
    ASSERT_TRUE(shown->titleLabel());
    EXPECT_EQ(shown->titleLabel()->text,
              "Rating Lumvik in a store is not available on this computer.");
    EXPECT_EQ(shown->parentWidget(), window);
    // Slid in from above the window's top edge, it ends inside the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->geometry().top() >= 0; }, 3000));
    EXPECT_TRUE(QRect(QPoint(), window->size()).contains(shown->geometry()));
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(100);
        EXPECT_EQ(screens->geometry(), before) << "the screens keep their place";
    }
    EXPECT_EQ(shown->titleLabel()->shownLines().join(' '), shown->titleLabel()->text)
        << "the whole sentence is in view";
    if (const QString shot = qEnvironmentVariable("LUMVIK_NOTICE_SHOT"); !shot.isEmpty())
        window->grab().save(shot);
}

// What the start finds as it claims the documents folder is told over the window, whole however
// long the sentence, in each language: an entry moved aside from the lock's place (before, only
// standard error said so), and a folder whose lock cannot be made (its banner was cut after two
// lines, at "(permission de…").
TEST(Notice, WhatTheStartFoundIsToldWhole) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    QSettings settings(documents.filePath("lumvik.conf"), QSettings::IniFormat);
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(installTranslations(QLocale(language)));
        Program program(settings);
        MainWindow* window = program.window();
        window->resize(1180, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const auto seeWhole = [&](const QString& text, const QString& shot) {
            ToastIndicatorView* banner = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return banner = window->findChild<ToastIndicatorView*>("noticeBanner"); },
                10000));
            ASSERT_TRUE(banner->titleLabel());
            EXPECT_EQ(banner->titleLabel()->text, text);
            // Every word shown, none cut: the lines break only where the text has spaces (or
            // inside a long name, whose isolate each line then closes and opens again).
            const auto joined = [](QString lines) {
                return lines.remove(' ').remove(QStringLiteral(u"\u2069\u2068"));
            };
            const QString shown = joined(banner->titleLabel()->shownLines().join(QString()));
            EXPECT_EQ(shown.toStdString(), joined(text).toStdString());
            EXPECT_TRUE(QTest::qWaitFor([&] { return banner->geometry().top() >= 0; }, 3000));
            EXPECT_TRUE(QRect(QPoint(), window->size()).contains(banner->geometry()));
            if (const QString shots = qEnvironmentVariable("LUMVIK_NOTICE_SHOT"); !shots.isEmpty())
                window->grab().save(QStringLiteral("%1.%2-%3.png").arg(shots, shot, language));
            delete banner;
        };

        const QString lock = documents.filePath("projects.lock");
        ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
        {
            SingleInstance instance(documents.path());
            ASSERT_EQ(instance.claim(), SingleInstance::Claim::sole);
            program.tellAboutClaim(SingleInstance::Claim::sole, instance);
            const QString text = instance.movedAsideNotice();
            EXPECT_TRUE(text.contains(instance.movedAside()));
            seeWhole(text, "moved-aside");
        }
        for (const QString& name : QDir(documents.path()).entryList({"projects.lock*"}))
            QDir(documents.filePath(name)).removeRecursively();

        // A folder where nothing can be made (saving stays allowed in this process: the banner
        // is shown the way the refusal shows it).
        SingleInstance refused(QStringLiteral("/sys"));
        ASSERT_EQ(refused.claim(), SingleInstance::Claim::unlocked);
        showNoticeBanner(window, refused.message());
        seeWhole(refused.message(), "unlocked");
    }
    removeTranslations();
}

}  // namespace
}  // namespace lumvik
