/*
 * Builds, lays out, paints and animates the toast banner, which lives as a child of the window it
 * is shown in. Presenting sizes it, puts it at its hidden transform and slides it to the visible
 * one; when that slide ends a timer starts, and its end leads to dismissal, or waits for a drag to
 * finish. Slides go through a single animation slot with one pending callback, so starting a new
 * slide first settles the old one. After the dismissal slide the banner detaches itself, reports
 * completion and deletes itself. The free functions pick a window and start this sequence.
 */
#include "lumvik/overlays/ToastIndicatorView.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>
#include <limits>

#include "lumvik/overlays/FittedText.h"
#include "lumvik/overlays/ScaleFadeEffect.h"
#include "lumvik/overlays/ToastIndicatorIcons.h"

namespace lumvik {
namespace {

// The guarded pointer turns null when the window is destroyed, and defaultWindow then falls back
// to another one.
QPointer<QWidget> s_defaultWindow;

QFont footnoteSemibold() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The alpha given replaces the base colour's own. The frame stays empty until the banner is laid
// out.
ToastLabel makeLabel(const QString& text, const QColor& base, double alpha) {
    ToastLabel label;
    label.text = text;
    label.font = footnoteSemibold();
    label.color = base;
    label.color.setAlphaF(float(alpha));
    return label;
}

// Sets the label's width and fits its height to its lines.
void fitHeightForWidth(ToastLabel& label, double width) {
    // A single line needs just the font's height. For more lines the text is fitted into a
    // practically endless height, so the line count is the limit, and the result is never lower
    // than one line, even for empty text.
    const QFontMetricsF metrics(label.font);
    double height = metrics.height();
    if (label.lines > 1)
        height = std::max(height, fitText(label.text, label.font, QSizeF(width, 1e6), label.lines)
                                      .size.height());
    label.frame.setSize(QSizeF(width, height));
}

}  // namespace

double ToastLabel::fittingWidth() const {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

// The result depends on the frame's size and the line limit, so it is meaningful after
// layoutSubviews has set both.
QStringList ToastLabel::shownLines() const {
    return fitText(text, font, frame.size(), lines).lines;
}

// The width limits keep their declared defaults here. The icon view is a child of the banner and
// goes with it; its place is set later, in layoutSubviews.
ToastIndicatorView::ToastIndicatorView(const QString& title, const std::optional<QString>& message,
                                       const ToastIndicatorIconPreset& preset, QWidget* window)
    : m_presentWindow(window ? window : ToastIndicator::defaultWindow()) {
    commonInit();
    m_layout = ToastIndicatorLayout::forPreset(preset);
    setTitle(title);
    if (message) setMessage(*message);
    m_iconView = createToastIconView(preset, this);
}

// Without an icon the banner may be narrower: a label of 80 gives 80 * 1.8 = 144, where the icon
// banner would take at least 196.
ToastIndicatorView::ToastIndicatorView(const QString& title, const std::optional<QString>& message,
                                       QWidget* window)
    : m_presentWindow(window ? window : ToastIndicator::defaultWindow()) {
    titleAreaFactor = 1.8;
    minimumAreaWidth = 100;
    commonInit();
    setTitle(title);
    if (message) setMessage(*message);
}

void ToastIndicatorView::commonInit() {
    // Lets whatever lies behind the banner show outside the capsule's round ends.
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

// Both constructors call this, even with empty text, so m_title holds a value from then on. The
// colour is read from the palette once, at that moment.
void ToastIndicatorView::setTitle(const QString& text) {
    m_title = makeLabel(text, palette().color(QPalette::WindowText), 0.6);
}

void ToastIndicatorView::setMessage(const QString& text) {
    m_subtitle = makeLabel(text, palette().color(QPalette::WindowText), 0.3);
}

// The wider of the two texts decides the width; the icon's own width is not added, as the factor
// leaves the room. Labels of 90 and 100 with factor 2.5 give 250.
QSize ToastIndicatorView::sizeHint() const {
    double widest = 0;
    if (m_title) widest = std::max(widest, m_title->fittingWidth());
    if (m_subtitle) widest = std::max(widest, m_subtitle->fittingWidth());
    const double width =
        toastAreaWidth(widest, titleAreaFactor, minimumAreaWidth, maximumAreaWidth);
    return QSize(int(width), int(areaHeight));
}

// Call it before present, which takes the banner's size from sizeHint. The line limit is lifted so
// that layout may use the new height, and areaHeight can grow but not shrink: a text 48 high with
// margins of 8 and 8 needs 64, while one 16 high leaves 50 as it is.
void ToastIndicatorView::fitHeightToTitle() {
    if (!m_title) return;
    titleLines = std::numeric_limits<int>::max();
    const QMarginsF margins = m_layout.margins();
    const double width = sizeHint().width() - margins.left() - margins.right();
    const double text = fitText(m_title->text, m_title->font, QSizeF(width, 1e6)).size.height();
    areaHeight = std::max(areaHeight, std::ceil(text + margins.top() + margins.bottom()));
}

// Takes the same space off both sides, so that a text centred in the banner keeps clear of the
// icon. QRect::bottom() is one less than the true edge, hence the + 1. A 24-high icon in a 50-high
// banner ends at 37, so a width of 250 leaves 250 - 2 * (37 + 16) = 144.
double ToastIndicatorView::centredWidth() const {
    const QMarginsF margins = m_layout.margins();
    if (m_iconView)
        return width() - 2 * (m_iconView->geometry().bottom() + 1 + spaceBetweenTitlesAndImage);
    return width() - margins.left() - margins.right();
}

// For a text that starts beside the icon, the icon's space comes off once, then the right margin
// and one more gap: 250 - 53 - 15 - 16 = 166. It reads the icon's geometry, so the icon must be
// placed first.
double ToastIndicatorView::availableTitleWidth() const {
    const QMarginsF margins = m_layout.margins();
    if (m_iconView)
        return width() - (m_iconView->geometry().bottom() + 1 + spaceBetweenTitlesAndImage) -
               margins.right() - spaceBetweenTitlesAndImage;
    return width() - margins.left() - margins.right();
}

void ToastIndicatorView::resizeEvent(QResizeEvent*) {
    layoutSubviews();
}

void ToastIndicatorView::layoutSubviews() {
    const QMarginsF margins = m_layout.margins();
    const double W = width();
    const double H = height();
    if (m_iconView) {
        const QSizeF icon = m_layout.iconSize();
        // The icon goes first because centredWidth and availableTitleWidth read its geometry.
        m_iconView->setGeometry(
            QRectF(QPointF(margins.left(), (H - icon.height()) / 2), icon).toRect());
    }
    // Does each text fit the centred width on one line? A missing one fits.
    const double centred = centredWidth();
    bool bothFit = true;
    for (auto* label : {&m_title, &m_subtitle}) {
        if (!*label) continue;
        (*label)->lines = 1;
        // The comparison is strict, so a text exactly as wide as the space counts as not fitting.
        // One text too wide is enough to move both to the leading arrangement when there is an
        // icon.
        bothFit = bothFit && (*label)->fittingWidth() < centred;
    }
    const ToastArrangement arrangement = toastArrangement(
        m_iconView != nullptr, m_title.has_value(), m_subtitle.has_value(), bothFit);

    auto centreX = [W](ToastLabel& label) {
        label.frame.moveLeft(W / 2 - label.frame.width() / 2);
    };
    switch (arrangement) {
        case ToastArrangement::iconCentredTitle:
        case ToastArrangement::fullWidthTitle:
            // A title on its own may wrap up to titleLines. With a subtitle it keeps the single
            // line set above.
            m_title->lines = titleLines;
            m_title->alignment = Qt::AlignHCenter;
            fitHeightForWidth(*m_title, arrangement == ToastArrangement::iconCentredTitle
                                            ? centred
                                            : availableTitleWidth());
            centreX(*m_title);
            break;
        case ToastArrangement::iconCentredTitleSubtitle:
        case ToastArrangement::fullWidthTitleSubtitle:
            m_title->alignment = Qt::AlignHCenter;
            fitHeightForWidth(*m_title, arrangement == ToastArrangement::iconCentredTitleSubtitle
                                            ? centred
                                            : availableTitleWidth());
            centreX(*m_title);
            break;
        case ToastArrangement::iconLeadingTitleSubtitle:
            m_title->alignment =
                QApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
            fitHeightForWidth(*m_title, availableTitleWidth());
            // With a left margin of 15, an icon 24 wide and a gap of 16, the title starts at 55.
            m_title->frame.moveLeft(margins.left() + m_iconView->width() +
                                    spaceBetweenTitlesAndImage);
            break;
        case ToastArrangement::iconOnly:
        case ToastArrangement::nothing:
            break;
    }
    if (m_title && m_subtitle && arrangement != ToastArrangement::iconOnly) {
        m_subtitle->alignment = m_title->alignment;
        // The subtitle takes the title's width and left edge, so both share one column and the
        // same alignment.
        fitHeightForWidth(*m_subtitle, m_title->frame.width());
        m_subtitle->frame.moveLeft(m_title->frame.left());
        const double block =
            m_title->frame.height() + m_subtitle->frame.height() + spaceBetweenTitles;
        // Centres the two texts as one block. Two lines of 16 with a gap of 1 make 33, so in a
        // height of 50 the title starts at 8.5 and the subtitle at 25.5. The title must move
        // first, since the subtitle hangs from its bottom edge.
        m_title->frame.moveTop((H - block) / 2);
        m_subtitle->frame.moveTop(m_title->frame.bottom() + spaceBetweenTitles);
    } else if (m_title) {
        m_title->frame.moveTop(H / 2 - m_title->frame.height() / 2);
    }
    // The texts are painted rather than being child widgets, so moving their frames needs a
    // repaint to show.
    update();
}

void ToastIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A capsule of the window colour, nearly opaque: the desktop's stand-in for the thick blur.
    QPainterPath capsule;
    // A banner taller than the usual one keeps its ends' curve and its straight sides.
    const double radius = std::min(double(height()), 50.0) / 2;
    // A height of 50 or 80 gives a radius of 25, a height of 30 gives 15.
    capsule.addRoundedRect(QRectF(rect()), radius, radius);
    QColor material = palette().color(QPalette::Window).lighter(104);
    material.setAlphaF(0.96f);
    painter.fillPath(capsule, material);
    for (const auto* label : {&m_title, &m_subtitle}) {
        // An empty frame means the label has not been laid out or has no room.
        if (!*label || (*label)->frame.isEmpty()) continue;
        const ToastLabel& l = **label;
        painter.setFont(l.font);
        painter.setPen(l.color);
        // The lines are broken beforehand and no word wrap flag is passed, so the text breaks just
        // where layout measured it.
        painter.drawText(l.frame, int(l.alignment | Qt::AlignVCenter),
                         l.shownLines().join(QLatin1Char('\n')));
    }
}

// If the window is gone, the neutral transform is returned instead of reading its height.
ToastTransform ToastIndicatorView::hiddenTransform() const {
    if (!m_presentWindow) return {};
    return toastHiddenTransform(presentSide, m_presentWindow->height(), height());
}

ToastTransform ToastIndicatorView::visibleTransform() const {
    if (!m_presentWindow) return {};
    return toastVisibleTransform(presentSide, m_presentWindow->height(), height(), offset);
}

void ToastIndicatorView::setTransform(const ToastTransform& transform) {
    // The exact value is kept while the widget moves to a whole pixel, so an animation that starts
    // from here does not inherit the rounding. The x position is left as present set it, and the
    // scale shows just at the centre, where the effect exists.
    m_transform = transform;
    move(x(), int(std::lround(transform.translationY)));
    if (m_scaleFade) m_scaleFade->setScale(transform.scale);
}

void ToastIndicatorView::setAlpha(double alpha) {
    // The value is remembered even without the effect, so a later fade starts from the right
    // alpha.
    m_alpha = alpha;
    if (m_scaleFade) m_scaleFade->setOpacity(alpha);
}

// Moves from the current transform, wherever an earlier slide or drag left it, to the target.
// Without an alpha the opacity is left alone. The completion runs once, either at the end or when
// another slide or a new drag cuts this one short.
void ToastIndicatorView::animateTo(ToastTransform target, std::optional<double> alpha, bool easeOut,
                                   std::function<void()> completion) {
    if (m_animation) {
        // Stopping early does not emit finished, so the pending callback is run by hand. Otherwise
        // a cut-off entrance would never start its timer.
        m_animation->stop();
        delete m_animation;
        if (auto done = std::exchange(m_animationDone, {})) done();
    }
    const ToastTransform from = m_transform;
    const double alphaFrom = m_alpha;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(presentAndDismissDuration * 1000));
    // A critically damped spring settles like an ease-out (or, leaving, an ease-in) curve.
    animation->setEasingCurve(easeOut ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, from, target, alphaFrom, alpha](const QVariant& value) {
                const double t = value.toDouble();
                // The value is already eased: halfway through the time an ease-out stands at
                // 0.875, so a slide from -50 to 17 is at 8.625.
                setTransform({from.translationY + (target.translationY - from.translationY) * t,
                              from.scale + (target.scale - from.scale) * t});
                if (alpha) setAlpha(alphaFrom + (*alpha - alphaFrom) * t);
            });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        m_animation = nullptr;
        // The animation is still emitting its own signal here, so it may not be deleted at once.
        animation->deleteLater();
        // The callback is moved out of the member before it runs, because it may call animateTo,
        // which stores a new one there.
        if (auto done = std::exchange(m_animationDone, {})) done();
    });
    // Both members are set before start, so that an animation of zero duration, which can finish
    // inside start, finds its callback.
    m_animation = animation;
    m_animationDone = std::move(completion);
    animation->start();
}

