/*
 * Builds the tutorial screen as a title above one scrolling column, with the large player on top
 * and a button for each video below. A click passes the row's video to content_, which owns the
 * choice of what the large player shows, and the player's state decides which overlay covers it.
 * Retrying, by button or when the network returns, reloads the large player and the rows together.
 * Colours are derived from this widget's palette and set again when the palette or style changes.
 */
#include "lumvik/player/tutorial/ContentView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QNetworkInformation>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumvik::player {

namespace {

constexpr int kPlayerHeight = 220;
constexpr int kRowHeight = 150;
constexpr int kRowSpacing = 20;
constexpr int kPadding = 16;
constexpr qreal kRowCornerRadius = 12;

bool isDark(const QPalette& palette) {
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and one of 128 as
    // light.
    return palette.color(QPalette::Window).lightness() < 128;
}

// The grouped background behind the list, and the background of the players.
QColor groupedBackground(bool dark) {
    return dark ? QColor(28, 28, 30) : QColor(242, 242, 247);
}
QColor systemBackground(bool dark) {
    return dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QWidget* busyIndicator() {
    auto* bar = new QProgressBar;
    // An empty range makes the bar show a moving busy pattern instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 6);
    return bar;
}

QWidget* errorMessage(const QString& text, const std::function<void()>& retry) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("playerMessage"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(420);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: palette(text); padding: 12px; }"));
    column->addWidget(label);
    auto* again = new QPushButton(QCoreApplication::translate("TutorialController", "Try again"));
    again->setObjectName(QStringLiteral("retryButton"));
    // With box as the context, the connection ends when the overlay is destroyed.
    QObject::connect(again, &QPushButton::clicked, box, retry);
    column->addWidget(again, 0, Qt::AlignCenter);
    return box;
}

// A row's player shows the row's title until its video is ready, and instead of it on errors
// (offline the row is never an empty box).
QWidget* rowTitle(qint64 year) {
    auto* label = new QLabel(
        QCoreApplication::translate("TutorialController", "Lumvik tutorial, %1").arg(year));
    label->setObjectName(QStringLiteral("rowTitle"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: palette(text); padding: 12px; }"));
    return label;
}

}  // namespace

ContentView::ContentView(QWidget* parent) : ContentView({}, TutorialVideo::all(), parent) {}

ContentView::ContentView(WebVideoPlayer::WebViewFactory makeWebView,
                         std::vector<TutorialVideo> videos, QWidget* parent)
    : QWidget(parent), content_(std::move(makeWebView), std::move(videos)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    titleLabel_ = new QLabel(title());
    titleLabel_->setObjectName(QStringLiteral("tutorialTitle"));
    QFont titleFont = titleLabel_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setContentsMargins(kPadding, kPadding / 2, kPadding, kPadding / 2);
    outer->addWidget(titleLabel_);

    scrollArea_ = new QScrollArea;
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the width of the players and rows the same whether or not
    // the list needs scrolling.
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scrollArea_, 1);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tutorialBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    playerView_ = new WebVideoPlayerView(
        content_.webVideoPlayer(), [this](const WebVideoPlayerState& state) -> QWidget* {
            // Busy is tested before the message, so a state with both shows only the indicator. A
            // null result leaves the player uncovered.
            const TutorialContent::Overlay overlay = TutorialContent::overlayFor(state);
            if (overlay.busy) return busyIndicator();
            if (!overlay.message.isEmpty())
                return errorMessage(overlay.message, [this] { retry(); });
            return nullptr;
        });
    playerView_->setFixedHeight(kPlayerHeight);
    // Without this the Window colour set in applyColours() would not be painted behind the player.
    playerView_->setAutoFillBackground(true);
    column->addWidget(playerView_);

    auto* rowsLayout = new QVBoxLayout;
    rowsLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    rowsLayout->setSpacing(kRowSpacing);
    for (const TutorialVideo& video : content_.tutorialVideos()) {
        auto* row = new TutorialRowButton(videoRow(video));
        // The button has no text of its own, so the year is what a screen reader can announce.
        row->setAccessibleName(QString::number(video.year));
        // The video is copied into the handler, which therefore does not depend on the list the
        // loop walks.
        connect(row, &QAbstractButton::clicked, this, [this, video] { selectVideo(video); });
        rowsLayout->addWidget(row);
        rows_.push_back(row);
    }
    column->addLayout(rowsLayout);
    // Takes up spare height, so that a short list stays at the top instead of spreading out.
    column->addStretch(1);
    // The body must be in the scroll area before applyColours(), which finds it there and skips it
    // otherwise.
    scrollArea_->setWidget(body);
    applyColours();
    watchNetwork();
}

