/*
 * Builds the program's objects in one constructor and joins them through callbacks. The delegate
 * gets pointers to the service objects, the main window gets the factories for its screens, and a
 * review prompt travels through the quiet-notice queue to a banner over that window. start() runs
 * the launch steps before the window is shown; stop() takes the window down while the delegate and
 * the services still stand.
 */
#include "app/Program.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTabBar>
#include <QTabWidget>

#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/global/Global.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
#include "lumvik/player/tutorial/ContentView.h"
#include "lumvik/player/web/WebViewWindow.h"
#include "lumvik/shell/AutoReplayCellPlayer.h"
#include "lumvik/shell/EditorPlaceholder.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

using namespace platform::services;

// The returned function holds its own copy of players, so it stays usable after this call and
// hands the same source to each editor it makes.
EditorFactory Program::defaultEditorFactory(PreviewPlayerFactory players) {
    return [players](std::shared_ptr<Project> project, bool isTemplate) -> QWidget* {
        return new EditorPlaceholder(std::move(project), isTemplate, players);
    };
}

Program::Program(QSettings& settings) {
    const ServiceSettings keys = ServiceSettings::read(settings);
    analytics_ = std::make_unique<AnalyticsClient>(keys.analyticsKey);
    advertising_ = std::make_unique<AdvertisingClient>(keys.advertisingAppId);
    // These are addresses of members declared before delegate_, so they are destroyed after it and
    // stay valid for as long as it lives.
    AppServices services{&notifications_,  &tracking_,         &review_,
                         analytics_.get(), advertising_.get(), &attribution_};
    delegate_ =
        std::make_unique<AppDelegate>(services, keys, eventLoopScheduler(), systemRandomSource());

    ShellContext context;
    context.shared = &SharedManager::shared();
    context.idiom = deviceIdiom(settings);
    context.schedule = eventLoopScheduler();
    context.tracking = &tracking_;
    context.previewPlayers = [] { return std::make_unique<AutoReplayCellPlayer>(); };
    context.editorFactory = [](std::shared_ptr<Project> project, bool isTemplate) {
        return makeEditor(std::move(project), isTemplate);
    };
    context.tutorialFactory = [](QWidget* parent) { return new player::ContentView(parent); };
    context.socialPageLink = settings.value(QStringLiteral("social/pageLink")).toString();
    window_ = std::make_unique<MainWindow>(context);
    // The tutorial tab's web view comes later, into this window as it is.
    player::prepareWindowForWebViews(window_.get());
    RZProgress::setHostWidget(window_.get());

    // A notice nobody asked for shows over the window, never in a bar that would push the
    // screens aside, and only between the user's actions.
    qApp->installEventFilter(&input_);
    // Both callbacks reach into this object whenever a retry fires, so notices_ is declared last
    // and goes before input_ and window_.
    notices_ = std::make_unique<QuietNotice>(
        eventLoopScheduler(), [this] { return input_.activity(); },
        [this](const QString& text) { showNoticeBanner(window_.get(), text); });
    review_.present = [this](const QString& text) { notices_->post(text); };
    delegate_->setTabFont = [this] { setTabFont(); };
}

Program::~Program() = default;

void Program::setTabFont() {
    // The interface font when it is installed, else the shipped black weight that stands in.
    QString family = QStringLiteral("Zarid Sans Black");
    if (!QFontDatabase::families().contains(family))
        family = Global::registerFont(QStringLiteral("Lato-Black.ttf"));
    // Here family is either the installed one or the name registerFont() gave back.
    QFont font = Global::font(family, 10);
    font.setWeight(QFont::Black);
    window_->tabs()->tabBar()->setFont(font);
}

void Program::raiseWindow() {
    // Only the minimised bit is cleared, so a window that was maximised before (2 | 1) comes back
    // maximised and active (2 | 8).
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Program::tellAboutClaim(SingleInstance::Claim claim, const SingleInstance& instance) {
    QStringList told;
    if (const QString moved = instance.movedAsideNotice(); !moved.isEmpty()) told << moved;
    // An entry moved aside can come with this claim too, so both texts may be joined below.
    if (claim == SingleInstance::Claim::unlocked) {
        SharedManager::shared().refuseSaving(instance.message());
        told << instance.message();
    }
    // One notice: a later one would take the place of the first.
    if (!told.isEmpty()) notices_->post(told.join(QLatin1Char(' ')));
}

void Program::stop() {
    // Goes first because its show callback uses the window; the progress host is then cleared
    // before the widget it points to is destroyed.
    notices_.reset();
    RZProgress::setHostWidget(nullptr);
    window_.reset();
}

void Program::start() {
    delegate_->didFinishLaunching();
    // With the window as context, the connection ends when stop() destroys it.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window_.get(),
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) delegate_->didBecomeActive();
                     });
    window_->show();
}

}  // namespace lumvik
