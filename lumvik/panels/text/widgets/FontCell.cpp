#include "lumvik/panels/text/widgets/FontCell.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace lumvik {

namespace {

QToolButton* iconButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFixedSize(32, 32);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: #ffd23f; font-size: 20px; border: none; background: transparent; }"));
    return button;
}

}  // namespace

FontCell::FontCell(QWidget* parent)
    : QWidget(parent),
      textView_(new QLabel(this)),
      imgStarOn_(iconButton(QString::fromUtf8("★"), QStringLiteral("imgStarOn"), this)),
      imgStarOff_(iconButton(QString::fromUtf8("☆"), QStringLiteral("imgStarOff"), this)),
      btnDelete_(iconButton(QString::fromUtf8("✕"), QStringLiteral("btnDelete"), this)) {
    btnDelete_->setStyleSheet(QStringLiteral(
        "QToolButton { color: #ff6b6b; font-size: 18px; border: none; background: transparent; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->addWidget(textView_, 1);
    layout->addWidget(imgStarOn_);
    layout->addWidget(imgStarOff_);
    layout->addWidget(btnDelete_);
    // The delete button has no action of its own: in the favourites list either star's action
    // removes the row's font.
    connect(imgStarOn_, &QToolButton::clicked, this, &FontCell::favorOnAction);
    connect(imgStarOff_, &QToolButton::clicked, this, &FontCell::favorOffAction);
    connect(btnDelete_, &QToolButton::clicked, this, &FontCell::favorOnAction);
    setCellSelected(false);
    alignSample();
}

void FontCell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) alignSample();
}

void FontCell::alignSample() {
    // A label aligns by its text's own direction, which keeps a Latin sample at the left of a
    // right-to-left row, beside the star; the row reads from the screen's leading edge.
    textView_->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                            (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
}

void FontCell::favorOnAction() {
    imgStarOn_->hide();
    imgStarOff_->show();
    btnDelete_->hide();
    if (FontCellDelegate* delegate = delegate_.get()) delegate->favoriteToggled(this, false);
}

void FontCell::favorOffAction() {
    imgStarOn_->show();
    imgStarOff_->hide();
    btnDelete_->hide();
    if (FontCellDelegate* delegate = delegate_.get()) delegate->favoriteToggled(this, true);
}

void FontCell::setCellSelected(bool selected) {
    QFont font = textView_->font();
    textView_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }")
            .arg(selected ? QStringLiteral("#ffd23f") : QStringLiteral("white")));
    textView_->setFont(font);
}

}  // namespace lumvik
