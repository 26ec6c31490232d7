/*
 * Queues one editor activity as driver steps between a printed "activity begins" and "activity
 * ends", then holds the driver on a step that never comes true. An application-wide event filter
 * waits for a main window's close meanwhile; it stops the driver and starts a timer that looks for
 * the questions and clicks their answers. Planning only fills the queue: the steps run from the
 * driver's ticks once it is started, while the filter works from the moment it is made.
 */
#include "Closes.h"

#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Driver.h"
#include "Screen.h"
#include "Steps.h"

namespace drive {

namespace {

// The monotonic clock is not set back or forward with the wall clock, so differences between lines
// hold. 12 s and 500000000 ns give 12.5.
double monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Flushed at once, since standard output into a pipe is otherwise held back until its buffer
// fills.
void say(const QString& line) {
    std::fprintf(stdout, "lumvik-drive: %s at %.6f\n", qPrintable(line), monotonicSeconds());
    std::fflush(stdout);
}

// The line is printed when the queue reaches the step, not while planning. With no condition to
// poll, the step is done in the same tick.
void sayStep(Driver& driver, const QString& line) {
    driver.add(line, [line] { say(line); }, {});
}

// Answers the questions a close brings, each once it has shown a while (so that the bench sees
// it), and stops the driver at the close.
class CloseAnswerer : public QObject {
  public:
    explicit CloseAnswerer(Driver& driver) : QObject(&driver), driver_(driver) {
        qApp->installEventFilter(this);
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &CloseAnswerer::answer);
    }

  protected:
    // Returns false on every path, so the window still gets its events. The filter runs before the
    // window's own handler, so the close is timed before the program reacts to it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!qobject_cast<QMainWindow*>(watched)) return false;
        // The running timer doubles as the mark that a close has begun. It is never stopped, so a
        // repeated close event prints nothing more, and hides before the first close go
        // unreported.
        if (event->type() == QEvent::Close && !timer_.isActive()) {
            say(QStringLiteral("window close"));
            driver_.stop();
            // A timer also fires inside a modal box's own event loop, so a question can be
            // answered while the close is still being handled.
            timer_.start();
        } else if (event->type() == QEvent::Hide && timer_.isActive()) {
            say(QStringLiteral("window hidden"));
        }
        return false;
    }

  private:
    void answer() {
        static const struct {
            const char* box;
            const char* button;
        } answers[] = {{"saveQuestion", "no"}, {"exportQuestion", "cancelExport"}};
        for (const auto& answer : answers) {
            QMessageBox* box = shownBox(QString::fromLatin1(answer.box));
            if (!box) continue;
            // A box not seen on the last tick starts its own wait; later ticks find the same box
            // and let the clock run on.
            if (box != seen_) {
                seen_ = box;
                since_.start();
                say(QStringLiteral("question %1").arg(QString::fromLatin1(answer.box)));
            }
            if (since_.elapsed() < 300) return;
            // If the button is not shown yet, nothing is reset and the next tick, 20 ms later,
            // tries again.
            if (auto* button = qobject_cast<QAbstractButton*>(
                    shownNamed(QString::fromLatin1(answer.button), "QAbstractButton", box))) {
                say(QStringLiteral("answered %1").arg(QString::fromLatin1(answer.box)));
                // Forgotten before the click, so that the same box shown again counts as a new
                // question and waits its 300 ms anew.
                seen_ = nullptr;
                // As a click does, without waiting for the window to be active.
                button->click();
            }
            return;
        }
    }

    Driver& driver_;
    QTimer timer_;
    // Becomes null when the box is destroyed, so a later box at the same address is not taken for
    // the old one.
    QPointer<QMessageBox> seen_;
    QElapsedTimer since_;
};

// The HUD shows a percent above zero, or the export has already ended.
bool exportProgressing() {
    static const QRegularExpression percent(QStringLiteral("^([0-9]+)%$"));
    for (QWidget* hud : shown("lumvik::RZProgressBackgroundView"))
        for (auto* label : hud->findChildren<QLabel*>()) {
            const QRegularExpressionMatch match = percent.match(label->text());
            if (label->isVisible() && match.hasMatch() && match.captured(1).toInt() > 0)
                return true;
        }
    // A short export can reach the share screen between two polls; without this case the wait
    // would run to its limit.
    QWidget* editor = editorOnTop();
    return editor && shownNamed(QStringLiteral("ShareController"), "QWidget", editor);
}