void ToastIndicatorView::present(ToastIndicatorHaptic haptic, std::function<void()> completion,
                                 double duration) {
    QWidget* window = m_presentWindow;
    // Nothing is shown without a window, and the completion is not called.
    if (!window) return;
    setParent(window);
    m_whenGesterEndShoudHide = false;
    m_completion = std::move(completion);
    if (presentSide == ToastIndicatorPresentSide::center) {
        // The effect must exist before setTransform and setAlpha below, which pass scale and
        // opacity on to it. A widget holds one graphics effect, so the centre has this one and the
        // edges have the shadow.
        m_scaleFade = new ScaleFadeEffect(this);
        setGraphicsEffect(m_scaleFade);
    } else {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.22f));
        shadow->setOffset(0, 7);
        shadow->setBlurRadius(40);
        setGraphicsEffect(shadow);
    }
    hide();
    resize(sizeHint());
    // A hidden widget gets its resize event later, when it is shown, so the layout is done here
    // directly.
    layoutSubviews();
    // Sets the horizontal place for the whole showing; the transform that follows replaces the y
    // of 0.
    move((window->width() - width()) / 2, 0);
    // The start state is applied before show, so the banner does not flash at its final place.
    setTransform(hiddenTransform());
    setAlpha(presentSide == ToastIndicatorPresentSide::center ? 0 : 1);
    raise();
    show();
    impact(haptic);
    const std::optional<double> alpha =
        presentSide == ToastIndicatorPresentSide::center ? std::optional<double>(1) : std::nullopt;
    // The stay is counted from the end of the entrance, or from the press that interrupts it. The
    // timer is bound to the banner and does not fire once that is destroyed.
    animateTo(visibleTransform(), alpha, true, [this, duration] {
        QTimer::singleShot(int(duration * 1000), this, [this] {
            if (m_gesterIsDragging)
                m_whenGesterEndShoudHide = true;
            else
                dismiss();
        });
    });
    if (auto* icon = dynamic_cast<ToastIndicatorIconAnimatable*>(m_iconView))
        QTimer::singleShot(int(presentAndDismissDuration / 3 * 1000), m_iconView,
                           [icon] { icon->animate(); });
}

