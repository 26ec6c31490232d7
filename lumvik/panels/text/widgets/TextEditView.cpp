/*
 * Hosts the text editor's sub-panels below a strip of tool titles, with size and opacity sliders
 * at the bottom. A title from the strip reaches selectSubTool, and openSubTool turns it into a
 * panel to show, sliders to set or an alignment to report. showSubPanel keeps at most one panel
 * open, held in backupToolView_. Changes go out through the delegates given to attachDelegate, and
 * values come in from the text given to bindText. Bind the text before reloadContent, because
 * without one the strip is left empty.
 */
#include "lumvik/panels/text/widgets/TextEditView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/panels/text/widgets/TextColorViews.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/panels/text/widgets/TextLineViews.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

constexpr int kStripHeight = 58;

QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setMinimumWidth(34);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

QLabel* sliderIcon(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8e8e96; font-size: 15px;"));
    return label;
}

}  // namespace

TextEditView::TextEditView(SharedManager& catalogues, QWidget* parent)
    : BaseToolView(parent),
      toolView_(new SubTool(this)),
      toolContentView_(new QWidget(this)),
      textFont_(new TextFontView(catalogues.font)),
      textColor_(new TextColorView(catalogues)),
      textGradient_(new TextGradientView(catalogues)),
      textStroke_(new TextStrokeView(catalogues)),
      textShadow_(new TextShadowView(catalogues)),
      textPattern_(new TextPatternView),
      textAnimation_(new TextAnimationView(catalogues.textAnim)),
      sliderTextSize_(new FloatSlider(sizeMinimum, sizeMaximum, this)),
      sliderTextOpacity_(new FloatSlider(0, 1, this)),
      labelSize_(valueLabel(this)),
      labelOpacity_(valueLabel(this)),
      btnClose_(new QPushButton(QString::fromUtf8("✕"), this)) {
    setObjectName(QStringLiteral("textEditView"));
    setAutoFillBackground(true);
    // Style sheet selectors write the :: of a namespace as two hyphens.
    setStyleSheet(QStringLiteral("lumvik--TextEditView { background: #1c1c22; }"));
    sliderTextSize_->setObjectName(QStringLiteral("sliderTextSize"));
    sliderTextOpacity_->setObjectName(QStringLiteral("sliderTextOpacity"));
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClose_->setFixedSize(32, 32);
    btnClose_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 16px; border: none; background: #2c2c34; "
        "border-radius: 16px; }"));
    toolView_->setFixedHeight(kStripHeight);
    // No layout manages the sub-panels, so eventFilter watches this widget's size and resizes the
    // open one.
    toolContentView_->installEventFilter(this);
    // The sub-panels live in the content area while shown and hidden otherwise.
    for (BaseToolView* panel :
         std::initializer_list<BaseToolView*>{textFont_, textColor_, textGradient_, textStroke_,
                                              textShadow_, textPattern_, textAnimation_}) {
        panel->setParent(toolContentView_);
        // An explicit hide is needed, or the panels would all appear together with the content
        // area when it is first shown.
        panel->hide();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 0, 8, 0);
    top->addWidget(toolView_, 1);
    top->addWidget(btnClose_);
    layout->addLayout(top);
    layout->addWidget(toolContentView_, 1);
    auto* sliders = new QHBoxLayout;
    sliders->setContentsMargins(10, 0, 10, 0);
    sliders->addWidget(sliderIcon(QStringLiteral("A"), this));
    sliders->addWidget(sliderTextSize_, 1);
    sliders->addWidget(labelSize_);
    sliders->addSpacing(16);
    sliders->addWidget(sliderIcon(QString::fromUtf8("◐"), this));
    sliders->addWidget(sliderTextOpacity_, 1);
    sliders->addWidget(labelOpacity_);
    layout->addLayout(sliders);

    connect(btnClose_, &QPushButton::clicked, this, [this] {
        if (delegate_) delegate_->closeTextPanel();
    });
    connect(sliderTextSize_, &FloatSlider::valueChanged, this, [this](float value) {
        // The label follows the slider even when no delegate is set.
        labelSize_->setText(TextEditModel::sizeLabel(value));
        if (delegate_) delegate_->textSizeChanged(value);
    });
    connect(sliderTextOpacity_, &FloatSlider::valueChanged, this, [this](float value) {
        labelOpacity_->setText(TextEditModel::opacityLabel(value));
        if (delegate_) delegate_->textOpacityChanged(value);
    });
    // Both sliders end an edit the same way: valueChanged reports the values, and the release
    // tells the delegate that the change is complete.
    for (FloatSlider* slider : {sliderTextSize_, sliderTextOpacity_})
        connect(slider, &FloatSlider::released, this, [this] {
            if (delegate_) delegate_->textEditEnded();
        });
}

