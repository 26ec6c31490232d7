#include "lumvik/shell/ProjectController.h"

#include <QDebug>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "lumvik/shell/ProjectCell.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// Around and between the cells: two phone columns and rows leave 20 points, four pad columns 34.
struct Spacing {
    int inset, gap;
};
Spacing spacingFor(DeviceIdiom idiom) {
    return idiom == DeviceIdiom::phone ? Spacing{5, 10} : Spacing{5, 8};
}

}  // namespace

ProjectController::ProjectController(ShellContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), grid_(context_.shared->project) {
    setObjectName(QStringLiteral("ProjectController"));
    collection_ = new QScrollArea(this);
    collection_->setFrameShape(QFrame::NoFrame);
    collection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collection_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collection_->setWidget(new QWidget(collection_));
    collection_->viewport()->installEventFilter(this);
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
    if (watched == collection_->viewport() && event->type() == QEvent::Resize) layoutGrid();
    return QWidget::eventFilter(watched, event);
}

void ProjectController::reload() {
    const QList<ProjectPtr>& projects = grid_.projects();
    QWidget* grid = collection_->widget();
    while (cells_.size() > projects.size()) delete cells_.takeLast();
    while (cells_.size() < projects.size()) {
        auto* cell = new ProjectCell(grid);
        connect(cell, &ProjectCell::deleteRequested, this,
                [this](const ProjectPtr& project) { confirmDelete(project); });
        connect(cell, &ProjectCell::clicked, this,
                [this, cell] { openProject(cells_.indexOf(cell)); });
        cells_.append(cell);
    }
    for (qsizetype i = 0; i < projects.size(); ++i) cells_[i]->configure(projects[i]);
    layoutGrid();
}

void ProjectController::layoutGrid() {
    const QSize viewport = collection_->viewport()->size();
    const QSizeF size = projectCellSize(QSizeF(viewport), context_.idiom);
    const Spacing spacing = spacingFor(context_.idiom);
    const int columns = context_.idiom == DeviceIdiom::pad ? 4 : 2;
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        const qsizetype row = i / columns, column = i % columns;
        const QRect frame =
            QRectF(spacing.inset + column * (size.width() + spacing.gap),
                   spacing.inset + row * (size.height() + spacing.gap), size.width(), size.height())
                .toRect();
        // Right to left, the grid fills from the right.
        cells_[i]->setGeometry(
            QStyle::visualRect(layoutDirection(), QRect(QPoint(), viewport), frame));
        cells_[i]->show();
    }
    const qsizetype rows = (cells_.size() + columns - 1) / columns;
    collection_->widget()->resize(
        viewport.width(),
        std::max(1, int(2 * spacing.inset + rows * (size.height() + spacing.gap))));
}

void ProjectController::openProject(qsizetype index) {
    const QList<ProjectPtr>& projects = grid_.projects();
    if (index < 0 || index >= projects.size() || !context_.editorFactory || !context_.navigator)
        return;
    if (QWidget* editor = context_.editorFactory(projects[index], false))
        context_.navigator->push(editor);
}

QMessageBox* ProjectController::confirmDelete(const ProjectPtr& project) {
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("confirmDelete"));
    box->setWindowTitle(QString());
    box->setText(tr("Do you watn to Delete this project?"));
    QPushButton* no = box->addButton(tr("No"), QMessageBox::RejectRole);
    QPushButton* yes = box->addButton(tr("Yes"), QMessageBox::AcceptRole);
    no->setObjectName(QStringLiteral("no"));
    yes->setObjectName(QStringLiteral("yes"));
    box->setDefaultButton(no);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(yes, &QPushButton::clicked, this, [this, project] { deleteProject(project); });
    box->open();
    return box;
}

void ProjectController::deleteProject(const ProjectPtr& project) {
    const qsizetype index = grid_.deleteProject(project);
    if (index < 0) return;
    if (index < cells_.size()) delete cells_.takeAt(index);
    layoutGrid();
}

}  // namespace lumvik
