#pragma once
// The timing of a drawn layer: its own clock (speed, time offset, begin time against the media
// clock) and the by-value animations keyed by name that run on it. Views read the animated values
// when they paint; pausing a layer freezes its clock and so every animation on it. Display-free;
// GUI thread only.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

namespace lumvik {

// Seconds on a steady clock shared by every layer of the process.
using MediaClock = std::function<double()>;
double currentMediaTime();

// An animation that adds byValue × (progress through one cycle) to its key path's value.
struct BasicAnimation {
    QString keyPath;
    double byValue = 0;
    double duration = 0.25;
    double repeatCount = 1;  // repeatForever repeats without end
    double beginTime = 0;    // in the layer's time; 0 = set to "now" when added
    // For a keyed timing curve (stroke drawing, fades): value at the start and end of a cycle.
    std::optional<QPair<double, double>> fromTo;

    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    // Progress through the current cycle (0 to 1) at the layer time t, or nothing when the
    // animation has not begun or has run out.
    std::optional<double> progressAt(double t) const;
};

class AnimationLayer : public QObject {
    Q_OBJECT
  public:
    explicit AnimationLayer(QObject* parent = nullptr, MediaClock clock = currentMediaTime);

    double speed() const { return m_speed; }
    void setSpeed(double speed) { m_speed = speed; }
    double timeOffset() const { return m_timeOffset; }
    void setTimeOffset(double offset) { m_timeOffset = offset; }
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double begin) { m_beginTime = begin; }

    double mediaTime() const { return m_clock(); }
    // The layer's own time for a media time.
    double localTime(double mediaTime) const;

    // Adds (or replaces) the animation under key; a begin time of 0 becomes the layer's now.
    void addAnimation(BasicAnimation animation, const QString& key);
    void removeAnimation(const QString& key);
    void removeAllAnimations();
    std::optional<BasicAnimation> animation(const QString& key) const;
    QStringList animationKeys() const;
    bool hasRunningAnimations() const;

    // base plus what every animation of keyPath adds at this moment.
    double presentationValue(const QString& keyPath, double base) const;

    bool isPaused() const { return m_speed == 0; }
    // Freezes the layer's clock where it stands; nothing when already paused.
    void pauseAnimations();
    // Lets the clock run on from the paused time at the given speed.
    void resumeAnimations(double speed = 1);
    // Keeps the animations across the application going to the background and back (one
    // observer per layer, owned by the layer).
    void makeAnimationsPersistent();

  signals:
    // An animation was added or removed.
    void animationsChanged();

  private:
    MediaClock m_clock;
    double m_speed = 1;
    double m_timeOffset = 0;
    double m_beginTime = 0;
    QList<QPair<QString, BasicAnimation>> m_animations;
};

}  // namespace lumvik
