/*
 * Drives the shared status HUD over a shown host window and checks what it displays, what it posts
 * and when it leaves. The fixture sets the HUD up afresh before each test, because the HUD is one
 * object that outlives them, and records its notifications in a list. Showing and dismissing leave
 * steps in the event queue, so a test makes its calls, lets runSteps deliver them, and then reads
 * the views. Fades and timers need real waiting on top of that.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "WaitCeiling.h"
#include "lumvik/overlays/IndefiniteAnimatedView.h"
#include "lumvik/overlays/ProgressAnimatedView.h"
#include "lumvik/overlays/QDProgressHUD.h"
#include "lumvik/overlays/QDProgressHUDViews.h"

namespace lumvik {
namespace {

// One recorded notification. fromHud tells whether the HUD was passed as its object, which is not
// so for each of them.
struct Posted {
    QString name;
    bool fromHud;
    QString status;
};

class QDProgressHUDTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(600, 500);
        host.show();
        // A fixed container keeps the HUD from having to find a window by itself.
        QDProgressHUD::setContainerView(&host);
        QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::light);
        QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::none);
        QDProgressHUD::setDefaultAnimationType(QDProgressHUDAnimationType::flat);
        QDProgressHUD::setGraceTimeInterval(0);
        // Short fades keep the tests quick; those that need to act during a fade set a longer one.
        QDProgressHUD::setFadeInAnimationDuration(0.02);
        QDProgressHUD::setFadeOutAnimationDuration(0.02);
        // Low enough that the length of the text, not this minimum, decides when an image status
        // leaves.
        QDProgressHUD::setMinimumDismissTimeInterval(0.05);
        QDProgressHUD::setMaximumDismissTimeInterval(std::numeric_limits<double>::infinity());
        QDProgressHUD::resetOffsetFromCenter();
        QDProgressHUD::setImageViewSize(QSizeF(28, 28));
        QObject::connect(
            &hud(), &QDProgressHUD::notificationPosted, &receiver,
            [this](QDNotificationName name, QObject* object, const QVariantMap& info) {
                posted.append({qdNotificationString(name), object == &hud(),
                               info.value("QDProgressHUDStatusUserInfoKey").toString()});
            });
    }
    void TearDown() override {
        // The connection goes first: the HUD lives on after the fixture, the lambda writes to a
        // member of it, and the dismissal below should not be recorded.
        QObject::disconnect(&hud(), nullptr, &receiver, nullptr);
        // Without a fade, the queued steps and a short wait are enough to end what the test left
        // showing.
        QDProgressHUD::setFadeOutAnimationDuration(0);
        QDProgressHUD::dismiss();
        runSteps();
        QTest::qWait(10);
        // The host is destroyed with the fixture, so the shared HUD must not keep it as its
        // container.
        QDProgressHUD::setContainerView(nullptr);
    }
    static QDProgressHUD& hud() { return QDProgressHUD::shared(); }
    // Delivers events already posted without waiting for timers, so grace times, fades and delayed
    // dismissals do not advance here by themselves.
    static void runSteps() { QCoreApplication::sendPostedEvents(); }
    static bool waitUntilHidden() {
        // Hidden means that the control view has been taken out of its parent, which happens after
        // the fade-out, not when it starts. The control view must exist when this is called.
        return lumvik::test::waitFor([] { return hud().controlView()->parentWidget() == nullptr; },
                                     3000);
    }
    QStringList names() const {
        QStringList list;
        // Drops the common prefix, so "QDProgressHUDWillAppear" is listed as "WillAppear".
        for (const Posted& p : posted) list.append(p.name.mid(QString("QDProgressHUD").size()));
        return list;
    }

    QWidget host;
    QObject receiver;
    QList<Posted> posted;
};

TEST_F(QDProgressHUDTest, ShowThenDismissPostsTheFourNotificationsInOrder) {
    QDProgressHUD::show("Loading photos");
    runSteps();
    EXPECT_TRUE(QDProgressHUD::isVisible());
    EXPECT_EQ(hud().controlView()->parentWidget(), &host);
    // Waits for the second notification, DidAppear, so that the dismissal does not cut the fade-in
    // short.
    ASSERT_TRUE(QTest::qWaitFor([this] { return posted.size() == 2; }, 2000));
    bool completed = false;
    QDProgressHUD::dismiss(0, [&] { completed = true; });
    runSteps();
    ASSERT_TRUE(waitUntilHidden());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(QDProgressHUD::isVisible());
    EXPECT_EQ(names(), (QStringList{"WillAppear", "DidAppear", "WillDisappear", "DidDisappear"}));
    // WillDisappear is the one posted without the HUD as its object, while the status text comes
    // with all four.
    const bool fromHud[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(posted[i].fromHud, fromHud[i]) << i;
        EXPECT_EQ(posted[i].status, "Loading photos") << i;
    }
}

// The dismissal arrives well inside the one second of grace, so the timer is dropped and nothing
// has appeared. The completion must still run, since a caller may be waiting for it, and the two
// disappearing notifications are posted without the appearing ones.
TEST_F(QDProgressHUDTest, GraceThenDismissShowsNothingButFinishes) {
    QDProgressHUD::setGraceTimeInterval(1);
    QDProgressHUD::show();
    runSteps();
    EXPECT_TRUE(hud().hasGraceTimer());
    EXPECT_FALSE(QDProgressHUD::isVisible());
    bool completed = false;
    QDProgressHUD::dismiss(0, [&] { completed = true; });
    runSteps();
    ASSERT_TRUE(waitUntilHidden());
    EXPECT_FALSE(hud().hasGraceTimer());
    EXPECT_TRUE(completed);
    EXPECT_EQ(names(), (QStringList{"WillDisappear", "DidDisappear"}));
}

TEST_F(QDProgressHUDTest, GraceThenImageShowsLateAndDismissesItself) {
    QDProgressHUD::setGraceTimeInterval(0.05);
    QDProgressHUD::showSuccess("Saved");
    runSteps();
    EXPECT_FALSE(QDProgressHUD::isVisible());
    // Polls, because the grace timer needs real time and the queue alone cannot make the HUD
    // appear.
    ASSERT_TRUE(QTest::qWaitFor([] { return QDProgressHUD::isVisible(); }, 2000));
    EXPECT_FALSE(hud().imageView()->isHidden());
    ASSERT_TRUE(waitUntilHidden());  // after 0.5 + 5 × 0.06 s
    EXPECT_EQ(names(), (QStringList{"WillAppear", "DidAppear", "WillDisappear", "DidDisappear"}));
}

TEST_F(QDProgressHUDTest, ActivitiesAreCountedAndEndedOneByOne) {
    QDProgressHUD::show();
    QDProgressHUD::show();
    runSteps();
    EXPECT_EQ(hud().activityCount(), 2);
    // Two shows need two ends: the count goes from 2 to 1 and the HUD stays, then to 0 and it
    // leaves.
    QDProgressHUD::endActivity();
    runSteps();
    EXPECT_TRUE(QDProgressHUD::isVisible());
    QDProgressHUD::endActivity();
    runSteps();
    ASSERT_TRUE(waitUntilHidden());

    // Progress above zero fills the ring and is not counted as an activity. Progress of exactly
    // zero is counted, as the last check shows, so it needs an end like a plain show.
    QDProgressHUD::showProgress(0.5);
    runSteps();
    EXPECT_EQ(hud().activityCount(), 0);
    EXPECT_EQ(hud().ringView()->strokeEnd(), 0.5);
    QDProgressHUD::showProgress(0);
    runSteps();
    EXPECT_EQ(hud().activityCount(), 1);
}

TEST_F(QDProgressHUDTest, ShowDuringTheFadeOutComesBackAndDropsTheCompletion) {
    // A full second leaves room to call show while the fade-out is still running.
    QDProgressHUD::setFadeOutAnimationDuration(1.0);
    QDProgressHUD::show("One");
    runSteps();
    bool completed = false;
    QDProgressHUD::dismiss(0, [&] { completed = true; });
    runSteps();
    QTest::qWait(30);  // the fade-out runs
    QDProgressHUD::show("Two");
    runSteps();
    // The alpha has to climb back to 1; being visible alone would also hold halfway through a
    // fade.
    EXPECT_TRUE(QTest::qWaitFor([] { return hud().backgroundView()->alpha() == 1; }, 2000));
    EXPECT_TRUE(QDProgressHUD::isVisible());
    EXPECT_EQ(hud().controlView()->parentWidget(), &host);
    // The dismissal was overtaken, so neither its completion nor DidDisappear may follow.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(names().contains("DidDisappear"));
}

TEST_F(QDProgressHUDTest, ShowRightAfterADelayedDismissStaysUp) {
    QDProgressHUD::show();
    runSteps();
    QDProgressHUD::dismiss(0.05);
    QDProgressHUD::show("Still here");
    runSteps();
    // Three times the delay of the dismissal, so a timer that was still pending would have fired
    // by now.
    QTest::qWait(150);
    EXPECT_TRUE(QDProgressHUD::isVisible());
    EXPECT_EQ(hud().statusLabel()->text(), "Still here");
}

TEST_F(QDProgressHUDTest, BoxOfTheFlatSpinnerWithoutTextIsCentredOnTheContainer) {
    QDProgressHUD::show();
    runSteps();
    EXPECT_EQ(hud().indefiniteAnimatedView()->size(), QSize(60, 60));
    // The 60 pixel spinner with a margin of 12 on each side.
    EXPECT_EQ(hud().hudView()->size(), QSize(84, 84));
    // QRect::center() rounds to whole pixels, so both sides go through it: a box of 84 and a
    // spinner from 12 to 71 both give 41.
    EXPECT_EQ(hud().indefiniteAnimatedView()->geometry().center(), QRect(0, 0, 84, 84).center());
    // QRectF keeps the fraction, so this compares the true middle with half of 600 by 500.
    EXPECT_EQ(QRectF(hud().hudView()->geometry()).center(), QPointF(300, 250));

    QDProgressHUD::setOffsetFromCenter(QPointF(0, 100));
    QDProgressHUD::setDefaultAnimationType(QDProgressHUDAnimationType::native);
    QDProgressHUD::show("Working");
    runSteps();
    // The offset moves the centre down from 250 to 350, and the change of spinner type shows at
    // the same call.
    EXPECT_EQ(QRectF(hud().hudView()->geometry()).center(), QPointF(300, 350));
    EXPECT_EQ(hud().indefiniteAnimatedView()->size(), QSize(50, 50));
    // Stops the test here, as the next line goes through this pointer.
    ASSERT_NE(hud().indefiniteAnimatedView()->activityIndicator(), nullptr);
    EXPECT_TRUE(hud().indefiniteAnimatedView()->activityIndicator()->isAnimating());
}

// However long the status, the box keeps to the text's 200x300 (long words break, the last
// line shown is cut) and so to a small window.
TEST_F(QDProgressHUDTest, LongStatusKeepsTheBoxInsideASmallWindow) {
    const QString words = QString("status words ").repeated(40);
    const QString path = "/home/someone/" + QString(120, 'v') + "/result.mov";
    // Each size is tried with a text that can break at spaces and with a path of 145 characters
    // that cannot.
    for (const QSize size : {QSize(400, 420), QSize(300, 260), QSize(220, 180)})
        for (const QString& status : {words, path}) {
            SCOPED_TRACE(size.height());
            host.resize(size);
            QDProgressHUD::show(status);
            runSteps();
            const QRect box = hud().hudView()->geometry();
            // A text 200 wide with margins makes 224. In height, the spinner of 60, the gap of 8,
            // a text of up to 300 and the margins make 392, so both limits leave a little room.
            EXPECT_LT(box.width(), 260) << status.size();
            EXPECT_LT(box.height(), 400) << status.size();
            EXPECT_TRUE(host.rect().contains(box))
                << status.size() << " " << box.y() << " " << box.height();
            const QFontMetricsF metrics(hud().statusLabel()->font());
            // The label holds the fitted lines joined by line breaks, so each can be measured
            // alone. The extra half pixel allows for fractions in the font metrics.
            for (const QString& line : hud().statusLabel()->text().split('\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), 200.5) << line.toStdString();
            // Screen readers and the notifications still get all of it.
            EXPECT_EQ(hud().hudView()->accessibleName(), status);
        }
    ASSERT_FALSE(posted.isEmpty());
    EXPECT_EQ(posted.first().status, words);
}

// A window that shrinks while the box shows: the status is fitted to the new room at once, and
// the box with its spinner and its text stays whole inside the window.
TEST_F(QDProgressHUDTest, TheBoxRefitsWhenItsWindowShrinksWhileShown) {
    const QString status = QString("status words ").repeated(40);
    ASSERT_EQ(status.size(), 520);
    host.resize(400, 420);
    QDProgressHUD::show(status);
    runSteps();
    // The resize has to meet a box that is fully shown, not one still fading in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return names().contains("DidAppear"); }, 3000));
    const QSize before = hud().statusLabel()->size();
    host.resize(300, 260);
    QTest::qWait(20);
    ASSERT_EQ(host.size(), QSize(300, 260));
    const QRect box = hud().hudView()->geometry();
    EXPECT_TRUE(host.rect().contains(box)) << box.y() << " " << box.height();
    // The spinner and the label have positions relative to the box, so they are compared with a
    // rectangle that starts at zero.
    const QRect inBox(QPoint(), box.size());
    EXPECT_TRUE(inBox.contains(hud().indefiniteAnimatedView()->geometry()))
        << "the spinner at y " << hud().indefiniteAnimatedView()->y();
    EXPECT_TRUE(inBox.contains(hud().statusLabel()->geometry()));
    // Being inside the window is not enough: a lower label shows that the text was fitted again
    // rather than the box merely moved.
    EXPECT_LT(hud().statusLabel()->height(), before.height());
}

// The box stands for frosted glass: what it covers shows through blurred, not sharp.
TEST_F(QDProgressHUDTest, TheBoxBlursWhatItCovers) {
    // Sharp black and white stripes behind the whole box.
    QImage stripes(600, 500, QImage::Format_RGB32);
    // Stripes three pixels wide: columns 0 to 2 are white, 3 to 5 black, and so on. Unblurred,
    // neighbouring pixels at an edge differ by 255.
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 3) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    auto* behind = new QLabel(&host);
    behind->setPixmap(QPixmap::fromImage(stripes));
    behind->setGeometry(host.rect());
    behind->show();
    QDProgressHUD::show("Saving");
    runSteps();
    ASSERT_TRUE(QTest::qWaitFor([&] { return names().contains("DidAppear"); }, 3000));
    QDBoxView* box = hud().hudView();
    // Grabs the host and not the box, so that the picture includes what lies behind the box.
    const QImage drawn = host.grab(QRect(box->mapTo(&host, QPoint()), box->size())).toImage();
    // The biggest step between neighbours along a row near the box's top, above its contents.
    int steepest = 0;
    // The contents start below the margin of 12, so a row at 8 crosses background alone.
    const int y = 8;
    // Leaves out 20 pixels at each end, where the corners of the box would add steps of their own.
    for (int x = 20; x + 21 < drawn.width(); ++x)
        steepest =
            std::max(steepest, std::abs(qGray(drawn.pixel(x, y)) - qGray(drawn.pixel(x + 1, y))));
    EXPECT_LT(steepest, 12) << "the stripes show through sharply";
    delete behind;
}

TEST_F(QDProgressHUDTest, MaskTypesBlockOrPassClicks) {
    auto* button = new QPushButton("Beneath", &host);
    button->setGeometry(10, 10, 100, 30);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    const struct {
        QDProgressHUDMaskType mask;
        int clicksThrough;
        QColor dimming;
    } cases[] = {
        {QDProgressHUDMaskType::none, 1, Qt::transparent},
        {QDProgressHUDMaskType::clear, 0, Qt::transparent},
        {QDProgressHUDMaskType::black, 0, QColor::fromRgbF(0, 0, 0, 0.4f)},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each mask, so a click or a notification from the case
        // before does not count again.
        clicks.clear();
        posted.clear();
        QDProgressHUD::setDefaultMaskType(c.mask);
        QDProgressHUD::show();
        runSteps();
        // The control view must lie above the button, or the button would take the click under any
        // mask.
        hud().controlView()->raise();
        // The click goes to the window, not to a widget, so Qt decides who receives it just as for
        // a real mouse. The point lies on the button and far from the box in the middle.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
        EXPECT_EQ(clicks.count(), c.clicksThrough) << int(c.mask);
        EXPECT_EQ(hud().backgroundView()->color(), c.dimming) << int(c.mask);
        // The HUD reports a touch exactly when it keeps the click from the button beneath.
        EXPECT_EQ(names().contains("DidReceiveTouchEvent"), c.clicksThrough == 0) << int(c.mask);
        EXPECT_FALSE(names().contains("DidTouchDownInside"));
        QDProgressHUD::dismiss();
        runSteps();
        ASSERT_TRUE(waitUntilHidden());
    }
    // A press on the box itself is inside.
    posted.clear();
    QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType::black);
    QDProgressHUD::show();
    runSteps();
    // The middle of the host, where the box stands. A press there is reported twice, first as a
    // touch and then as inside the box.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(names().mid(names().size() - 2),
              (QStringList{"DidReceiveTouchEvent", "DidTouchDownInside"}));
}

TEST_F(QDProgressHUDTest, StyleAndImageSettingsShowAtTheNextShow) {
    QDProgressHUD::showInfo("Note");
    runSteps();
    EXPECT_EQ(hud().imageView()->size(), QSize(28, 28));
    EXPECT_EQ(hud().statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));

    QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::dark);
    QDProgressHUD::setImageViewSize(QSizeF(40, 40));
    QImage template_(20, 20, QImage::Format_ARGB32);
    // The red must not survive: the image serves as a template, and the check below finds it drawn
    // in the white foreground of the dark style.
    template_.fill(Qt::red);
    QDProgressHUD::showImage(template_);
    runSteps();
    EXPECT_EQ(hud().imageView()->size(), QSize(40, 40));
    EXPECT_TRUE(hud().statusLabel()->text().isEmpty());
    EXPECT_EQ(hud().statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage shown = hud().imageView()->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));

    // The plus turns each lambda into a plain function pointer, which gives the list one common
    // type to loop over.
    for (auto set : {+[] { QDProgressHUD::setHudBackgroundColor(Qt::blue); },
                     +[] { QDProgressHUD::setBackgroundColor(Qt::gray); },
                     +[] { QDProgressHUD::setHudViewCustomBlurEffect(8.0); }}) {
        // Back to light before each setter, so that the custom style found afterwards was caused
        // by that setter and not by the one before.
        QDProgressHUD::setDefaultStyle(QDProgressHUDStyle::light);
        set();
        EXPECT_EQ(hud().defaultStyle(), QDProgressHUDStyle::custom);
    }
    // The blue from the first setter still holds after the grey of the second, since a colour for
    // the box goes before the general background.
    EXPECT_EQ(hud().styleColors().hud, QColor(Qt::blue));
}

}  // namespace
}  // namespace lumvik

namespace lumvik {
namespace {

TEST_F(QDProgressHUDTest, AContainerThatGoesTakesTheViewsWithItAndTheNextShowBuildsNewOnes) {
    // A child of the host that can be deleted on its own while the HUD is showing inside it.
    auto* container = new QWidget(&host);
    container->setGeometry(0, 0, 300, 200);
    container->show();
    QDProgressHUD::setContainerView(container);
    QDProgressHUD::show("Busy");
    runSteps();
    delete container;
    // The views were children of the container and died with it, so the HUD has to notice and
    // report null instead of keeping an old pointer.
    EXPECT_EQ(hud().controlView(), nullptr);
    QDProgressHUD::setContainerView(&host);
    QDProgressHUD::show("Again");
    runSteps();
    // Stops before the pointer is used, should the new show not have built the views again.
    ASSERT_NE(hud().controlView(), nullptr);
    EXPECT_EQ(hud().controlView()->parentWidget(), &host);
    EXPECT_EQ(hud().statusLabel()->text(), "Again");
    EXPECT_TRUE(QDProgressHUD::isVisible());
}

}  // namespace
}  // namespace lumvik

namespace lumvik {
namespace {

TEST_F(QDProgressHUDTest, BoxStandsAboveTheKeyboardInTheFrontWindow) {
    // With no container set, the HUD has to find the front window itself, which is why the host is
    // activated below.
    QDProgressHUD::setContainerView(nullptr);
    host.resize(400, 800);
    host.activateWindow();
    QDProgressHUD::show();
    runSteps();
    ASSERT_EQ(hud().controlView()->parentWidget(), &host);
    // With no keyboard the centre is at 45 percent of the height: 800 × 0.45 = 360.
    EXPECT_EQ(QRectF(hud().hudView()->geometry()).center(), QPointF(200, 360));

    QDKeyboardNotification keyboard;
    keyboard.kind = QDKeyboardNotification::willShow;
    // The keyboard covers the lower 300 of 800 pixels, which leaves 500, and 500 × 0.45 = 225.
    keyboard.endFrame = QRectF(0, 500, 400, 300);
    hud().positionHUD(keyboard);
    EXPECT_EQ(QRectF(hud().hudView()->geometry()).center(), QPointF(200, 225));
    // The same frame is sent again with the hiding kind, so the kind and not the frame must bring
    // the box back to 360.
    keyboard.kind = QDKeyboardNotification::willHide;
    hud().positionHUD(keyboard);
    EXPECT_EQ(QRectF(hud().hudView()->geometry()).center(), QPointF(200, 360));
}

// The box carries the status text for screen readers ("Loading" without one); each show
// announces it.
TEST_F(QDProgressHUDTest, TheBoxCarriesTheStatusForScreenReaders) {
    QDProgressHUD::show("Uploading");
    runSteps();
    EXPECT_EQ(hud().hudView()->accessibleName(), "Uploading");
    // A show without a text must not leave the name of the earlier status on the box.
    QDProgressHUD::show();
    runSteps();
    EXPECT_EQ(hud().hudView()->accessibleName(), "Loading");
}

}  // namespace
}  // namespace lumvik