void ToastIndicatorView::dismiss() {
    // The time running out and a drag that pushed the banner away both end here: once.
    if (m_dismissed) return;
    // Set before animateTo, which may run a pending callback that calls dismiss again.
    m_dismissed = true;
    const std::optional<double> alpha =
        presentSide == ToastIndicatorPresentSide::center ? std::optional<double>(0) : std::nullopt;
    // The completion runs after the banner has left its window but while it still exists. The
    // object then deletes itself, so a pointer kept from present is not valid afterwards.
    animateTo(hiddenTransform(), alpha, false, [this] {
        hide();
        setParent(nullptr);
        if (auto completion = std::exchange(m_completion, {})) completion();
        deleteLater();
    });
}

// The translation is the whole distance since the press, not the step since the last move. Every
// position is worked out afresh from the visible transform, so moves do not add up.
void ToastIndicatorView::handlePan(PanState state, double translationY) {
    switch (state) {
        case PanState::began:
        case PanState::changed: {
            if (state == PanState::began && m_animation) {
                // The finger takes the banner where it is; a running slide ends now.
                m_animation->stop();
                // Stopping does not run the callback, so it is run here; after a press during the
                // entrance this starts the stay timer.
                delete m_animation;
                if (auto done = std::exchange(m_animationDone, {})) done();
            }
            m_gesterIsDragging = true;
            ToastTransform moved = visibleTransform();
            moved.translationY +=
                toastDragTranslation(presentSide, translationY, maxmiumYTranslationByGester);
            setTransform(moved);
            break;
        }
        case PanState::ended: {
            m_gesterIsDragging = false;
            // The raw pointer distance is compared, not the slowed one. With the limit at -10, a
            // release at -11 hides the banner and one at -10 returns it, unless the time has
            // already run out.
            const bool hide =
                m_whenGesterEndShoudHide || translationY < minimumYTranslationForHideByGester;
            // When hiding, dismiss runs its own animation after this slide, which fades the banner
            // at the centre, and then does the clean-up.
            animateTo(hide ? hiddenTransform() : visibleTransform(), std::nullopt, false,
                      [this, hide] {
                          if (hide) dismiss();
                      });
            break;
        }
        case PanState::cancelled:
            break;
    }
}