void ContentView::watchNetwork() {
    // Without a reachability backend the retry button is the way back.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::load(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Only an error in the large player starts a retry. A row that failed alone is not
                // reloaded by this.
                if (reachability == QNetworkInformation::Reachability::Online &&
                    playerView_->state().isError())
                    retry();
            });
}

void ContentView::retry() {
    content_.webVideoPlayer()->reload();
    // The row's view is found as a child of its button, which took it over in its constructor.
    // Rows that were already playing are reloaded as well.
    for (QAbstractButton* row : rows_)
        if (auto* player = row->findChild<WebVideoPlayerView*>())
            player->player()->reload();
}

QString ContentView::title() const {
    return QCoreApplication::translate("TutorialController", "شروحات التطبيق");
}

void ContentView::selectVideo(const TutorialVideo& video) {
    content_.selectVideo(video);
}

QWidget* ContentView::videoRow(const TutorialVideo& video) {
    const qint64 year = video.year;
    // Only the year is captured, by value, so the title can be made after the video reference has
    // gone.
    auto* view = new WebVideoPlayerView(content_.makeRowPlayer(video),
                                        WebVideoPlayerView::placeholder([year] { return rowTitle(year); }));
    // The row's player takes no clicks, so that they reach the row.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keyboard focus stays with the row's button, which draws the focus edge.
    view->setFocusPolicy(Qt::NoFocus);
    // A fixed height also sets the minimum height, from which TutorialRowButton takes its own,
    // here 150.
    view->setFixedHeight(kRowHeight);
    return view;
}

void ContentView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // applyColours() changes only the palettes of child widgets, so it does not lead back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColours();
}

void ContentView::applyColours() {
    // Taken from this widget and not from the body, whose Window colour is replaced below.
    const bool dark = isDark(palette());
    if (QWidget* body = scrollArea_->widget()) {
        QPalette bodyPalette = body->palette();
        bodyPalette.setColor(QPalette::Window, groupedBackground(dark));
        body->setPalette(bodyPalette);
        body->setAutoFillBackground(true);
    }
    // The player sits inside the body and would otherwise take on the grouped background.
    QPalette playerPalette = playerView_->palette();
    playerPalette.setColor(QPalette::Window, systemBackground(dark));
    playerView_->setPalette(playerPalette);
}

TutorialRowButton::TutorialRowButton(QWidget* label, QWidget* parent)
    : QAbstractButton(parent), label_(label) {
    // The button owns the label from here on. The label needs its minimum height before it is
    // passed in, since the row's height is read from it once.
    label_->setParent(this);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(label_->minimumHeight());
}

QSize TutorialRowButton::sizeHint() const {
    return QSize(320, label_->minimumHeight());
}

void TutorialRowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts a pen of width 1 exactly on the outermost pixels, covering 0 to 1
    // instead of -0.5 to 0.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRowCornerRadius,
                         kRowCornerRadius);
    const bool dark = isDark(palette());
    painter.fillPath(shape, systemBackground(dark));
    QColor edge = palette().color(isDown() ? QPalette::Highlight : QPalette::Mid);
    // At rest the edge is faint, with alpha 80 of 255. Hovering makes it opaque, focus also
    // doubles its width, and pressing adds the highlight colour.
    if (!underMouse() && !isDown() && !hasFocus()) edge.setAlpha(80);
    painter.setPen(QPen(edge, hasFocus() || isDown() ? 2 : 1));
    painter.drawPath(shape);
}

void TutorialRowButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // No layout manages the label, so it is fitted to the button by hand.
    label_->setGeometry(rect());
    // Clipped to the row's rounded shape.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRowCornerRadius, kRowCornerRadius);
    // The mask does not follow the label's size, so it is made again on each resize. The curve is
    // flattened to a polygon with whole-number points.
    label_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace lumvik::player
