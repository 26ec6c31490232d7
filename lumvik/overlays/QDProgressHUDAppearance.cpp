// The status HUD's views, looks, layout and placement.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "lumvik/overlays/Backdrop.h"
#include "lumvik/overlays/FittedText.h"
#include "lumvik/overlays/IndefiniteAnimatedView.h"
#include "lumvik/overlays/ProgressAnimatedView.h"
#include "lumvik/overlays/QDProgressHUD.h"
#include "lumvik/overlays/QDProgressHUDViews.h"

namespace lumvik {
namespace {

// The least room the box keeps from the window's edges.
constexpr int kWindowMargin = 8;

// SourceIn keeps the image's alpha and takes the rest from the colour, so only the shape survives:
// a fully opaque image turns into a plain filled rectangle. A translucent colour multiplies in, so
// a half opaque pixel under a half opaque colour ends a quarter opaque.
QImage tinted(const QImage& image, const QColor& color) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}

// Replaces the colour's alpha and does not scale it, so whatever alpha the colour came with is
// lost.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

}  // namespace

// Worked out anew from the settings at each call, with nothing cached; that is why a setter needs
// only to store its value for the next refresh to pick it up.
QDStyleColors QDProgressHUD::styleColors() const {
    return qdStyleColors(m_defaultStyle, {m_foregroundColor, m_foregroundImageColor,
                                          m_hudBackgroundColor, m_viewBackgroundColor});
}

bool QDProgressHUD::hasStatusText() const {
    return !m_status.isEmpty();
}

// With the default settings this gives 18 beside a status and 24 without one. The spinner and both
// rings take their radius from here, so they change size together when a text comes or goes.
double QDProgressHUD::currentRingRadius() const {
    return hasStatusText() ? m_ringRadius : m_ringNoTextRadius;
}

void QDProgressHUD::refreshHudView() {
    m_hudView->setCornerRadius(m_cornerRadius);
}

void QDProgressHUD::refreshBackgroundView() {
    // A reference to the view's own optional layer: filling or resetting it here changes what the
    // view holds. The layer exists only while the mask type is gradient.
    auto& gradient = m_backgroundView->gradientLayer();
    if (m_defaultMaskType == QDProgressHUDMaskType::gradient) {
        if (!gradient) gradient.emplace();
    } else {
        gradient.reset();
        m_backgroundView->setColor(qdMaskColor(m_defaultMaskType, m_backgroundLayerColor));
    }
    m_backgroundView->setGeometry(m_hudViewWidget->rect());
    if (gradient) {
        gradient->setFrame(m_hudViewWidget->rect());
        // The centre is in the overlay's coordinates, so an 800x600 overlay gives (400, 300). It
        // has to be set again whenever the overlay changes size, which is why attaching and
        // positioning both come through this method.
        gradient->setGradientCenter(
            QPointF(m_hudViewWidget->width() / 2.0, m_hudViewWidget->height() / 2.0));
        m_backgroundView->update();
    }
}

void QDProgressHUD::refreshStatusLabel() {
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, styleColors().text);
    m_statusLabel->setPalette(palette);
    m_statusLabel->setFont(m_font);
    // Assistive tools get the whole status, while the label's visible text, set in
    // layoutHudContents, may be cut to fit.
    m_statusLabel->setAccessibleName(m_status);
    m_statusLabel->show();
}

void QDProgressHUD::refreshImageView() {
    m_imageView->resize(m_imageViewSize.toSize());
    // The stored image stays untinted and at full size; each refresh starts from it again, so a
    // changed tint or size never builds on an earlier result.
    QImage image = m_shownImage;
    if (!image.isNull() && m_shouldTintImages) image = tinted(image, styleColors().image);
    // The aspect ratio is kept, so a 56x28 image in a 28x28 view is drawn 28x14 and centred. A
    // null image clears the pixmap, so no earlier picture lingers.
    m_imageView->setPixmap(image.isNull() ? QPixmap()
                                          : QPixmap::fromImage(image.scaled(
                                                m_imageViewSize.toSize(), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation)));
    m_imageView->setAlignment(Qt::AlignCenter);
}

