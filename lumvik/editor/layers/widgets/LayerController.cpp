/*
 * Shows the model's layers as list rows and turns mouse gestures on them into model calls. Row
 * numbers are the only link between the two, so the rows must stand in the order of
 * model_.layerList(). A drop is worked out by comparing the order before and after it and passed
 * to the model, while the list keeps its own result. A successful delete instead rebuilds the rows
 * from the model.
 */
#include "lumvik/editor/layers/widgets/LayerController.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumvik/editor/layers/widgets/LayerCell.h"
#include "lumvik/global/Global.h"

namespace lumvik {

// The rows: dragged to reorder (the list reports which row went where), the delete button and
// a tap told apart by where the button is released.
class LayerController::Table : public QListWidget {
  public:
    explicit Table(LayerController* owner) : QListWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("tableView"));
        setItemDelegate(new LayerCell(this));
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setResizeMode(QListView::Adjust);
        setFrameShape(QFrame::NoFrame);
    }

  protected:
    // The hit is worked out before the base class handles the release, from the row as the user
    // saw it. Deleting clears and refills the list, so index must not be used after
    // layerCellDelete.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        const bool onDelete =
            index.isValid() &&
            LayerCell::deleteButtonRect(visualRect(index), layoutDirection()).contains(at);
        QListWidget::mouseReleaseEvent(event);
        if (!index.isValid() || event->button() != Qt::LeftButton) return;
        if (onDelete)
            owner_->layerCellDelete(index.row());
        else
            owner_->model_.selectRow(index.row());
    }

    // From A B C D, dropping A after C gives B C A D: the orders differ from 0 to 2 and B is not
    // C, so row 0 moved to 2. Dropping C at the top gives C A B D, where C matches the old row 2,
    // so row 2 moved to 0. Swapped neighbours are reported as the lower one moving up, which gives
    // the same order.
    void dropEvent(QDropEvent* event) override {
        const QList<QVariant> before = order();
        QListWidget::dropEvent(event);
        const QList<QVariant> after = order();
        // Past this check the orders have equal length and differ somewhere, which is what stops
        // both loops below without a bounds test.
        if (before == after || before.size() != after.size()) return;
        // One row moved: the first place where the orders differ is where it left or arrived.
        int first = 0;
        while (before[first] == after[first]) ++first;
        int last = int(before.size()) - 1;
        while (before[last] == after[last]) --last;
        if (after[first] == before[last])
            owner_->rowMoved(last, first);
        else
            owner_->rowMoved(first, last);
    }

  private:
    // The ids are layer addresses used only for comparison and never turned back into pointers.
    QList<QVariant> order() const {
        QList<QVariant> ids;
        for (int row = 0; row < count(); ++row) ids.append(item(row)->data(Qt::UserRole));
        return ids;
    }

    LayerController* owner_;
};

// The rows are filled last, as fillRows writes into table_, which is null until the table is made.
LayerController::LayerController(ProjectPtr project, LayerDelegate* delegate, QWidget* parent)
    : QDialog(parent), model_(std::move(project), delegate) {
    setObjectName(QStringLiteral("LayerController"));
    setWindowTitle(tr("Layers"));
    setModal(true);
    resize(460, 620);
    // The rules match by object name, so the name set above has to stay the same as the one used
    // here.
    setStyleSheet(QStringLiteral(
        "#LayerController { background: #14141a; }"
        "#LayerController QLabel { color: white; font-size: 17px; font-weight: bold; }"
        "#LayerController QListWidget { background: #14141a; }"
        "#LayerController QPushButton { color: white; background: #2a2a34; border: none;"
        "  border-radius: 8px; padding: 6px 14px; }"));
    auto* title = new QLabel(tr("Layers"), this);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &LayerController::closeAction);
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(close);
    table_ = new Table(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    fillRows();
}

LayerController::~LayerController() = default;

void LayerController::fillRows() {
    table_->clear();
    for (const BaseInfoPtr& layer : model_.layerList()) {
        auto* item = new QListWidgetItem(table_);
        // Without the drop flag on the items, a dragged row lands between rows and not on top of
        // one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        item->setData(Qt::UserRole, QVariant::fromValue(quintptr(layer.get())));
        item->setSizeHint(QSize(0, LayerListModel::rowHeight));
        // Both the type and the media type must say text; any other layer takes the thumbnail
        // branch.
        if (auto text = std::dynamic_pointer_cast<TextInfo>(layer);
            text && layer->mediaType == MediaType::text) {
            item->setData(LayerCell::isTextRole, true);
            item->setData(LayerCell::textRole, LayerListModel::rowText(*text));
            item->setData(LayerCell::fontRole,
                          Global::fileFont(text->textFont, LayerListModel::textPointSize));
            item->setData(Qt::AccessibleTextRole, LayerListModel::rowText(*text));
        } else {
            item->setData(LayerCell::isTextRole, false);
            // A layer without contents gets no thumbnail data, and the cell then paints just the
            // card and its button.
            if (!layer->contents.isEmpty())
                item->setData(LayerCell::thumbRole, layer->contents.first()->thumbnail());
            // The item joined the table when it was constructed, so count() already includes it
            // and the first row reads "Layer 1".
            item->setData(Qt::AccessibleTextRole, tr("Layer %1").arg(table_->count()));
        }
    }
}

void LayerController::rowMoved(int source, int destination) {
    // The list already shows the row where it was dropped.
    model_.moveRow(source, destination);
}

// When the model refuses the row, the list and its selection stay as they are.
void LayerController::layerCellDelete(int row) {
    if (model_.deleteRow(row)) fillRows();
}

// Moves and deletes reached the model as they were made, so closing has nothing left to save.
void LayerController::closeAction() {
    accept();
}

}  // namespace lumvik
