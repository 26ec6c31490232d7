#pragma once
// Collects the lines the code under test logs through Qt while it is alive, instead of printing
// them, so that a test can check what was said and how often.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

namespace lumvik::testing {

class LogCapture {
  public:
    LogCapture() {
        std::lock_guard lock(mutex());
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList captured() const {
        std::lock_guard lock(mutex());
        return lines();
    }

  private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        std::lock_guard lock(mutex());
        lines().append(message);
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

    QtMessageHandler previous_ = nullptr;
};

}  // namespace lumvik::testing
