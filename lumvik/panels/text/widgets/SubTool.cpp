/*
 * Builds a strip of image-and-title cells and turns a click on one into a call to the delegate.
 * reload makes the cells in the order of categoryArray_, so an index in the strip is also an index
 * into that list. A click and tapTitle both end in tapped, which records the index and passes the
 * title on. The cells are rebuilt on each resize because their size is derived from the strip's
 * height.
 */
#include "lumvik/panels/text/widgets/SubTool.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

// The title's interface text; the keys that read badly as English have an English text of
// their own until a table gives one.
QString titleText(const QString& title) {
    const QByteArray key = title.toUtf8();
    const QString text = QCoreApplication::translate("SubTool", key.constData());
    // translate gives back its source text when no table has the key, so a text equal to the title
    // means that no translation was found.
    if (text != title) return text;
    if (title == QLatin1String("AlignmentL")) return QCoreApplication::tr("Left");
    if (title == QLatin1String("AlignmentC")) return QCoreApplication::tr("Centre");
    if (title == QLatin1String("AlignmentR")) return QCoreApplication::tr("Right");
    if (title == QLatin1String("Text Gradient")) return QCoreApplication::tr("Gradient");
    return text;
}

}  // namespace

SubToolCell::SubToolCell(const QString& title, QWidget* parent)
    : QWidget(parent),
      lbText_(new QLabel(this)),
      imgView_(new QLabel(this)),
      underView_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(1);
    imgView_->setAlignment(Qt::AlignCenter);
    if (const std::optional<QString> path =
            Global::resourcePath(QStringLiteral("pro_tool_%1").arg(title), QStringLiteral("png"))) {
        const QPixmap image(*path);
        // Without a readable image the picture label stays empty and the cell still shows its
        // title. Scaling keeps the proportions, so a 52 by 26 image becomes 26 by 13.
        if (!image.isNull())
            imgView_->setPixmap(
                image.scaled(26, 26, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    lbText_->setText(titleText(title));
    lbText_->setAlignment(Qt::AlignCenter);
    underView_->setFixedHeight(2);
    underView_->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(imgView_, 1);
    layout->addWidget(lbText_);
    layout->addWidget(underView_);
    setCellSelected(false);
}

void SubToolCell::setCellSelected(bool selected) {
    QFont font = Global::font(
        selected ? QStringLiteral("Zarid Sans Black") : QStringLiteral("Zarid Sans Regular"),
        selected ? 12 : 11);
    font.setBold(selected);
    lbText_->setFont(font);
    lbText_->setStyleSheet(selected ? QStringLiteral("color: white;")
                                    : QStringLiteral("color: #8e8e96;"));
    // The layout gives a hidden widget no room, so the image area is slightly taller in a cell
    // that is not selected.
    underView_->setVisible(selected);
}

SubTool::SubTool(QWidget* parent)
    : QWidget(parent), collectionView_(new CellStrip({}, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(collectionView_);
    connect(collectionView_, &CellStrip::tapped, this, &SubTool::tapped);
}

void SubTool::setCategoryArray(const QStringList& titles) {
    categoryArray_ = titles;
    reload();
}

void SubTool::reload() {
    QList<QWidget*> cells;
    for (const QString& title : categoryArray_) cells.append(new SubToolCell(title));
    // Each item is 0.82 times the strip's height wide, and as high.
    const int height = std::max(20, collectionView_->height() - 4);
    // The width has a floor of 74: a strip 58 high gives cells 74 by 54 (0.82 * 54 is only 44),
    // and one 124 high gives 98 by 120.
    collectionView_->setCells(cells, QSizeF(std::max(74, static_cast<int>(height * 0.82)), height));
}

void SubTool::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reload();
}

bool SubTool::tapTitle(const QString& title) {
    // The match is exact, and the first of equal titles wins.
    const int index = static_cast<int>(categoryArray_.indexOf(title));
    if (index < 0) return false;
    collectionView_->selectItem(index);
    tapped(index);
    return true;
}

void SubTool::tapped(int index) {
    if (index < 0 || index >= categoryArray_.size()) return;
    // Stored before the call, so a delegate that reads selectIndex() already sees the new choice.
    selectIndex_ = index;
    if (SubToolDelegate* delegate = delegate_.get()) delegate->selectSubTool(categoryArray_[index]);
}

}  // namespace lumvik
