#pragma once
// Keeps one layer's animations while the application is in the background: stores them and
// freezes the layer's clock when it goes, puts them back and lets the clock run on from the same
// point when it returns. Owned by its layer (a child object, at most one per layer); GUI thread.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "lumvik/overlays/AnimationLayer.h"

namespace lumvik {

class LayerAnimationObserver : public QObject {
    Q_OBJECT
  public:
    // Stores the layer's animations under the keys given (keys without one are skipped).
    void persistAnimations(const std::optional<QStringList>& keys);

    const QHash<QString, BasicAnimation>& persistentAnimations() const {
        return m_persistentAnimations;
    }
    float persistentSpeed() const { return m_persistentSpeed; }

  public slots:
    void willResignActive();
    void didBecomeActive();

  protected:
    explicit LayerAnimationObserver(AnimationLayer* layer);

  private:
    QHash<QString, BasicAnimation> m_persistentAnimations;
    float m_persistentSpeed = 0;
    QPointer<AnimationLayer> m_layer;
};

// Listens to the resign-active and become-active notifications.
class RZLayerAnimationPersistence : public LayerAnimationObserver {
    Q_OBJECT
  public:
    explicit RZLayerAnimationPersistence(AnimationLayer* layer);
};

// The same, on the enter-background and enter-foreground notifications.
class LayerPersistentHelper : public LayerAnimationObserver {
    Q_OBJECT
  public:
    explicit LayerPersistentHelper(AnimationLayer* layer);
};

}  // namespace lumvik
