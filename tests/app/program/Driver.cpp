#include "Driver.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "Screen.h"

namespace drive {

namespace {

constexpr int tickMs = 25;

void say(const QString& line) {
    std::fprintf(stdout, "lumvik-drive: %s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

Driver::Driver(QObject* parent) : QObject(parent) {
    timer_.setInterval(tickMs);
    connect(&timer_, &QTimer::timeout, this, &Driver::tick);
    shots_ = qEnvironmentVariable("LUMVIK_DRIVE_SHOTS");
    // Under valgrind or a sanitizer everything takes longer; the steps wait as much longer.
    bool ok = false;
    const int slower = qEnvironmentVariableIntValue("LUMVIK_DRIVE_SLOWER", &ok);
    if (ok && slower > 1) slower_ = slower;
    if (!shots_.isEmpty()) QDir().mkpath(shots_);
}

void Driver::add(Step step) {
    steps_.push_back(std::move(step));
}

void Driver::add(QString name, std::function<void()> act, std::function<bool()> done,
                 int timeoutMs) {
    add(Step{std::move(name), std::move(act), std::move(done), timeoutMs});
}

void Driver::waitFor(QString name, std::function<bool()> done, int timeoutMs) {
    add(Step{std::move(name), {}, std::move(done), timeoutMs});
}

void Driver::pause(int milliseconds) {
    // Its own clock: the step's clock starts when the step does.
    auto since = std::make_shared<QElapsedTimer>();
    add(Step{QStringLiteral("pause %1 ms").arg(milliseconds), [since] { since->start(); },
             [since, milliseconds] { return since->elapsed() >= milliseconds; },
             milliseconds + 10000});
}

void Driver::insertNext(std::deque<Step> steps) {
    // The current step is still at the front until it is done.
    const auto at = steps_.empty() ? steps_.begin() : steps_.begin() + 1;
    steps_.insert(at, std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

void Driver::start() {
    timer_.start();
}

void Driver::stop() {
    timer_.stop();
    // The current step's act may be turning the event loop: it finds no steps after it.
    if (!busy_) steps_.clear();
    stopped_ = true;
}

void Driver::tick() {
    if (busy_) return;  // an act that turns the event loop must not start the next step
    if (stopped_) {
        steps_.clear();
        return;
    }
    busy_ = true;
    if (!steps_.empty()) {
        Step& step = steps_.front();
        if (!acted_) {
            acted_ = true;
            ++number_;
            current_ = step.name;
            clock_.start();
            // A copy: steps inserted by the act may move the one that holds it.
            const std::function<void()> act = step.act;
            if (act) act();
        }
        Step& now = steps_.front();  // the act may have inserted steps after it
        if (now.done && !now.done()) {
            if (clock_.elapsed() > qint64(now.timeoutMs) * slower_)
                fail(QStringLiteral("no result within %1 s")
                         .arg(double(now.timeoutMs) * slower_ / 1000.0));
        } else {
            if (!now.name.startsWith(QLatin1String("pause")))
                say(QStringLiteral("round %1 step %2 %3: ok in %4 ms")
                        .arg(round_)
                        .arg(number_)
                        .arg(now.name)
                        .arg(clock_.elapsed()));
            // One step per tick: the program's loop runs between steps.
            steps_.pop_front();
            acted_ = false;
        }
    }
    if (steps_.empty()) timer_.stop();
    busy_ = false;
}

void Driver::fail(const QString& why) const {
    std::fprintf(stderr, "lumvik-drive: FAILED in round %d at step %d \"%s\": %s\n", round_,
                 number_, qPrintable(current_), qPrintable(why));
    std::fprintf(stderr, "lumvik-drive: on screen: %s\n", qPrintable(describeScreen()));
    shot(QStringLiteral("failed"));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(3);
}

void Driver::note(const QString& line) const {
    say(QStringLiteral("round %1 NOTE: %2").arg(round_).arg(line));
}

void Driver::shot(const QString& name) const {
    if (shots_.isEmpty()) return;
    const QString file = QDir(shots_).filePath(
        QStringLiteral("r%1-%2-%3.png").arg(round_).arg(number_, 3, 10, QChar('0')).arg(name));
    if (!grabScreen().save(file)) say(QStringLiteral("could not write %1").arg(file));
}

}  // namespace drive
