/*
 * Lets the user pick one of three font lists and then a font from it. A choice runs through
 * showList, which switches the model, rebuilds the rows and fades the chooser away; backAction
 * fades it in again over the same rows. A row number means the same in the list widget and in the
 * model, so clicks, stars and drawing depend on the rows being built in model order. Font clicks
 * and import requests leave through the delegate, and without one they do nothing.
 */
#include "lumvik/panels/text/widgets/TextFontView.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

constexpr int kRowHeight = 40;
constexpr double kRowFontSize = 17;

QPushButton* chooserButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #2c2c34; border: 1px solid #3dbcb7; "
        "border-radius: 10px; font-size: 15px; padding: 6px 18px; }"
        "QPushButton:pressed { background: #3dbcb7; color: black; }"));
    return button;
}

// The chooser fades out when a list is chosen, over 0.3 s.
void fadeOut(QWidget* view) {
    // setGraphicsEffect makes the view own the effect and deletes an earlier one. The animation is
    // a child of the view and deletes itself when it stops.
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", view);
    animation->setDuration(300);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view] {
        view->hide();
        // This deletes the effect, which stands at opacity 0 by now; left in place it would keep
        // the view invisible when shown again.
        view->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// The chooser stays out of the layout so that it can lie over the bar and the list, and is sized
// by hand. It is created before its siblings and so starts beneath them until reloadContent raises
// it. The list stays empty until showList has run.
TextFontView::TextFontView(FontManager& fonts, QWidget* parent)
    : BaseToolView(parent),
      model_(fonts),
      categoryView_(new QWidget(this)),
      collection_(new QListWidget(this)),
      btnImport_(new QPushButton(tr("Import"), this)),
      btnBack_(new QPushButton(QString::fromUtf8("‹"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 2, 6, 2);
    btnBack_->setFixedSize(36, 28);
    btnBack_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 22px; border: none; background: transparent; }"));
    btnImport_->setObjectName(QStringLiteral("btnImport"));
    btnImport_->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background: #3dbcb7; border-radius: 8px; "
                       "padding: 3px 14px; }"));
    bar->addWidget(btnBack_);
    bar->addStretch();
    bar->addWidget(btnImport_);
    layout->addLayout(bar);
    collection_->setFrameShape(QFrame::NoFrame);
    collection_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    collection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collection_->setUniformItemSizes(true);
    // Two whole rows at least, whatever the panel's height (it scrolls when short).
    collection_->setMinimumHeight(2 * kRowHeight + 4);
    collection_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; }"
                       "QListWidget::item { border-bottom: 1px solid #33333b; }"
                       "QListWidget::item:selected { background: #2a2a33; }"));
    layout->addWidget(collection_);

    // The chooser covers the list and its bar.
    categoryView_->setAutoFillBackground(true);
    categoryView_->setStyleSheet(QStringLiteral("background: #1c1c22;"));
    auto* chooser = new QHBoxLayout(categoryView_);
    chooser->setContentsMargins(16, 16, 16, 16);
    chooser->setSpacing(12);
    // A button's place is the index passed to the model, so this order must match the numbering of
    // FontListModel's lists.
    const QString titles[3] = {tr("English"), tr("عربي"), tr("Favourites")};
    for (int i = 0; i < 3; ++i) {
        categoryButtons_[i] = chooserButton(titles[i], categoryView_);
        chooser->addWidget(categoryButtons_[i]);
        connect(categoryButtons_[i], &QPushButton::clicked, this, [this, i] { showList(i); });
    }
    btnImport_->hide();

    connect(btnBack_, &QPushButton::clicked, this, &TextFontView::backAction);
    connect(btnImport_, &QPushButton::clicked, this, &TextFontView::importAction);
    connect(collection_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = model_.fontName(collection_->row(item));
        if (!name.isEmpty() && delegate_) delegate_->setTextFont(name);
    });
    // The cell widget covers its item, so the selection is passed on to every cell, deselected
    // ones included. Items without a cell are skipped.
    connect(collection_, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < collection_->count(); ++i)
            if (FontCell* cell = rowCell(i))
                cell->setCellSelected(collection_->item(i)->isSelected());
    });
}

// Shows the chooser without the fade that backAction uses; dropping the effect first restores full
// opacity.
void TextFontView::reloadContent() {
    categoryView_->setGraphicsEffect(nullptr);
    categoryView_->setGeometry(rect());
    categoryView_->show();
    categoryView_->raise();
}

void TextFontView::resizeEvent(QResizeEvent* event) {
    BaseToolView::resizeEvent(event);
    categoryView_->setGeometry(rect());
}

void TextFontView::backAction() {
    categoryView_->setGeometry(rect());
    categoryView_->show();
    categoryView_->raise();
    auto* effect = new QGraphicsOpacityEffect(categoryView_);
    categoryView_->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", categoryView_);
    animation->setDuration(300);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QPropertyAnimation::finished, categoryView_,
            [this] { categoryView_->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TextFontView::importAction() {
    if (delegate_) delegate_->importFont();
}

// The model switches first, because importShown and reloadRows read the list it now holds. The
// rows are ready behind the chooser before it fades.
void TextFontView::showList(int index) {
    model_.showList(index);
    btnImport_->setVisible(model_.importShown());
    reloadRows();
    fadeOut(categoryView_);
}

// Null when the row is out of range or has no cell yet, as while reloadRows is filling the list.
FontCell* TextFontView::rowCell(int row) const {
    QListWidgetItem* item = collection_->item(row);
    return item ? qobject_cast<FontCell*>(collection_->itemWidget(item)) : nullptr;
}

void TextFontView::reloadRows() {
    collection_->clear();
    const QString sample = model_.sampleText();
    for (int row = 0; row < model_.rowCount(); ++row) {
        // Creating the item with the list as parent appends it, which keeps list rows and model
        // rows equal.
        auto* item = new QListWidgetItem(collection_);
        item->setSizeHint({collection_->viewport()->width(), kRowHeight});
        auto* cell = new FontCell;
        // Registration is cached per file, so drawing a list again reads no font file again.
        cell->textView()->setFont(Global::fileFont(model_.fontName(row), kRowFontSize));
        cell->setDelegate(this);
        cell->textView()->setText(sample);
        const FontRowLook look = model_.rowLook(row);
        cell->imgStarOn()->setVisible(look.starOn);
        cell->imgStarOff()->setVisible(look.starOff);
        cell->btnDelete()->setVisible(look.deleteShown);
        // The list takes ownership of the cell here and deletes it along with its item, which is
        // why the cell is made without a parent.
        collection_->setItemWidget(item, cell);
    }
}

// Finds the row by comparing cell pointers, since the call carries no row number. A cell that is
// not in the list changes nothing.
void TextFontView::favoriteToggled(FontCell* cell, bool add) {
    for (int row = 0; row < collection_->count(); ++row) {
        if (rowCell(row) != cell) continue;
        // Changing the rows deletes the cell that called: rebuild once its click is over.
        if (model_.favoriteToggled(row, add))
            QMetaObject::invokeMethod(this, &TextFontView::reloadRows, Qt::QueuedConnection);
        return;
    }
}

}  // namespace lumvik
