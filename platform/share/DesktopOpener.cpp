#include "platform/share/DesktopOpener.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace platform::share {
namespace {

// Long enough for a helper that fails to say so; a helper that hands the link on quickly exits
// well before.
constexpr int kPatienceMs = 10000;

}  // namespace

void openOnDesktop(const QUrl& url, QObject* context, std::function<void(bool)> done) {
    openOnDesktop(url, context, std::move(done), QStringLiteral("xdg-open"), kPatienceMs);
}

void openOnDesktop(const QUrl& url, QObject* context, std::function<void(bool)> done,
                   const QString& helper, int patienceMs) {
    QPointer<QObject> guard(context);
    const auto tell = [guard, done = std::move(done)](bool opened) {
        if (guard && done) done(opened);
    };
    const QString program = QStandardPaths::findExecutable(helper);
    if (program.isEmpty() || !url.isValid()) {
        QTimer::singleShot(0, context, [tell] { tell(false); });
        return;
    }
    // The helper runs under a shell that waits for it a while and then leaves it be, so ending
    // the shell (or the program) never ends the browser or file manager it started.
    auto* process = new QProcess(context);
    process->setProgram(QStringLiteral("/bin/sh"));
    process->setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("\"$0\" \"$1\" </dev/null >/dev/null 2>&1 & helper=$!; waited=0; "
                        "while kill -0 $helper 2>/dev/null; do "
                        "[ $waited -ge %1 ] && exit 0; sleep 0.05; waited=$((waited + 50)); "
                        "done; wait $helper")
             .arg(patienceMs),
         program, url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto told = std::make_shared<bool>(false);
    const auto finish = [process, tell, told](bool opened) {
        if (std::exchange(*told, true)) return;
        tell(opened);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) finish(false);
                     });
    process->start();
}

}  // namespace platform::share
