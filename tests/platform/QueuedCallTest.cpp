#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "QtTry.h"
#include "platform/foundation/PooledJob.h"
#include "platform/foundation/QueuedCall.h"

using platform::foundation::postCall;
using platform::foundation::startPooled;

namespace {

// Calls sent from pool threads while the receiving thread is busy with earlier ones: Qt queues
// them without waking it, the case in which only the call's own hand-over orders what the sender
// wrote before what the receiver reads (a sanitized build reports any read left unordered).
TEST(QueuedCall, RunsOnTheContextsThreadWithWhatTheSenderWrote) {
    QObject context;
    constexpr int kSenders = 8;
    constexpr int kCallsEach = 60;
    // The window is narrow (between the loop's wake-up and its taking of the queue): many rounds.
    for (int round = 0; round < 12; ++round) {
        int received = 0;
        int wrong = 0;
        for (int sender = 0; sender < kSenders; ++sender) {
            startPooled([&, sender] {
                for (int i = 0; i < kCallsEach; ++i) {
                    const int mark = sender * kCallsEach + i;
                    auto written = std::make_shared<std::vector<int>>(64, mark);
                    postCall(&context, [&, written, mark] {
                        if (QThread::currentThread() != context.thread() ||
                            written->front() != mark || written->back() != mark)
                            ++wrong;
                        ++received;
                        QThread::usleep(100);  // busy while more arrive
                    });
                    QThread::usleep(50);
                }
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(received == kSenders * kCallsEach, 30000);
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
}

TEST(QueuedCall, IsDroppedWhenTheContextGoesBeforeItsTurn) {
    auto context = std::make_unique<QObject>();
    bool ran = false;
    startPooled([&] { postCall(context.get(), [&] { ran = true; }); });
    platform::foundation::jobPool().waitForDone();  // no event is handled meanwhile
    context.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);

    // The context of a call made on its own thread: it is queued, not run at once.
    QObject here;
    postCall(&here, [&] { ran = true; });
    EXPECT_FALSE(ran);
    QTRY_VERIFY(ran);
}

}  // namespace
