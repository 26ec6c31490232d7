/*
 * Offers one button per entry of exportQualities in a popup and passes the chosen long side to a
 * callback. The constructor builds the buttons, popUpBelow places and shows the sheet, and
 * exportAtSize runs the callback and closes it. Closing also deletes the sheet, so it serves for
 * one showing and a plain pointer to it must not be used afterwards.
 */
#include "lumvik/editor/widgets/QualityController.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "lumvik/editor/ExportQuality.h"

namespace lumvik {

QualityController::QualityController(std::function<void(double)> chosen, QWidget* parent)
    : QFrame(parent, Qt::Popup), delegate_(std::move(chosen)) {
    setObjectName(QStringLiteral("QualityController"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral(
        "#QualityController { background: #2c2c36; border: 1px solid #4a4a58; border-radius: 8px; }"
        "QPushButton { color: white; background: #3d3d4a; border: none; border-radius: 6px;"
        "  font-size: 15px; font-weight: bold; min-width: 52px; min-height: 44px; }"
        "QPushButton:hover { background: #3dd7be; color: #14141a; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    for (const ExportQuality& quality : exportQualities) {
        auto* button = new QPushButton(QString::fromLatin1(quality.label), this);
        // button() finds a button again by this name, so both patterns have to change together.
        button->setObjectName(QStringLiteral("quality%1Action").arg(quality.label));
        const double side = quality.longSide;
        connect(button, &QPushButton::clicked, this, [this, side] { exportAtSize(side); });
        layout->addWidget(button);
    }
    // popUpBelow reads width() before the first show, which works because the size is fixed here.
    setFixedSize(200, 80);
}

void QualityController::exportAtSize(double longSide) {
    // The export starts before the sheet goes away (it is deleted later, by the event loop).
    if (delegate_) delegate_(longSide);
    close();
}

void QualityController::popUpBelow(QWidget* anchor) {
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    // Centred under the anchor, but never past the window's edges: the export button sits at
    // the window's right edge.
    const QWidget* window = anchor->window();
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    constexpr int margin = 8;
    // QRect::right() is one less than left plus width, hence the + 1. For a window 400 wide at 0
    // this gives 399 + 1 - 8 - 200 = 192, so an anchor centred on 380 puts the sheet at 192
    // instead of 280.
    const int right = inside.right() + 1 - margin - width();
    const int x = qMax(inside.left() + margin, qMin(below.x() - width() / 2, right));
    move(x, below.y() + 4);
    show();
}

QPushButton* QualityController::button(const QString& label) const {
    return findChild<QPushButton*>(QStringLiteral("quality%1Action").arg(label));
}

}  // namespace lumvik
