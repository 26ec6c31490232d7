/*
 * Maps a media clock to a layer's own time and evaluates keyed animations against it on demand.
 * Nothing here ticks: presentationValue and hasRunningAnimations work out the current time at each
 * call. An animation that has run out stays in the list, without effect, until it is removed or
 * replaced.
 */
#include "lumvik/overlays/AnimationLayer.h"

#include <QElapsedTimer>
#include <cmath>

#include "lumvik/overlays/RZLayerAnimationPersistence.h"

namespace lumvik {

double currentMediaTime() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Starts at one second so that a begin time of 0 always means "not set".
    return 1.0 + timer.nsecsElapsed() / 1e9;
}

// Progress restarts at 0 on each cycle boundary and so never reaches 1: with duration 2 and
// repeatCount 3, elapsed 5 gives 0.5 and elapsed 6 gives nothing. A repeatCount below 1 still
// plays one whole cycle.
std::optional<double> BasicAnimation::progressAt(double t) const {
    const double elapsed = t - beginTime;
    if (elapsed < 0 || duration <= 0) return std::nullopt;
    if (!std::isinf(repeatCount) && elapsed >= duration * std::max(repeatCount, 1.0))
        return std::nullopt;
    return std::fmod(elapsed, duration) / duration;
}

AnimationLayer::AnimationLayer(QObject* parent, MediaClock clock)
    : QObject(parent), m_clock(std::move(clock)) {}

double AnimationLayer::localTime(double mediaTime) const {
    return (mediaTime - m_beginTime) * m_speed + m_timeOffset;
}

void AnimationLayer::addAnimation(BasicAnimation animation, const QString& key) {
    if (animation.beginTime == 0) animation.beginTime = localTime(mediaTime());
    for (auto& entry : m_animations) {
        if (entry.first == key) {
            // Replaced in place, so it keeps its position in the order presentationValue applies.
            entry.second = animation;
            emit animationsChanged();
            return;
        }
    }
    m_animations.append({key, animation});
    emit animationsChanged();
}

void AnimationLayer::removeAnimation(const QString& key) {
    if (m_animations.removeIf([&](const auto& entry) { return entry.first == key; }))
        emit animationsChanged();
}

void AnimationLayer::removeAllAnimations() {
    if (m_animations.isEmpty()) return;
    m_animations.clear();
    emit animationsChanged();
}

std::optional<BasicAnimation> AnimationLayer::animation(const QString& key) const {
    for (const auto& entry : m_animations)
        if (entry.first == key) return entry.second;
    return std::nullopt;
}

QStringList AnimationLayer::animationKeys() const {
    QStringList keys;
    for (const auto& entry : m_animations) keys.append(entry.first);
    return keys;
}

bool AnimationLayer::hasRunningAnimations() const {
    const double t = localTime(mediaTime());
    for (const auto& entry : m_animations)
        if (entry.second.progressAt(t)) return true;
    return false;
}

double AnimationLayer::presentationValue(const QString& keyPath, double base) const {
    const double t = localTime(mediaTime());
    double value = base;
    for (const auto& [key, animation] : m_animations) {
        if (animation.keyPath != keyPath) continue;
        const auto progress = animation.progressAt(t);
        if (!progress) continue;
        // A fromTo value discards base and whatever was added before it, while byValue animations
        // later in the list add on top.
        if (animation.fromTo)
            value = animation.fromTo->first +
                    (animation.fromTo->second - animation.fromTo->first) * *progress;
        else
            value += animation.byValue * *progress;
    }
    return value;
}

void AnimationLayer::pauseAnimations() {
    if (isPaused()) return;
    // Read before the speed becomes 0, after which localTime returns m_timeOffset whatever the
    // media time.
    const double paused = localTime(mediaTime());
    m_speed = 0;
    m_timeOffset = paused;
}

// Expects a paused layer, as m_timeOffset is read as the frozen time. Paused at 8, with the media
// clock at 20 and speed 2, the begin time becomes 16, and (20 - 16) * 2 is 8 again. Speed 0 is
// ignored because it is the divisor.
void AnimationLayer::resumeAnimations(double speed) {
    if (speed == 0) return;
    const double paused = m_timeOffset;
    m_speed = speed;
    m_timeOffset = 0;
    m_beginTime = 0;
    // Chosen so that the layer's time now is the paused time: the clock runs on from there.
    m_beginTime = mediaTime() - paused / speed;
}

void AnimationLayer::makeAnimationsPersistent() {
    if (findChild<RZLayerAnimationPersistence*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new RZLayerAnimationPersistence(this);
}

}  // namespace lumvik
