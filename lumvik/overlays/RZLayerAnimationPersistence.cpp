/*
 * Carries a layer's animations over a spell in which the application is not active. Going away
 * saves the speed and animations and then pauses the layer; coming back adds the animations again,
 * empties the store and resumes. The two subclasses differ only in which pair of application
 * notifications drives these steps.
 */
#include "lumvik/overlays/RZLayerAnimationPersistence.h"

#include "lumvik/overlays/ApplicationStateNotifier.h"

namespace lumvik {

// The layer is also the parent, so it deletes this observer with itself.
LayerAnimationObserver::LayerAnimationObserver(AnimationLayer* layer)
    : QObject(layer), m_layer(layer) {}

void LayerAnimationObserver::persistAnimations(const std::optional<QStringList>& keys) {
    if (!m_layer || !keys) return;
    // Saving under a key already stored replaces the older copy.
    for (const QString& key : *keys)
        if (auto animation = m_layer->animation(key))
            m_persistentAnimations.insert(key, *animation);
}

void LayerAnimationObserver::willResignActive() {
    if (!m_layer) return;
    // Read before the pause so that the layer's own running speed is kept; 0 marks a layer that
    // was already paused.
    m_persistentSpeed = float(m_layer->speed());
    persistAnimations(m_layer->animationKeys());
    m_layer->pauseAnimations();
}

void LayerAnimationObserver::didBecomeActive() {
    if (!m_layer) return;
    // The animations go back before the clock resumes, so they are in place when time moves on.
    for (auto it = m_persistentAnimations.cbegin(); it != m_persistentAnimations.cend(); ++it)
        m_layer->addAnimation(it.value(), it.key());
    m_persistentAnimations.clear();
    // A layer that ran at any speed runs on at that speed; one that was paused stays paused.
    if (m_persistentSpeed != 0) m_layer->resumeAnimations(m_persistentSpeed);
}

RZLayerAnimationPersistence::RZLayerAnimationPersistence(AnimationLayer* layer)
    : LayerAnimationObserver(layer) {
    // Qt drops these connections when the observer is destroyed, so no disconnect is needed.
    auto& notifier = ApplicationStateNotifier::shared();
    connect(&notifier, &ApplicationStateNotifier::willResignActive, this,
            &LayerAnimationObserver::willResignActive);
    connect(&notifier, &ApplicationStateNotifier::didBecomeActive, this,
            &LayerAnimationObserver::didBecomeActive);
}

LayerPersistentHelper::LayerPersistentHelper(AnimationLayer* layer)
    : LayerAnimationObserver(layer) {
    auto& notifier = ApplicationStateNotifier::shared();
    connect(&notifier, &ApplicationStateNotifier::willEnterForeground, this,
            &LayerAnimationObserver::didBecomeActive);
    connect(&notifier, &ApplicationStateNotifier::didEnterBackground, this,
            &LayerAnimationObserver::willResignActive);
}

}  // namespace lumvik
