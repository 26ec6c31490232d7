/*
 * Checks what a presented HUD looks like on its host and how it behaves as a cover over it:
 * geometry, drawn pixels, the visible indicator, text cutting, input blocking and stacking order.
 * The tests set the shared configuration first where they need one, call presentHUD() and then
 * runSteps(), because the HUD window exists only once the queued step has run. After that they
 * read the widgets through hud().hudWindow(). Expected places follow from the host's centre, (400,
 * 300) before any resize.
 */
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtMath>
#include <cmath>

#include "ProgressHudFixture.h"

namespace lumvik {
namespace {

using test::ProgressHudTest;

// Has to run before presentHUD(): the tests that use it read the look from the HUD built
// afterwards.
void useEditorLook() {
    RZConfig& config = RZProgress::currentConfig();
    config.hudType = HudType::radial;
    config.hudYOffset = 30;
    config.circleBorderColor = QColor(61, 215, 190);
    config.message = "Exporting";
}

TEST_F(ProgressHudTest, EditorLookStandsAboveTheCentreWithTheMessageBelow) {
    useEditorLook();
    RZProgress::presentHUD(false);
    runSteps();
    RZProgressViewController* window = hud().hudWindow();
    const QPoint centre(400, 300);
    EXPECT_EQ(window->background()->geometry(), host.rect());
    EXPECT_EQ(window->shownIndicator(), window->rotationView());
    EXPECT_TRUE(window->rotationView()->isVisible());
    EXPECT_FALSE(window->indicator()->isVisible());
    const QRect box = window->rotationView()->geometry();
    EXPECT_EQ(box.size(), QSize(110, 110));
    // QRectF gives the true middle of the 110 wide box, 55 from its edge. The integer
    // QRect::center() would round it to 54 and miss the expected point.
    EXPECT_EQ(QRectF(box).center(), QPointF(centre - QPoint(0, 30)));
    EXPECT_EQ(window->percentLabel()->geometry(), box);
    // The message lies 35 below the centre: 30 up for the offset, then half the box, 55, and 10
    // more down.
    EXPECT_EQ(QRectF(window->messageLabel()->geometry()).center(), QPointF(centre + QPoint(0, 35)));
    EXPECT_EQ(window->messageLabel()->text(), "Exporting");
    EXPECT_EQ(window->rotationView()->ringCentre(), QPointF(55, 55));

    // The ring is drawn in the editor's colour, 40 from its centre; the figures follow the host
    // when it is resized.
    const QImage shot = window->rotationView()->grab().toImage();
    int ringPixels = 0;
    for (int degree = 0; degree < 360; ++degree) {
        const double angle = qDegreesToRadians(double(degree));
        // Takes one sample per degree on the circle of radius 40 around (55, 55), the middle of
        // the stroke, where the colour is least likely to be blended with the background.
        const QPoint at = QPointF(55 + 40 * std::cos(angle), 55 + 40 * std::sin(angle)).toPoint();
        ringPixels += shot.pixelColor(at) == QColor(61, 215, 190);
    }
    // An arc of 85 percent covers about 306 of the 360 samples. The bounds allow for blended
    // pixels and the ends of the arc, yet fail for a full circle.
    EXPECT_GT(ringPixels, 280);  // 85 percent of the circle
    EXPECT_LT(ringPixels, 330);
    RZProgress::setPercent(42);
    runSteps();
    host.resize(1000, 700);
    // The new centre is (500, 350), and the offset of 30 puts the box at 320.
    EXPECT_EQ(QRectF(window->rotationView()->geometry()).center(), QPointF(500, 320));
    EXPECT_EQ(window->percentLabel()->text(), "42%") << "a resize keeps the percentage";
}

TEST_F(ProgressHudTest, ActivityKindShowsTheSpinnerInTheBox) {
    RZProgress::currentConfig().hudType = HudType::activityIndicator;
    RZProgress::presentHUD(false);
    runSteps();
    RZProgressViewController* window = hud().hudWindow();
    EXPECT_EQ(window->shownIndicator(), window->indicator());
    EXPECT_FALSE(window->rotationView()->isVisible());
    ActivityIndicator* spinner = window->indicator()->activityIndicatorView();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isVisible());
    // The 37 wide spinner is centred in the box of 110: (110 - 37) / 2 = 36.5, which becomes 36 in
    // whole pixels.
    EXPECT_EQ(spinner->geometry(), QRect(36, 36, 37, 37));
    EXPECT_EQ(spinner->color(), QColor(0, 0, 0));
    // Both kinds run from the start; the unshown ring turns off screen.
    EXPECT_EQ(window->rotationView()->radialLayer()->animationKeys(), QStringList{"rotation"});
}

TEST_F(ProgressHudTest, LongMessageIsCutToOneLineAndTheLogoSitsInTheRing) {
    RZConfig& config = RZProgress::currentConfig();
    config.message = QString("Extracting the sound of the video ").repeated(4);
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    config.logoImage = logo;
    RZProgress::presentHUD(false);
    runSteps();
    RZProgressViewController* window = hud().hudWindow();
    QLabel* message = window->messageLabel();
    EXPECT_TRUE(message->text().endsWith(QChar(0x2026)));
    EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), 300);
    // Only the label's text is shortened; message() still returns the whole string.
    EXPECT_EQ(window->message(), config.message);
    // The default logo size of 40 leaves (110 - 40) / 2 = 35 on each side, whatever the 8 x 8 size
    // of the image.
    EXPECT_EQ(window->rotationView()->logoRect(), QRectF(35, 35, 40, 40));
    EXPECT_EQ(window->rotationView()->grab().toImage().pixelColor(55, 55), QColor(Qt::red));
}

TEST_F(ProgressHudTest, TheHudBlocksTheWindowsClicksAndShortcuts) {
    auto* button = new QPushButton("Export", &host);
    button->setGeometry(20, 20, 120, 40);
    button->show();
    auto* undo = new QAction(&host);
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    host.addAction(undo);
    QSignalSpy clicks(button, &QPushButton::clicked);
    QSignalSpy undos(undo, &QAction::triggered);
    host.activateWindow();
    button->setFocus();
    // Events go to the native window so that Qt picks the receiving widget itself. Sent straight
    // to the button, they would pass the HUD by and prove nothing.
    QWindow* window = host.windowHandle();
    ASSERT_NE(window, nullptr);

    RZProgress::presentHUD(false);
    runSteps();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(80, 40));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    // Space would press the button if it still had the keyboard focus, so this also shows that the
    // HUD has taken the focus.
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(undos.count(), 0);

    RZProgress::dismissHUD(false);
    runSteps();
    EXPECT_TRUE(button->hasFocus());  // the focus goes back where it was
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(80, 40));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(undos.count(), 1);
}

TEST_F(ProgressHudTest, ChildrenAddedLaterStayUnderTheHud) {
    RZProgress::presentHUD(false);
    runSteps();
    // Qt puts a new child on top of its siblings, so the HUD has to be raised again after this one
    // is added.
    auto* late = new QWidget(&host);
    late->setGeometry(0, 0, 100, 100);
    late->show();
    // childAt() returns the deepest widget at the point, which may be a part of the HUD, so the
    // loop climbs to the direct child of the host.
    QWidget* top = host.childAt(50, 50);
    while (top && top->parentWidget() != &host) top = top->parentWidget();
    EXPECT_EQ(top, hud().hudWindow());
}

}  // namespace
}  // namespace lumvik
