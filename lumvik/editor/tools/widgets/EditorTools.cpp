/*
 * Builds the tool bar, the panel area and two top bar buttons into an editor, and links them to
 * its EditController. The controller's calls come in through ToolsPart, which passes titles to the
 * ToolView and requests to the PanelHost. Taps and panel changes go the other way, with the
 * controller as delegate of the tool bar and of the simple panels. The controller is also the one
 * source of state: titles, enabled tools, the open panel's tool and whether Done shows are asked
 * of it when needed, not stored here.
 */
#include "lumvik/editor/tools/widgets/EditorTools.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumvik/editor/layers/widgets/LayerController.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/panels/base/widgets/FadeTransition.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/simple/widgets/ColorView.h"
#include "lumvik/panels/simple/widgets/GradientView.h"
#include "lumvik/panels/simple/widgets/RatioView.h"
#include "lumvik/panels/simple/widgets/SliderPanels.h"

namespace lumvik {

namespace {

// Takes the controller's tool bar and panel calls to the tool bar and the panel area.
class ToolsPart : public EditorParts {
  public:
    // The three pointers are QPointers and own nothing: each turns null when its object is
    // destroyed, and the methods below then do nothing.
    ToolsPart(EditController& controller, ToolView* toolView, PanelHost* host)
        : controller_(&controller), toolView_(toolView), host_(host) {}

    // The tool type is not used: the titles come from the controller, which must therefore have
    // them up to date before this call.
    void showTool(ToolType) override {
        if (!controller_ || !toolView_) return;
        // Compared while the bar still holds its old titles, so it must come before setTools.
        // Equal titles skip the fade, but setTools still runs and builds the cells afresh.
        const QStringList titles = controller_->toolTitles();
        // A new set of tools cross-fades in over the old one.
        if (titles != toolView_->toolArray()) addFadeTransition(toolView_);
        toolView_->setTools(titles);
    }

    void showPanel(const PanelRequest& request) override {
        if (host_) host_->showPanel(request);
    }

    // Packs the two arguments into a request for bgView and hands it to the controller rather than
    // straight to host_.
    void showBackgroundPanel(bool isAdd, double height) override {
        if (!controller_) return;
        PanelRequest request;
        request.panel = panels::bgView;
        request.height = height;
        request.isAdd = isAdd;
        controller_->showPanel(request);
    }

