#pragma once
// The notification "ProgressBarPercentage": an export posts its progress under the key
// "progress" (a 32-bit float, 0 to 1) and whoever shows a percentage observes it. Posting calls
// every observer at once, on the poster's thread (the GUI thread in the program).

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lumvik {

class ProgressBarPercentage : public QObject {
    Q_OBJECT
  public:
    static inline const QString name = QStringLiteral("ProgressBarPercentage");
    static inline const QString progressKey = QStringLiteral("progress");

    static ProgressBarPercentage& center();
    void post(const QVariantMap& userInfo) { emit posted(userInfo); }

  signals:
    void posted(const QVariantMap& userInfo);

  private:
    ProgressBarPercentage() = default;
};

}  // namespace lumvik