void QDProgressHUD::refreshSpinner() {
    const QColor color = styleColors().image;
    if (m_defaultAnimationType == QDProgressHUDAnimationType::flat) {
        // Coming back from the native kind, the system indicator goes and the arc returns.
        if (m_spinner->activityIndicator()) {
            m_spinner->removeAnimationLayer();
            m_spinner->layoutAnimatedLayer();
        }
        m_spinner->setStrokeColor(color);
        m_spinner->setStrokeThickness(m_ringThickness);
        m_spinner->setRadius(currentRingRadius());
    } else {
        m_spinner->removeAnimationLayer();
        m_spinner->setActivityIndicatorColor(color);
    }
    // layoutHudContents reads the spinner's size to lay out the box, so the size must be settled
    // here before the layout runs.
    m_spinner->sizeToFit();
    if (m_defaultAnimationType == QDProgressHUDAnimationType::native) {
        // Relies on setActivityIndicatorColor above having left an indicator in place, as the
        // pointer is used unchecked. A 20 wide indicator in a 40 wide spinner lands at x = 10.
        ActivityIndicator* indicator = m_spinner->activityIndicator();
        indicator->move((m_spinner->width() - indicator->width()) / 2,
                        (m_spinner->height() - indicator->height()) / 2);
        indicator->show();
        m_spinner->sizeToFit();
    }
}

// Both rings get the same radius and thickness, so the faint one, at a tenth of full opacity, lies
// exactly under the progress arc as its track. They are sized last, because the layout centres
// them by half their size.
void QDProgressHUD::refreshRings() {
    const QColor color = styleColors().image;
    m_ringView->setStrokeThickness(m_ringThickness);
    m_ringView->setStrokeColor(color);
    m_ringView->setWithRadius(currentRingRadius());
    m_backgroundRingView->setStrokeColor(withAlpha(color, 0.1));
    m_backgroundRingView->setStrokeThickness(m_ringThickness);
    m_backgroundRingView->setWithRadius(currentRingRadius());
    m_ringView->sizeToFit();
    m_backgroundRingView->sizeToFit();
}

void QDProgressHUD::detachSpinner() {
    // The indicator exists only for some animation types, hence the check.
    if (ActivityIndicator* indicator = m_spinner->activityIndicator()) indicator->stopAnimating();
    m_spinner->hide();
}

void QDProgressHUD::resetRings() {
    // Emptied as well as hidden, so the next progress display does not start from the old arc.
    m_ringView->setStrokeEnd(0);
    m_ringView->hide();
    m_backgroundRingView->hide();
}

void QDProgressHUD::applyShownAppearance() {
    const QDStyleColors colors = styleColors();
    // The built-in styles keep 0.6 of the box colour's alpha: an opaque colour is drawn at 0.6,
    // one at 0.5 at 0.3. A custom colour is drawn with exactly the alpha it was given.
    QColor box = colors.hud;
    // The desktop's stand-in for the light blur: the box colour, translucent.
    if (m_defaultStyle != QDProgressHUDStyle::custom) box.setAlphaF(0.6f * box.alphaF());
    m_hudView->setColor(box);
}

void QDProgressHUD::applyHiddenAppearance() {
    m_hudView->setColor(Qt::transparent);
}

// Gives null once a view for an extension is set, or when no window qualifies; attachOverlay then
// leaves the overlay unshown.
QWidget* QDProgressHUD::findFrontWindow() const {
    if (!runsInApplication()) return nullptr;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // A desktop window stays the front one while another application has the focus.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* window = *it;
        const Qt::WindowType type = window->windowType();
        // Without a parent the control view is itself a top-level widget, so it must be skipped or
        // the overlay could be chosen as its own host. The type test leaves out popups, tool tips
        // and the like.
        if (window->isVisible() && window != m_controlView && window->windowOpacity() > 0 &&
            (type == Qt::Window || type == Qt::Dialog))
            return window;
    }
    return nullptr;
}

