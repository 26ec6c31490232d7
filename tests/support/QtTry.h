#pragma once
// Qt's QTRY_* macros report a timeout through QtTest's own result log, which a GoogleTest binary
// never reads: a wait that timed out returned from the test as if it had passed. These keep the
// macros' names and waiting, and fail the GoogleTest case instead. Include after <QTest>'s users.
// Their ceilings are a quiet machine's, scaled as every test's waits are (WaitCeiling.h).

#include <gtest/gtest.h>

#include <QTest>

#include "WaitCeiling.h"

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                          \
    ASSERT_TRUE(lumvik::test::waitFor([&]() -> bool { return static_cast<bool>(expr); }, \
                                      static_cast<int>(timeout)))                        \
        << "still false after " << lumvik::test::ceilingMs(static_cast<int>(timeout))    \
        << " ms: " #expr
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                    \
    do {                                                                                        \
        (void)lumvik::test::waitFor([&]() -> bool { return (actual) == (expected); },           \
                                    static_cast<int>(timeout));                                 \
        ASSERT_EQ(actual, expected)                                                             \
            << "after waiting " << lumvik::test::ceilingMs(static_cast<int>(timeout)) << " ms"; \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
