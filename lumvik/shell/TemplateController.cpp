/*
 * Builds a screen with a title, a strip of category chips and a scrolling grid of template cells,
 * which are told to play as they come into view and to stop as they leave it. A chip click selects
 * a category in the gallery, whose templatesLoaded signal has the cells replaced; a cell click
 * opens a dated copy of its template in the editor. Grid layout, scrolling and showing all end in
 * updatePlayback(), which judges by cell geometry, so the cells must be placed first. cells_
 * follows the gallery's template list index for index.
 */
#include "lumvik/shell/TemplateController.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "lumvik/global/InterfaceText.h"
#include "lumvik/overlays/LinkAlert.h"
#include "lumvik/shell/GalleryCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// Serves as both the scroll area's fixed height and its content's height, so the strip has nothing
// to scroll vertically.
constexpr int kStripHeight = 86;
constexpr int kInset = 10;  // around the grid and between its cells

QScrollArea* makeScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bars: the cells are sized from the whole width, as on the phone; the wheel and
    // the keyboard still scroll.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutChips() and layoutGrid() size the content widget themselves; a resizable area would
    // stretch it to the viewport instead.
    area->setWidgetResizable(false);
    area->setWidget(new QWidget(area));
    return area;
}

}  // namespace

// The base class reads context before it is moved into context_, and gallery_ then reads the
// member. context.shared is dereferenced here and must not be null.
TemplateController::TemplateController(ShellContext context, QWidget* parent)
    : BaseController(context.schedule, context.tracking, parent),
      context_(std::move(context)),
      gallery_(context_.shared->templates, this) {
    setObjectName(QStringLiteral("TemplateController"));
    lbTitle_ = new QLabel(tr("Lumvik"), this);
    QFont titleFont = lbTitle_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lbTitle_->setFont(titleFont);
    // The title keeps to the window's leading edge whatever the script of the category's name.
    lbTitle_->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                           (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    socialButton_ = new QToolButton(this);
    socialButton_->setText(tr("Follow us"));
    socialButton_->setAutoRaise(true);
    connect(socialButton_, &QToolButton::clicked, this, &TemplateController::openSocialPage);

    collectionCategory_ = makeScrollArea(this);
    collectionCategory_->setFixedHeight(kStripHeight);
    collectionItems_ = makeScrollArea(this);
    // The viewport can change size in an event of its own, which this widget's resizeEvent() does
    // not report.
    collectionItems_->viewport()->installEventFilter(this);
    connect(collectionItems_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TemplateController::updatePlayback);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kInset, 0, kInset, 0);
    header->addWidget(lbTitle_, 1);
    header->addWidget(socialButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kInset, 0, 0);
    column->setSpacing(6);
    column->addLayout(header);
    column->addWidget(collectionCategory_);
    column->addWidget(collectionItems_, 1);

    // Connected before the first category is selected, so that a list loaded during that call is
    // not missed.
    connect(&gallery_, &TemplateGallery::templatesLoaded, this, &TemplateController::rebuildGrid);
    rebuildChips();
    gallery_.selectCategory(0);
}

TemplateController::~TemplateController() {
    qInfo().noquote() << "Template Memory========";
}

void TemplateController::requestTrackingLater() {
    scheduleTrackingRequest();
    // The gallery asks once more.
    scheduleTrackingRequest();
}

// The first show also lays everything out and reports a kept copy, so that notice comes at most
// once per screen; later shows only bring playback up to date.
void TemplateController::showEvent(QShowEvent* event) {
    BaseController::showEvent(event);
    if (!isLoaded_) {
        isLoaded_ = true;
        layoutChips();
        layoutGrid();
        tellAboutKeptCopy();
    }
    updatePlayback();
}

void TemplateController::resizeEvent(QResizeEvent* event) {
    BaseController::resizeEvent(event);
    layoutChips();
    layoutGrid();
}

bool TemplateController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == collectionItems_->viewport() && event->type() == QEvent::Resize) {
        layoutGrid();
    }
    return BaseController::eventFilter(watched, event);
}

int TemplateController::livePlayerCount() const {
    int count = 0;
    for (const TemplateCell* cell : cells_) count += cell->hasPlayer();
    return count;
}