// A host already in place wins over every setting; only a parentless overlay looks for one, first
// the container, then the front window or, for an extension, its given view.
void QDProgressHUD::attachOverlay() {
    QWidget* host = m_controlView->parentWidget();
    if (!host) {
        if (m_containerView)
            host = m_containerView;
        else if (runsInApplication())
            host = findFrontWindow();
        else
            host = m_viewForExtension;
        if (host) m_controlView->setParent(host);
    }
    if (!host) return;
    m_controlView->setGeometry(host->rect());
    m_hudViewWidget->setGeometry(m_controlView->rect());
    m_controlView->raise();
    // Qt hides a widget when its parent changes, so show() is needed after setParent, not just at
    // first use.
    m_controlView->show();
    refreshHudView();
    refreshBackgroundView();
}

// Measures, sizes and places the box's contents. The image view and spinner must already be
// refreshed and shown or hidden as wanted, since their sizes and the image view's hidden flag
// decide the layout.
void QDProgressHUD::layoutHudContents() {
    refreshStatusLabel();
    refreshHudView();
    QDContentInput input;
    input.hasText = hasStatusText();
    // isHidden() tells the view's own flag, not whether it is on screen, so this works before the
    // overlay is shown. Image and progress exclude each other; an unhidden view with a null image
    // counts as neither and reserves no room.
    input.imageUsed = !m_shownImage.isNull() && !m_imageView->isHidden();
    input.progressUsed = m_imageView->isHidden();
    input.image = m_imageView->size();
    input.spinner = m_spinner->size();
    input.minimumSize = m_minimumSize;
    // The status keeps to 200x300, and to what the window leaves beside the box's margins and
    // its indicator: long words break too, and the last line shown is cut.
    const QSizeF view = m_hudViewWidget->size();
    const double indicator = input.imageUsed      ? input.image.height() + 8
                             : input.progressUsed ? input.spinner.height() + 8
                                                  : 0;
    const double line = QFontMetricsF(m_statusLabel->font()).height();
    // For an 800x600 view with a 28 high image the indicator takes 36, leaving 760x524, which is
    // capped to 200x300. A 160x120 view leaves 120x44. The lower bounds keep at least 40 of width
    // and one line of text.
    const QSizeF room(std::clamp(view.width() - 2 * kWindowMargin - 24, 40.0, 200.0),
                      std::clamp(view.height() - 2 * kWindowMargin - 24 - indicator, line, 300.0));
    const FittedText fitted = fitText(m_status, m_statusLabel->font(), room);
    m_statusLabel->setText(fitted.lines.join(QLatin1Char('\n')));
    if (input.hasText) input.label = fitted.size;
    const QDContentLayout layout = qdLayoutHudContents(input);

    // Taken before the resize, which keeps the top left corner fixed; moving back to this centre
    // makes the box grow and shrink evenly around its place.
    const QPointF centre = m_hudView->geometry().center();
    m_hudView->resize(layout.box.toSize());
    moveHudWithin((centre - QPointF(layout.box.width() / 2, layout.box.height() / 2)).toPoint());
    auto centreOn = [](QWidget* widget, QPointF point) {
        widget->move((point - QPointF(widget->width() / 2.0, widget->height() / 2.0)).toPoint());
    };
    centreOn(m_spinner, layout.indicatorCentre);
    if (m_progress != qdNoProgress) {
        centreOn(m_ringView, layout.indicatorCentre);
        centreOn(m_backgroundRingView, layout.indicatorCentre);
    }
    centreOn(m_imageView, layout.indicatorCentre);
    // A little room beside the measured text, so the label wraps where it was measured.
    m_statusLabel->setGeometry(layout.label.adjusted(-2, 0, 2, 0).toAlignedRect());
    // toAlignedRect rounds outwards and can shift the middle, so the label is centred again.
    centreOn(m_statusLabel, layout.label.center());
    // Comes last because the backdrop is cut from the box's final rectangle.
    refreshBackdrop();
}

