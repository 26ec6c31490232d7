#pragma once
// Walks the running program through a list of steps from its own event loop, one timer tick at a
// time: a step acts once (clicks, keys) and is then polled until its condition holds, so that the
// program's loop, deferred deletes and dialogs behave as they do when a person uses it. A step
// that does not come true in time ends the process at once with status 3 and a line naming the
// step and what the screen showed. GUI thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

namespace drive {

struct Step {
    QString name;
    std::function<void()> act;   // once, when the step begins; may be empty
    std::function<bool()> done;  // polled until true; empty: done after the act
    int timeoutMs = 10000;
};

class Driver : public QObject {
  public:
    explicit Driver(QObject* parent = nullptr);

    void add(Step step);
    void add(QString name, std::function<void()> act, std::function<bool()> done,
             int timeoutMs = 10000);
    void waitFor(QString name, std::function<bool()> done, int timeoutMs = 10000);
    void pause(int milliseconds);
    // Steps that run right after the current one, in their order (for steps whose number is
    // only known once the screen is there).
    void insertNext(std::deque<Step> steps);
    // Milliseconds since the current step began.
    qint64 elapsed() const { return clock_.elapsed(); }
    // Names the round in the log and the failure line.
    void setRound(int round) { round_ = round; }

    void start();
    // Walks no further: the steps left are dropped.
    void stop();
    // Prints the failure with the screen's state, keeps a screenshot when asked for, and ends
    // the process with status 3 without running the program's teardown.
    [[noreturn]] void fail(const QString& why) const;
    // A line in the log about something the tour met and went around.
    void note(const QString& line) const;
    // Takes a screenshot named after the round when LUMVIK_DRIVE_SHOTS names a folder.
    void shot(const QString& name) const;

  private:
    void tick();

    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool acted_ = false;
    bool busy_ = false;
    bool stopped_ = false;
    int round_ = 0;
    int slower_ = 1;  // the factor on every step's time limit
    int number_ = 0;
    QString current_;
    QString shots_;
};

}  // namespace drive