// Drags the slider from one end towards the other and back, a few moves each way, for seconds.
void dragSliderFor(Driver& driver, const QString& slider, int seconds) {
    // Shared, because the direction must survive from one poll to the next inside a lambda that
    // cannot change its own captures.
    auto forth = std::make_shared<bool>(true);
    driver.add(
        QStringLiteral("drag %1 for %2 s").arg(slider).arg(seconds), {},
        [&driver, slider, forth, seconds] {
            QWidget* editor = editorOnTop();
            QWidget* handle = editor ? shownNamed(slider, "QWidget", editor) : nullptr;
            // Does not return, so the handle is not null below.
            if (!handle) driver.fail(QStringLiteral("no %1").arg(slider));
            const int y = handle->height() / 2;
            // A handle 200 wide is dragged between x 40 and x 160.
            const QPoint low(handle->width() / 5, y), high(handle->width() * 4 / 5, y);
            drag(handle, *forth ? low : high, *forth ? high : low, 6);
            if (std::getenv("LUMVIK_DRIVE_TRACE")) say(QStringLiteral("dragged"));
            *forth = !*forth;
            // Each poll makes one whole drag before the time is checked, so the last one may run
            // past the end.
            return driver.elapsed() > seconds * 1000;
        },
        seconds * 1000 + 60000);
}

}  // namespace

bool isCloseActivity(const QString& activity) {
    for (const char* name : {"open", "play", "drag", "export", "share", "import"})
        if (activity == QLatin1String(name)) return true;
    return false;
}

void planCloseActivity(Driver& driver, const QString& activity, const QString& libraryMovie) {
    new CloseAnswerer(driver);
    driver.waitFor(
        QStringLiteral("the gallery"),
        [] { return galleryOnTop() && !shown("lumvik::TemplateCell").isEmpty(); }, 120000);
    // Opening is itself the activity here, so its begin line goes before the opening steps; for
    // the others it follows all preparation.
    const bool opening = activity == QLatin1String("open");
    bool ok = false;
    const int templateIndex = qEnvironmentVariableIntValue("LUMVIK_DRIVE_TEMPLATE", &ok);
    if (!ok) openTab(driver, 1, QStringLiteral("Projects"));
    if (opening) sayStep(driver, QStringLiteral("activity begins"));
    if (ok)
        openTemplate(driver, templateIndex);
    else
        openProject(driver, 0, false);
    // Files added before the activity: "photo:NAME" and "movie:NAME" of the library through
    // Media, "music:PATH" through the Music tool.
    for (const QString& entry :
         qEnvironmentVariable("LUMVIK_DRIVE_ADD").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString kind = entry.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon, so a path may contain colons itself, though not
        // commas.
        const QString file = entry.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("music"))
            addMusic(driver, file);
        else
            addFromMedia(driver, file, kind == QLatin1String("movie"));
    }
    if (activity == QLatin1String("drag")) openTextPanel(driver);
    // The close comes while the share screen is open.
    if (activity == QLatin1String("share")) exportToShare(driver, false);
    if (!opening) sayStep(driver, QStringLiteral("activity begins"));
    if (activity == QLatin1String("play")) {
        driver.add(
            QStringLiteral("play"),
            [&driver] {
                QWidget* editor = editorOnTop();
                click(need(driver, editor ? shownNamed(QStringLiteral("btnPlay"), "QWidget", editor)
                                          : nullptr,
                           QStringLiteral("the play button")));
            },
            {});
        driver.pause(6000);
    } else if (activity == QLatin1String("drag")) {
        dragSliderFor(driver, QStringLiteral("sliderTextSize"), 4);
    } else if (activity == QLatin1String("export")) {
        const QString quality = qEnvironmentVariable("LUMVIK_DRIVE_QUALITY", QStringLiteral("720"));
        if (quality == QLatin1String("720")) {
            exportToShare(driver);
        } else {
            // The moments a bench times the window's answers between.
            chooseQuality(driver, quality);
            sayStep(driver, QStringLiteral("export chosen"));
            driver.waitFor(QStringLiteral("the export's progress"), exportProgressing, 600000);
            sayStep(driver, QStringLiteral("progress running"));
            waitForShareScreen(driver);
            sayStep(driver, QStringLiteral("share shown"));
        }
    } else if (activity == QLatin1String("import")) {
        addFromMedia(driver, libraryMovie, true);
    }
    sayStep(driver, QStringLiteral("activity ends"));
    // Keeps the driver waiting for the close, which drops this step. Without a close it fails
    // after an hour, times the driver's slowness factor.
    driver.waitFor(QStringLiteral("the window's close"), [] { return false; }, 3600 * 1000);
}

}  // namespace drive