void QDProgressHUD::positionHUD(const std::optional<QDKeyboardNotification>& notification) {
    ensureViews();
    QWidget* host = m_controlView->parentWidget();
    if (host) {
        m_controlView->setGeometry(host->rect());
        m_hudViewWidget->setGeometry(m_controlView->rect());
        refreshBackgroundView();
    }
    const QSizeF view = m_hudViewWidget->size();
    const bool landscape = view.height() < view.width();
    double keyboardHeight = 0;
    // Only the two show notifications raise the box. A hide, or a call without a notification,
    // leaves the height at 0 and so brings the box back to its usual place.
    if (notification && notification->endFrame &&
        (notification->kind == QDKeyboardNotification::willShow ||
         notification->kind == QDKeyboardNotification::didShow))
        keyboardHeight =
            landscape ? notification->endFrame->width() : notification->endFrame->height();
    // A desktop window has no status bar.
    QPointF centre = qdPlaceHud(view, keyboardHeight, 0, m_offsetFromCenter);
    // A container overrides the placement above, keyboard included: 400x300 with an offset of (0,
    // -20) puts the centre at (200, 130).
    if (m_containerView)
        centre = QPointF(m_containerView->width() / 2.0, m_containerView->height() / 2.0) +
                 m_offsetFromCenter;
    moveHudWithin(
        (centre - QPointF(m_hudView->width() / 2.0, m_hudView->height() / 2.0)).toPoint());
    refreshBackdrop();
}

void QDProgressHUD::moveHudWithin(QPoint at) {
    // Never past the window's edges, whatever the offset or the keyboard asked for.
    const QSize view = m_hudViewWidget->size();
    const QSize box = m_hudView->size();
    // An overlay without a size gives no edges to keep to, so the box goes where it was asked.
    if (!view.isEmpty()) {
        // A 100 wide box in an 800 wide view may sit from x = 8 to 692. A 120 wide box in a 100
        // wide view gets -10 to 8. The min and max keep the lower bound at or below 8 and the
        // upper at or above it, as std::clamp needs.
        at.setX(std::clamp(at.x(), std::min(kWindowMargin, (view.width() - box.width()) / 2),
                           std::max(kWindowMargin, view.width() - box.width() - kWindowMargin)));
        at.setY(std::clamp(at.y(), std::min(kWindowMargin, (view.height() - box.height()) / 2),
                           std::max(kWindowMargin, view.height() - box.height() - kWindowMargin)));
    }
    m_hudView->move(at);
}

void QDProgressHUD::refreshBackdrop() {
    // The box's frosted look: what it covers in the window, blurred, under its colour.
    QWidget* host = m_controlView->parentWidget();
    if (!host) return;
    // mapTo needs the host to be an ancestor of the box, hence the return above for a parentless
    // overlay.
    const QRect covered(m_hudView->mapTo(host, QPoint()), m_hudView->size());
    m_hudView->setBackdrop(blurredBackdrop(host, covered, m_controlView, 12));
}

// Setters.

