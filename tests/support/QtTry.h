#pragma once
// Qt's QTRY_* macros report a timeout through QtTest's own result log, which a GoogleTest binary
// never reads: a wait that timed out returned from the test as if it had passed. These keep the
// macros' names and waiting, and fail the GoogleTest case instead. Include after <QTest>'s users.

#include <gtest/gtest.h>

#include <QTest>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                        \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); },   \
                                static_cast<int>(timeout)))                           \
        << "still false after " << (timeout) << " ms: " #expr
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                   \
    do {                                                                                       \
        QTest::qWaitFor([&]() -> bool { return (actual) == (expected); },                     \
                        static_cast<int>(timeout));                                            \
        ASSERT_EQ(actual, expected) << "after waiting " << (timeout) << " ms";                \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