  private:
    QPointer<EditController> controller_;
    QPointer<ToolView> toolView_;
    QPointer<PanelHost> host_;
};

// The simple panels, each seeded from the request and reporting to the controller.
void addSimplePanels(PanelHost& host, EditController& controller) {
    // Each panel is made once here and registered under its name, with a function that fills it
    // from a request. Those functions hold the raw panel pointer and a reference to the
    // controller, so they must not run after either is gone.
    auto* color = new ColorView;
    host.addPanel(panels::colorView, color, [color, &controller](const PanelRequest& request) {
        color->setDelegate(&controller);
        color->toolName = request.toolName;
    });
    auto* gradient = new GradientView;
    host.addPanel(panels::gradientView, gradient, [gradient, &controller](const PanelRequest&) {
        gradient->setDelegate(&controller);
    });
    auto* opacity = new OpacityView;
    host.addPanel(panels::opacityView, opacity,
                  [opacity, &controller](const PanelRequest& request) {
                      opacity->setDelegate(&controller);
                      // The slider takes its value from the request each time the function runs,
                      // so it follows the present selection and not the last use of the panel.
                      opacity->setValue(float(request.sliderValue));
                  });
    auto* volume = new VolumeView;
    host.addPanel(panels::volumeView, volume, [volume, &controller](const PanelRequest& request) {
        volume->setDelegate(&controller);
        volume->setValue(float(request.sliderValue));
    });
    auto* size = new FontSizeView;
    host.addPanel(panels::fontSizeView, size, [size, &controller](const PanelRequest& request) {
        if (request.isSticker) size->isSticker = true;
        size->setValue(float(request.sliderValue));
        size->setDelegate(&controller);
    });
    auto* ratio = new RatioView;
    host.addPanel(panels::ratioView, ratio,
                  [ratio, &controller](const PanelRequest&) { ratio->setDelegate(&controller); });
    // No tool opens these two; they are kept with the others all the same.
    host.addPanel(panels::blurView, new BlurView);
    host.addPanel(panels::layoutView, new LayoutView);
}

// The layer-list button and Done in the top bar: Done shows instead of back and export while a
// tool bar other than the one for nothing shows.
void addTopBarButtons(EditorWidget& editor) {
    // The bar is found by object name and must have a QHBoxLayout. Otherwise neither button is
    // made and the toolsChanged connection below is not set up either.
    auto* top = editor.findChild<QFrame*>(QStringLiteral("topBar"));
    auto* layout = top ? qobject_cast<QHBoxLayout*>(top->layout()) : nullptr;
    if (!layout) return;
    EditController& controller = editor.controller();
    auto* layers = new QPushButton(QStringLiteral("☰"), top);
    layers->setObjectName(QStringLiteral("btnLayer"));
    layers->setToolTip(QCoreApplication::translate("EditorWidget", "Layers"));
    layers->setCursor(Qt::PointingHandCursor);
    // Without focus on click, a press on the button leaves the keyboard focus where it was.
    layers->setFocusPolicy(Qt::NoFocus);
    auto* done = new QPushButton(QCoreApplication::translate("EditorWidget", "Done"), top);
    done->setObjectName(QStringLiteral("btnDone"));
    done->setCursor(Qt::PointingHandCursor);
    done->setFocusPolicy(Qt::NoFocus);
    done->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold;"));
    // Like back and export, Done keeps its room while hidden: the buttons never shift.
    QSizePolicy policy = done->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    done->setSizePolicy(policy);
    // Hidden until the first toolsChanged decides; that handler alone shows it.
    done->hide();
    auto* redoButton = editor.findChild<QPushButton*>(QStringLiteral("btnRedo"));
    // The layer button goes right after redo: with redo at slot 4 it gets slot 5. If there is no
    // btnRedo, 2 stands in and the button gets slot 3.
    const int redo = redoButton ? layout->indexOf(redoButton) : 2;
    layout->insertWidget(redo + 1, layers);
    layout->addWidget(done);
    QObject::connect(layers, &QPushButton::clicked, &controller, [&editor, &controller] {
        controller.pauseVideo();
        // A new list is made for each click from the project as it is then, and WA_DeleteOnClose
        // frees it when it closes. The editor is its parent, so a list still open goes with the
        // editor.
        auto* list = new LayerController(controller.project(), &controller, &editor);
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->open();
    });
    QObject::connect(done, &QPushButton::clicked, &controller, &EditController::doneAction);
    // Held as QPointers because either button may be absent or destroyed before the signal comes;
    // Done itself needs no such guard, as it is the connection's context object and the connection
    // ends with it.
    QPointer<QPushButton> back = editor.findChild<QPushButton*>(QStringLiteral("btnBack"));
    QPointer<QPushButton> save = editor.findChild<QPushButton*>(QStringLiteral("btnSave"));
    QObject::connect(&controller, &EditController::toolsChanged, done,
                     [&controller, done, back, save] {
                         // One flag drives all three buttons, so Done never shows together with
                         // back or export.
                         const bool editing = controller.doneShown();
                         done->setVisible(editing);
                         if (back) back->setVisible(!editing);
                         if (save) save->setVisible(!editing);
                     });
}

}  // namespace

// Returns a function that does the work when it is run with an editor. toolPlace() must not have a
// layout yet, since the tool bar's own is set on it. The bar starts without cells; they come with
// the first showTool.
EditorPartInstaller installTools() {
    return [](EditorWidget& editor) -> std::shared_ptr<EditorParts> {
        EditController& controller = editor.controller();
        auto* toolView = new ToolView(editor.toolPlace());
        auto* layout = new QVBoxLayout(editor.toolPlace());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(toolView);
        toolView->setDelegate(&controller);
        // The rules are set before there are cells, so the first setTools already applies them.
        // They hold the controller by reference and must not be called after it is gone.
        toolView->setEnabledRule(
            [&controller](const QString& title) { return controller.isToolEnabled(title); });
        // Selected only while its panel is open.
        toolView->setSelectionRule([&controller] { return controller.panelTool(); });
        // Opening or closing a panel does not rebuild the cells, so the mark on the selected tool
        // needs its own update.
        QObject::connect(&controller, &EditController::panelChanged, toolView,
                         &ToolView::refreshSelection);
        // The host is taken from PanelHost::in, the same call by which other parts register their
        // panels.
        PanelHost* host = PanelHost::in(editor.panelPlace());
        addSimplePanels(*host, controller);
        addTopBarButtons(editor);
        return std::make_shared<ToolsPart>(controller, toolView, host);
    };
}

}  // namespace lumvik