void QDProgressHUD::setDefaultStyle(QDProgressHUDStyle style) {
    shared().m_defaultStyle = style;
}
void QDProgressHUD::setDefaultMaskType(QDProgressHUDMaskType mask) {
    shared().m_defaultMaskType = mask;
}
void QDProgressHUD::setDefaultAnimationType(QDProgressHUDAnimationType type) {
    shared().m_defaultAnimationType = type;
}
void QDProgressHUD::setContainerView(QWidget* container) {
    // Held weakly: once the container is destroyed the pointer reads null, and placement and
    // hosting go on as if none were set.
    shared().m_containerView = container;
}
void QDProgressHUD::setMinimumSize(const QSizeF& size) {
    shared().m_minimumSize = size;
}
void QDProgressHUD::setRingThickness(double thickness) {
    shared().m_ringThickness = thickness;
}
void QDProgressHUD::setRingRadius(double radius) {
    shared().m_ringRadius = radius;
}
void QDProgressHUD::setRingNoTextRadius(double radius) {
    shared().m_ringNoTextRadius = radius;
}
void QDProgressHUD::setCornerRadius(double radius) {
    shared().m_cornerRadius = radius;
}
void QDProgressHUD::setFont(const QFont& font) {
    shared().m_font = font;
}
void QDProgressHUD::setForegroundColor(const QColor& color) {
    // Once set, the optional stays filled; this setter cannot return it to unset.
    shared().m_foregroundColor = color;
}
void QDProgressHUD::setForegroundImageColor(const QColor& color) {
    shared().m_foregroundImageColor = color;
}
void QDProgressHUD::setBackgroundLayerColor(const QColor& color) {
    shared().m_backgroundLayerColor = color;
}
void QDProgressHUD::setImageViewSize(const QSizeF& size) {
    shared().m_imageViewSize = size;
}
void QDProgressHUD::setShouldTintImages(bool tint) {
    shared().m_shouldTintImages = tint;
}
void QDProgressHUD::setInfoImage(const QImage& image) {
    shared().m_infoImage = image;
}
void QDProgressHUD::setSuccessImage(const QImage& image) {
    shared().m_successImage = image;
}
void QDProgressHUD::setErrorImage(const QImage& image) {
    shared().m_errorImage = image;
}
void QDProgressHUD::setGraceTimeInterval(double seconds) {
    shared().m_graceTimeInterval = seconds;
}
void QDProgressHUD::setMinimumDismissTimeInterval(double seconds) {
    shared().m_minimumDismissTimeInterval = seconds;
}
void QDProgressHUD::setMaximumDismissTimeInterval(double seconds) {
    shared().m_maximumDismissTimeInterval = seconds;
}
void QDProgressHUD::setFadeInAnimationDuration(double seconds) {
    shared().m_fadeInAnimationDuration = seconds;
}
void QDProgressHUD::setFadeOutAnimationDuration(double seconds) {
    shared().m_fadeOutAnimationDuration = seconds;
}
void QDProgressHUD::setHapticsEnabled(bool enabled) {
    shared().m_hapticsEnabled = enabled;
}
void QDProgressHUD::setOffsetFromCenter(const QPointF& offset) {
    shared().m_offsetFromCenter = offset;
}
void QDProgressHUD::resetOffsetFromCenter() {
    shared().m_offsetFromCenter = QPointF();
}

void QDProgressHUD::setHudBackgroundColor(const QColor& color) {
    shared().m_hudBackgroundColor = color;
    // Leaving the built-in styles also drops their 0.6 alpha factor, so this colour shows at its
    // own opacity.
    shared().m_defaultStyle = QDProgressHUDStyle::custom;
}

void QDProgressHUD::setBackgroundColor(const QColor& color) {
    shared().m_viewBackgroundColor = color;
    shared().m_defaultStyle = QDProgressHUDStyle::custom;
}

void QDProgressHUD::setHudViewCustomBlurEffect(std::optional<double> blurRadius) {
    shared().m_hudViewCustomBlurEffect = blurRadius;
    shared().m_defaultStyle = QDProgressHUDStyle::custom;
}

void QDProgressHUD::setBorderColor(const QColor& color) {
    // The border is kept by the box view itself, not in a setting, so the views must exist first.
    // Unlike the colour setters above, this leaves the style alone.
    shared().ensureViews();
    shared().m_hudView->setBorderColor(color);
}

void QDProgressHUD::setBorderWidth(double width) {
    shared().ensureViews();
    shared().m_hudView->setBorderWidth(width);
}

void QDProgressHUD::setViewForExtension(QWidget* view) {
    // With the flag off, attachOverlay passes over the front window and takes this view. A
    // container still comes first, and an overlay that already has a host stays there.
    runsInApplicationFlag() = false;
    shared().m_viewForExtension = view;
}

}  // namespace lumvik
