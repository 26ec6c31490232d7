/*
 * Finds a screen's place by walking up its chain of parent widgets, so embedding or stacking a
 * screen is what decides the answers, and nothing is registered separately. The item the bar shows
 * is worked out from that walk and the stack's top screen. The spinner is a child widget laid over
 * the content, tracked by a weak pointer that the show, hide, resize and embed steps all consult.
 */
#include "lumvik/files/widgets/ViewController.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"
#include "lumvik/files/widgets/NavigationController.h"

namespace lumvik::files {

namespace {

// A large grey spinner of twelve spokes.
class ActivityIndicatorView : public QWidget {
  public:
    explicit ActivityIndicatorView(QWidget* parent) : QWidget(parent) {
        setObjectName("activityIndicator");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(37, 37);
        connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % 12;
            update();
        });
        timer_.start(80);
    }
    void stop() { timer_.stop(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            QColor c(Qt::gray);
            // The spoke at step_ is faintest and the one just before it is opaque: with step_ 3,
            // spoke 3 gets alpha 0.25 and spoke 2 gets (2 - 3 + 12) % 12 = 11, so 1.0. Adding 12
            // keeps the remainder from going negative.
            c.setAlphaF(0.25 + 0.75 * (((i - step_ + 12) % 12) / 11.0));
            p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0, -9), QPointF(0, -16));
            p.rotate(30);
        }
    }

  private:
    QTimer timer_;
    int step_ = 0;
};

}  // namespace

ViewController::ViewController(QWidget* parent)
    : QWidget(parent), navigationItem_(new NavigationItem(this)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

NavigationController* ViewController::navigationController() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* nav = qobject_cast<NavigationController*>(w)) return nav;
    return nullptr;
}

ViewController* ViewController::parentViewController() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The walk ends at the stack, so a stacked screen is not taken for a child of a screen
        // that holds the whole stack.
        if (qobject_cast<NavigationController*>(w)) return nullptr;
        if (auto* vc = qobject_cast<ViewController*>(w)) return vc;
    }
    return nullptr;
}

void ViewController::addChildViewController(ViewController* child) {
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    // The layout makes child a child widget of this screen, which then owns it and is found by
    // child's parentViewController().
    box->addWidget(child);
    child->show();
    // A newly added child would otherwise cover a spinner that is already showing.
    if (activityIndicator_) activityIndicator_->raise();
}

void ViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (activityIndicator_)
        activityIndicator_->move((width() - activityIndicator_->width()) / 2,
                                 (height() - activityIndicator_->height()) / 2);
}

void ViewController::showActivityIndicator() {
    if (activityIndicator_) return;
    auto* view = new ActivityIndicatorView(this);
    view->move((width() - view->width()) / 2, (height() - view->height()) / 2);
    view->show();
    view->raise();
    activityIndicator_ = view;
}

void ViewController::hideActivityIndicator() {
    // The cast holds because showActivityIndicator() is the only place that stores a non-null
    // pointer, and it stores this type.
    auto* view = static_cast<ActivityIndicatorView*>(activityIndicator_.data());
    if (!view) return;
    view->stop();
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(200);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The animation belongs to view and is still emitting here, so view is freed with
    // deleteLater() rather than at once.
    connect(fade, &QPropertyAnimation::finished, this, [this, view] {
        if (activityIndicator_ == view) activityIndicator_ = nullptr;
        view->deleteLater();
    });
    fade->start();
}

NavigationItem* ViewController::visibleNavigationItem() const {
    NavigationController* nav = navigationController();
    if (!nav || !nav->topViewController()) return nullptr;
    // An embedded screen fails this test and asks its parent, up to the stacked screen. A stacked
    // screen that is not on top has no parent screen, so it and the screens inside it get null.
    if (nav->topViewController()->navigationItem() == navigationItem_) return navigationItem_;
    ViewController* parent = parentViewController();
    return parent ? parent->visibleNavigationItem() : nullptr;
}

QMessageBox* showErrorAlert(const QString& description, QWidget* screen) {
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QCoreApplication::translate("FolderBrowser", "Error"),
                        description, QMessageBox::NoButton, screen);
    box->setObjectName("errorAlert");
    box->addButton(QCoreApplication::translate("FolderBrowser", "OK"), QMessageBox::AcceptRole);
    // The box frees itself when closed, so the returned pointer is good only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

}  // namespace lumvik::files