// Called once, from the constructor: it appends to chips_ without clearing it. Each chip's handler
// captures its own index by value.
void TemplateController::rebuildChips() {
    QWidget* strip = collectionCategory_->widget();
    for (int i = 0; i < gallery_.categoryCount(); ++i) {
        auto* chip = new CategoryCell(strip);
        chip->configure(i, gallery_.category(i));
        connect(chip, &CategoryCell::clicked, this, [this, i] { chipClicked(i); });
        chips_.append(chip);
    }
    layoutChips();
}

void TemplateController::layoutChips() {
    const QSize strip = collectionCategory_->viewport()->size();
    const QSizeF chip = chipSize(QSizeF(strip.width(), kStripHeight));
    // Each chip as wide as its title needs at the strip's one font size.
    QList<int> widths;
    int needed = kInset;
    for (CategoryCell* cell : chips_) {
        widths << cell->wantedWidth(chip);
        needed += widths.last() + kInset;
    }
    // Chips 80 and 120 wide need 10 + 90 + 130 = 230: a 200 wide viewport gets a 230 wide strip
    // that scrolls, a 400 wide one a strip of 400. The chips start at x = 10 and x = 100.
    const int stripWidth = std::max(strip.width(), needed);
    int x = kInset;
    for (int i = 0; i < chips_.size(); ++i) {
        CategoryCell* cell = chips_[i];
        cell->setChipSize(chip);
        // Right to left, the chips run from the right.
        cell->setGeometry(QStyle::visualRect(layoutDirection(),
                                             QRect(0, 0, stripWidth, kStripHeight),
                                             QRect(x, 0, widths[i], int(chip.height()))));
        cell->show();
        x += widths[i] + kInset;
    }
    collectionCategory_->widget()->resize(stripWidth, kStripHeight);
}

void TemplateController::chipClicked(int index) {
    for (CategoryCell* chip : chips_) chip->setSelectedState(chip->categoryIndex() == index);
    gallery_.selectCategory(index);
    // The title follows the index the gallery now holds, not the argument, and stays as it was
    // when that index names no category.
    if (gallery_.categoryIndex() < gallery_.categoryCount())
        lbTitle_->setText(catalogueText(gallery_.category(gallery_.categoryIndex()).category));
    layoutGrid();  // the cell heights follow the new category at once
}

void TemplateController::rebuildGrid() {
    for (TemplateCell* cell : cells_) delete cell;
    // Emptied with the deletion, since moving the scroll bar below can run updatePlayback(), which
    // walks cells_.
    cells_.clear();
    QWidget* grid = collectionItems_->widget();
    const QList<ProjectPtr>& templates = gallery_.templateList();
    for (qsizetype i = 0; i < templates.size(); ++i) {
        auto* cell = new TemplateCell(context_.previewPlayers, grid);
        connect(cell, &TemplateCell::clicked, this, [this, i] {
            // The list is read at click time and may have become shorter than the cells; an index
            // past its end then does nothing.
            if (i < gallery_.templateList().size()) openTemplate(gallery_.templateList().at(i));
        });
        connect(cell, &TemplateCell::frameShown, this, [this] {
            // Shared by all the cells, so firstPreviewFrameShown() is not repeated for other cells
            // or after a rebuild.
            if (firstFrameSeen_) return;
            firstFrameSeen_ = true;
            emit firstPreviewFrameShown();
        });
        cells_.append(cell);
    }
    collectionItems_->verticalScrollBar()->setValue(0);
    layoutGrid();
}

// Places the cells row by row from their index, then sizes the content. On a pad with 180 by 240
// cells, index 5 is row 1, column 1, so it lies at x = 10 + 190 = 200 and y = 10 + 250 = 260.
void TemplateController::layoutGrid() {
    const QSize viewport = collectionItems_->viewport()->size();
    const QSizeF cell =
        templateCellSize(QSizeF(viewport), context_.idiom, gallery_.categoryIndex());
    const int columns = context_.idiom == DeviceIdiom::pad ? 4 : 2;
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        const qsizetype row = i / columns, column = i % columns;
        const QRectF frame(kInset + column * (cell.width() + kInset),
                           kInset + row * (cell.height() + kInset), cell.width(), cell.height());
        // Right to left, the grid fills from the right.
        cells_[i]->setGeometry(
            QStyle::visualRect(layoutDirection(), QRect(QPoint(), viewport), frame.toRect()));
        // A child added to a parent already on screen stays hidden until it is shown.
        cells_[i]->show();
    }
    // Rounds up so that a part-filled row counts: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows,
    // and no cells give 0.
    const qsizetype rows = (cells_.size() + columns - 1) / columns;
    const int height = int(kInset + rows * (cell.height() + kInset));
    collectionItems_->widget()->resize(viewport.width(), std::max(height, 1));
    updatePlayback();
}

