#pragma once
// A shown host window for the progress HUD, a fresh configuration with short fades, and no HUD
// left over between tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "Animations.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"

namespace lumvik::test {

class ProgressHudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(800, 600);
        host.show();
        RZProgress::setHostWidget(&host);
        RZProgress::currentConfig() = RZConfig();
        RZProgress::currentConfig().fadeInAnimationDuration = 0.03;
        RZProgress::currentConfig().fadeOutAnimationDuration = 0.03;
    }
    void TearDown() override {
        RZProgress::dismissHUD(false);
        runSteps();
        RZProgress::setHostWidget(nullptr);
    }
    // Runs the GUI-thread steps queued so far.
    static void runSteps() { QCoreApplication::sendPostedEvents(); }
    static RZProgress& hud() { return RZProgress::shared(); }
    int hudsOnHost() const {
        return host.findChildren<RZProgressViewController*>(QString(), Qt::FindDirectChildrenOnly)
            .size();
    }
    // Waits for running fades to end: past a fade's length, and on until none runs.
    void waitForFades() {
        QTest::qWait(120);
        EXPECT_TRUE(waitUntilStill(hud()) && waitUntilStill(host)) << "a fade still runs";
    }

    QWidget host;
};

}  // namespace lumvik::test
