/*
 * Shows the saved projects as a scrolling grid that has cells only for the rows in view. Showing
 * the page reloads it: reload empties the cells, layoutGrid sizes them and the content, fillView
 * assigns projects to cells, and showThumbnails supplies pictures. Scrolling enters at fillView, a
 * viewport resize at layoutGrid, and a finished thumbnail at showThumbnails. Throughout, cells_[i]
 * stands for the project at firstIndex_ + i.
 */
#include "lumvik/shell/ProjectController.h"

#include <QDebug>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"
#include "lumvik/shell/ProjectCell.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// Around and between the cells: two phone columns and rows leave 20 points, four pad columns 34.
struct Spacing {
    int inset, gap;
};
// Phone: 2 * 5 + 10 = 20 across two columns; pad: 2 * 5 + 3 * 8 = 34 across four.
Spacing spacingFor(DeviceIdiom idiom) {
    return idiom == DeviceIdiom::phone ? Spacing{5, 10} : Spacing{5, 8};
}

}  // namespace

// grid_ reads the member context_, not the moved-from parameter, so context_ must be declared
// before grid_.
ProjectController::ProjectController(ShellContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), grid_(context_.shared->project) {
    setObjectName(QStringLiteral("ProjectController"));
    collection_ = new QScrollArea(this);
    collection_->setFrameShape(QFrame::NoFrame);
    collection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collection_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collection_->setWidget(new QWidget(collection_));
    // Watched directly, because the cells are sized from the viewport and not from this widget.
    collection_->viewport()->installEventFilter(this);
    connect(collection_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { fillView(); });
    connect(&thumbnails_, &ProjectThumbnails::ready, this, [this] { showThumbnails(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->addWidget(collection_);
}

ProjectController::~ProjectController() {
    qInfo().noquote() << "Project Memory========";
}

void ProjectController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    didShow_ = true;
    reload();
}

bool ProjectController::eventFilter(QObject* watched, QEvent* event) {
    // The viewport already has its new size here. The event is passed on, so the scroll area can
    // still update its range.
    if (watched == collection_->viewport() && event->type() == QEvent::Resize) layoutGrid();
    return QWidget::eventFilter(watched, event);
}

void ProjectController::reload() {
    // Every cell is filled anew: the list may have changed under any of them, and so may the
    // thumbnails (the editor writes them).
    for (ProjectCell* cell : cells_) cell->configure(nullptr);
    thumbnails_.recheck();
    layoutGrid();
}

void ProjectController::layoutGrid() {
    const QSize viewport = collection_->viewport()->size();
    // Set before the content is resized: shrinking the content can move the scroll bar, which
    // calls fillView at once.
    cellSize_ = projectCellSize(QSizeF(viewport), context_.idiom);
    const Spacing spacing = spacingFor(context_.idiom);
    const int columns = context_.idiom == DeviceIdiom::pad ? 4 : 2;
    // Rounded up: 7 projects in 2 columns take 4 rows.
    const qsizetype rows = (grid_.projects().size() + columns - 1) / columns;
    collection_->widget()->resize(
        viewport.width(),
        std::max(1, int(2 * spacing.inset + rows * (cellSize_.height() + spacing.gap))));
    fillView();
}

ProjectCell* ProjectController::makeCell() {
    auto* cell = new ProjectCell(collection_->widget());
    connect(cell, &ProjectCell::deleteRequested, this,
            [this](const ProjectPtr& project) { confirmDelete(project); });
    connect(cell, &ProjectCell::clicked, this, [this, cell] {
        // Looked up at the click, since scrolling hands the same cell to other projects; an index
        // captured when the cell was made would go stale.
        if (const qsizetype at = cells_.indexOf(cell); at >= 0) openProject(firstIndex_ + at);
    });
    return cell;
}

void ProjectController::fillView() {
    const QList<ProjectPtr>& projects = grid_.projects();
    const QSize viewport = collection_->viewport()->size();
    const Spacing spacing = spacingFor(context_.idiom);
    const int columns = context_.idiom == DeviceIdiom::pad ? 4 : 2;
    const double rowHeight = cellSize_.height() + spacing.gap;
    const int top = collection_->verticalScrollBar()->value();
    qsizetype first = 0, end = 0;
    if (rowHeight > 0 && !projects.isEmpty()) {
        const auto rowAt = [&](double y) {
            return qsizetype(std::max(0.0, (y - spacing.inset) / rowHeight));
        };
        // For rows 210 high in 2 columns, scrolled to 500 in a viewport 600 high, rowAt gives 2
        // and 5: first is 4 and end is 12, so a partly visible last row is included. Both are
        // capped at the number of projects.
        first = std::min(projects.size(), rowAt(top) * columns);
        end = std::min(projects.size(), (rowAt(top + viewport.height()) + 1) * columns);
    }
    // Cells of rows still in view keep their place; the others go to the rows coming in.
    QList<ProjectCell*> spare, cells;
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        const qsizetype index = firstIndex_ + i;
        if (index < first || index >= end) spare.append(cells_[i]);
    }
    // Going from projects 4 to 11 to projects 6 to 13, the cells of 6 to 11 stay, and those of 4
    // and 5 are reused for 12 and 13. New cells are made only when no spare is left.
    for (qsizetype index = first; index < end; ++index) {
        const qsizetype old = index - firstIndex_;
        if (old >= 0 && old < cells_.size() && !spare.contains(cells_[old]))
            cells.append(cells_[old]);
        else
            cells.append(spare.isEmpty() ? makeCell() : spare.takeLast());
    }
    // Deleted at once, not later, so fillView must not run while one of these cells is still
    // handling its own signal.
    qDeleteAll(spare);
    cells_ = cells;
    firstIndex_ = first;
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        // Index 5 in 2 columns is row 2, column 1. With cells 185 wide, a gap of 10 and rows 210
        // high it lands at (200, 425); right to left in a viewport 390 wide, x becomes 5.
        const qsizetype index = first + i, row = index / columns, column = index % columns;
        const QRect frame =
            QRectF(spacing.inset + column * (cellSize_.width() + spacing.gap),
                   spacing.inset + row * rowHeight, cellSize_.width(), cellSize_.height())
                .toRect();
        // Right to left, the grid fills from the right.
        cells_[i]->setGeometry(
            QStyle::visualRect(layoutDirection(), QRect(QPoint(), viewport), frame));
        if (cells_[i]->project() != projects[index]) cells_[i]->configure(projects[index]);
        // A child made after its parent is visible stays hidden until it is shown.
        cells_[i]->show();
    }
    // Comes after the geometry is set, because each cell's pictureSize depends on it.
    showThumbnails();
}