void ToastIndicatorView::mousePressEvent(QMouseEvent* event) {
    if (!m_dismissByDrag) return QWidget::mousePressEvent(event);
    // Global coordinates are used because the banner moves with the drag, which would shift
    // positions measured inside it.
    m_pressY = event->globalPosition().y();
    handlePan(PanState::began, 0);
}

void ToastIndicatorView::mouseMoveEvent(QMouseEvent* event) {
    // Without a stored press position no drag began here, so the event gets the default handling.
    if (!m_dismissByDrag || !m_pressY) return QWidget::mouseMoveEvent(event);
    handlePan(PanState::changed, event->globalPosition().y() - *m_pressY);
}

void ToastIndicatorView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dismissByDrag || !m_pressY) return QWidget::mouseReleaseEvent(event);
    const double translation = event->globalPosition().y() - *m_pressY;
    m_pressY.reset();
    handlePan(PanState::ended, translation);
}

namespace ToastIndicator {
namespace {

ToastIndicatorView* presentMade(ToastIndicatorView* banner, ToastIndicatorPresentSide side,
                                ToastIndicatorHaptic haptic, std::function<void()> completion) {
    if (!banner->presentWindow()) {
        // The banner has no parent before present, so nothing else would free it. The completion
        // is dropped without a call.
        delete banner;  // no window to show it in
        return nullptr;
    }
    // The side must be set first: present picks the effect and the starting place by it.
    banner->presentSide = side;
    banner->present(haptic, std::move(completion), 1.5);
    return banner;
}

}  // namespace

void setDefaultWindow(QWidget* window) {
    s_defaultWindow = window;
}

// The window set by the program comes first, then the active one, then a visible top-level widget.
// The active window is null while the application lacks focus, which is when the last search
// helps. The result can be null.
QWidget* defaultWindow() {
    if (s_defaultWindow) return s_defaultWindow;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) return window;
    return nullptr;
}

ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            ToastIndicatorHaptic haptic, ToastIndicatorPresentSide side,
                            std::function<void()> completion) {
    auto* banner = new ToastIndicatorView(title, message);
    return presentMade(banner, side, haptic, std::move(completion));
}

ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            const ToastIndicatorIconPreset& preset, ToastIndicatorHaptic haptic,
                            ToastIndicatorPresentSide side, std::function<void()> completion) {
    auto* banner = new ToastIndicatorView(title, message, preset);
    return presentMade(banner, side, haptic, std::move(completion));
}

ToastIndicatorView* present(const QString& title, const std::optional<QString>& message,
                            const ToastIndicatorIconPreset& preset, ToastIndicatorPresentSide side,
                            std::function<void()> completion) {
    // The preset picks the haptic: error for the error icon, success for the done icon and for a
    // custom image.
    return present(title, message, preset, preset.haptic(), side, std::move(completion));
}

}  // namespace ToastIndicator

}  // namespace lumvik