void TextEditView::bindText(const TextInfoPtr& text) {
    inText_ = text;
    // A null text is stored as well, which unbinds the old one; the sliders and labels then keep
    // what they last showed.
    if (!text) return;
    const TextSliderValues values = TextSliderValues::of(*text);
    sliderTextOpacity_->setValue(values.opacity);
    sliderTextSize_->setValue(values.size);
    textStroke_->sliderStrokeSize()->setValue(values.strokeWidth);
    textShadow_->sliderShadowX()->setValue(values.shadowX);
    textShadow_->sliderShadowY()->setValue(values.shadowY);
    // The labels show the text's own values, even beyond the sliders' ranges.
    labelSize_->setText(TextEditModel::sizeLabel(values.size));
    labelOpacity_->setText(TextEditModel::opacityLabel(values.opacity));
}

void TextEditView::attachDelegate(TextStlDelegate* delegate, FontViewDelegate* fontDelegate) {
    // The strip is not served here: its delegate is this view itself, set in reloadContent. The
    // font panel takes a delegate of its own type.
    delegate_.set(delegate);
    textAnimation_->setDelegate(delegate);
    textColor_->setDelegate(delegate);
    textGradient_->setDelegate(delegate);
    textStroke_->setDelegate(delegate);
    textShadow_->setDelegate(delegate);
    textPattern_->setDelegate(delegate);
    textFont_->setDelegate(fontDelegate);
}

void TextEditView::reloadContent() {
    toolView_->setDelegate(this);
    // With no text bound the strip gets no titles, yet the font panel is still opened below.
    toolView_->setCategoryArray(inText_ ? TextEditModel::subToolTitles() : QStringList());
    // Opening the panel is not a choice of the user's: typing on the canvas goes on.
    openSubTool(QStringLiteral("Font"));
}

void TextEditView::clearContent() {
    // The open panel stays open and keeps its place in backupToolView_; only the previews are
    // stopped.
    textAnimation_->clearContent();
}

void TextEditView::showSubPanel(BaseToolView* panel) {
    // The old panel is closed first, even when it is the one asked for again, so reopening a panel
    // clears and reloads it. A null panel just closes the open one.
    if (backupToolView_) {
        backupToolView_->clearContent();
        backupToolView_->hide();
        backupToolView_ = nullptr;
    }
    if (!panel) return;
    backupToolView_ = panel;
    // The content area asks for what the sub-panel's controls need, so a short editor scrolls
    // the panel instead of cutting them.
    toolContentView_->setMinimumHeight(PanelHost::neededHeight(panel));
    // The geometry is set before the panel is shown, so it appears at its full size at once. If
    // the new minimum height makes the area grow later, eventFilter adjusts the panel.
    panel->setGeometry(toolContentView_->rect());
    panel->show();
    panel->raise();
    // The content is loaded last, when the panel has its size and has been shown.
    panel->reloadContent();
}

void TextEditView::selectSubTool(const QString& title) {
    openSubTool(title);
    // Sent after the panel has been opened and any alignment reported, so listeners find the new
    // state in place.
    emit endCanvasTyping();
}

void TextEditView::openSubTool(const QString& title) {
    const SubToolAction action = TextEditModel::actionFor(title);
    BaseToolView* panel = nullptr;
    switch (action.panel) {
        case TextSubPanel::font:
            panel = textFont_;
            break;
        case TextSubPanel::style:
            panel = textAnimation_;
            break;
        case TextSubPanel::color:
            panel = textColor_;
            break;
        case TextSubPanel::gradient:
            panel = textGradient_;
            break;
        case TextSubPanel::stroke:
            panel = textStroke_;
            break;
        case TextSubPanel::shadow:
            panel = textShadow_;
            break;
        case TextSubPanel::pattern:
            panel = textPattern_;
            break;
        case TextSubPanel::none:
            break;
    }
    // A title without a panel, such as one that only sets an alignment, leaves the open panel
    // where it is.
    if (panel) showSubPanel(panel);
    if (inText_) {
        // The values are read from the text again, so changes made since bindText are included.
        // This follows showSubPanel, so the panel's own reloadContent has already run when its
        // sliders are set.
        const TextSliderValues values = TextSliderValues::of(*inText_);
        if (action.seedStroke) textStroke_->sliderStrokeSize()->setValue(values.strokeWidth);
        if (action.seedShadow) {
            textShadow_->sliderShadowX()->setValue(values.shadowX);
            textShadow_->sliderShadowY()->setValue(values.shadowY);
        }
        // A negative alignment means that the title does not choose one.
        if (action.alignment >= 0 && delegate_) delegate_->textAlignmentChosen(action.alignment);
    }
}

bool TextEditView::eventFilter(QObject* watched, QEvent* event) {
    // The shown sub-panel fills the content area at every size.
    if (watched == toolContentView_ && event->type() == QEvent::Resize && backupToolView_)
        backupToolView_->setGeometry(toolContentView_->rect());
    // The resize event is passed on, so the content area still handles it itself.
    return BaseToolView::eventFilter(watched, event);
}

}  // namespace lumvik