void ProjectController::showThumbnails() {
    QSet<QString> inView;
    for (ProjectCell* cell : cells_) {
        // Needs a project in every cell, which fillView has assigned before it calls this.
        const QString path = Global::documentsPath(cell->project()->thumbImage);
        cell->setThumbnail(thumbnails_.image(path, cell->pictureSize()));
        inView.insert(path);
    }
    // Called after the loop, when the paths of all the cells in view are known; dropping earlier
    // could lose a picture a later cell needs.
    thumbnails_.keepOnly(inView);
}

void ProjectController::openProject(qsizetype index) {
    const QList<ProjectPtr>& projects = grid_.projects();
    if (index < 0 || index >= projects.size() || !context_.editorFactory || !context_.navigator)
        return;
    // The false marks a saved project, not a template copy. A factory that returns null leaves the
    // screens as they are; otherwise the navigator owns the editor.
    if (QWidget* editor = context_.editorFactory(projects[index], false))
        context_.navigator->push(editor);
}

// Returns as soon as the box is open; the deletion hangs on the Yes button alone. The box deletes
// itself when closed, so the pointer is good only until then.
QMessageBox* ProjectController::confirmDelete(const ProjectPtr& project) {
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("confirmDelete"));
    box->setWindowTitle(QString());
    box->setText(tr("Do you watn to Delete this project?"));
    QPushButton* no = box->addButton(tr("No"), QMessageBox::RejectRole);
    QPushButton* yes = box->addButton(tr("Yes"), QMessageBox::AcceptRole);
    no->setObjectName(QStringLiteral("no"));
    yes->setObjectName(QStringLiteral("yes"));
    // Enter answers No, so a stray key deletes nothing.
    box->setDefaultButton(no);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Captures project by value: the argument is a reference that may be gone by the time of the
    // click.
    connect(yes, &QPushButton::clicked, this, [this, project] { deleteProject(project); });
    box->open();
    return box;
}

void ProjectController::deleteProject(const ProjectPtr& project) {
    // Lets the callback notice that the controller was destroyed before the result came.
    QPointer<ProjectController> self(this);
    const QString name = project->createTime;
    const auto deleted = [self, name](bool written, const QString& error) {
        if (!self) return;
        // A list that could not be written lists the project again, with its files.
        self->reload();
        if (!written) self->showDeleteFailed(name, error);
    };
    // A negative result means no reload here. Otherwise the grid is refreshed at once, and again
    // from the callback when the write's outcome is known.
    if (grid_.deleteProject(project, deleted) < 0) return;
    reload();
}

// Opens without waiting, like confirmDelete, and the box likewise frees itself on closing.
QMessageBox* ProjectController::showDeleteFailed(const QString& name, const QString& error) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, QString(),
                        tr("The project %1 could not be deleted, and it stays with its files: %2")
                            .arg(isolated(name), isolated(error)),
                        QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(QObject::tr("OK"));
    box->setObjectName(QStringLiteral("deleteFailed"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

}  // namespace lumvik