// Safe to call at any time and repeatedly: a cell is told to play or stop only when its state has
// to change. While the screen is hidden no cell counts as in view, so those started are stopped.
void TemplateController::updatePlayback() {
    const bool shown = isVisible();
    // In the content widget's coordinates, as the cells' geometry is. Scrolled to 300 with a
    // viewport 500 high, it covers y 300 to 799, and a cell touching that range by one row of
    // pixels is in view.
    const QRect visible(QPoint(0, collectionItems_->verticalScrollBar()->value()),
                        collectionItems_->viewport()->size());
    const QList<ProjectPtr>& templates = gallery_.templateList();
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        TemplateCell* cell = cells_[i];
        const bool inView = shown && visible.intersects(cell->geometry());
        // "started" records that play() was called, even if no player came of it; without it such
        // a cell would be asked again at every scroll step. Leaving the view clears it, so coming
        // back tries once more.
        if (inView && !cell->hasPlayer() && !cell->property("started").toBool()) {
            cell->setProperty("started", true);
            // Null when the gallery's list is shorter than the cells, as it can be before they are
            // rebuilt.
            cell->play(i < templates.size() ? templates[i] : nullptr);
        } else if (!inView && cell->property("started").toBool()) {
            cell->setProperty("started", false);
            cell->stop();
        }
    }
}

// The editor works on a copy, so the template in the gallery stays unchanged. Returns that copy,
// or null when the template, the factory, the navigator or the editor is lacking; nothing is
// pushed then.
ProjectPtr TemplateController::openTemplate(const ProjectPtr& templateProject) {
    if (!templateProject || !context_.editorFactory || !context_.navigator) return nullptr;
    ProjectPtr copy = TemplateGallery::datedCopy(*templateProject, QDate::currentDate());
    QWidget* editor = context_.editorFactory(copy, true);
    if (!editor) return nullptr;
    context_.navigator->push(editor);
    return copy;
}

void TemplateController::openSocialPage() {
    // The button never does nothing without a word: no page set, or none a browser may open,
    // is said too.
    const QString text = context_.socialPageLink.trimmed();
    if (text.isEmpty()) {
        showLinkAlert(this, tr("No page to follow is set (the setting %1).")
                                .arg(isolated(QStringLiteral("social/pageLink"))),
                      QStringLiteral("linkAlert"));
        return;
    }
    // Strict parsing rejects a malformed address instead of repairing it. One typed without a
    // scheme parses as relative and is refused below; QUrl gives the scheme in lower case, so
    // "HTTPS" passes.
    const QUrl link(text, QUrl::StrictMode);
    const QString scheme = link.scheme();
    if (!link.isValid() || link.isRelative() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        showLinkAlert(this, tr("The page to follow, %1, is not a web address.").arg(isolated(text)),
                      QStringLiteral("linkAlert"));
        return;
    }
    openInBrowser(link, this);
}

void TemplateController::tellAboutKeptCopy() {
    const QString kept = context_.shared->project.keptCopy();
    if (kept.isEmpty()) return;
    // A list refused for its size is whole: none of it was read, and saying it is damaged would
    // make it look lost.
    const QString text =
        context_.shared->project.keptForSize()
            ? tr("The saved projects were not opened: their list is larger than this program "
                 "reads. It is kept unchanged in the documents folder as \"%1\"; projects saved "
                 "from now on start a new list.")
            : tr("The saved projects could not all be read. The projects found before the damage "
                 "are shown; the file as it was is kept in the documents folder as \"%1\".");
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), text.arg(isolated(kept)),
                                QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(QObject::tr("OK"));
    box->setObjectName(QStringLiteral("keptCopyNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once with the alert window-modal, so showEvent() is not held up; the box deletes
    // itself when closed.
    box->open();
}

}  // namespace lumvik
