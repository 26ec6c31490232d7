/*
 * Grabs the widget's current look into a label laid over it and animates that label's opacity from
 * 1 to 0, so what the caller changes next is revealed gradually. The cover owns its effect and
 * animation, so deleting it frees both.
 */
#include "lumvik/panels/base/widgets/FadeTransition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace lumvik {

void addFadeTransition(QWidget* view, int milliseconds) {
    // A widget that cannot be seen has nothing to fade.
    if (!view || !view->isVisible() || view->size().isEmpty() || milliseconds <= 0) return;
    // A second change during the fade starts from what shows now, the old cover included.
    const QPixmap picture = view->grab();
    // Old covers go only after the grab, which had to include them.
    for (QLabel* old : view->findChildren<QLabel*>(QStringLiteral("fadeTransition"),
                                                     Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto* cover = new QLabel(view);
    cover->setObjectName(QStringLiteral("fadeTransition"));
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setPixmap(picture);
    cover->setGeometry(view->rect());
    auto* opacity = new QGraphicsOpacityEffect(cover);
    cover->setGraphicsEffect(opacity);
    cover->show();
    cover->raise();
    auto* fade = new QPropertyAnimation(opacity, "opacity", cover);
    fade->setDuration(milliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
    fade->start();
}

}  // namespace lumvik
