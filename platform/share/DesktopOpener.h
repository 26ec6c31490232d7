#pragma once
// Opening a link or a folder with the desktop's own helper ("xdg-open"), which finds the browser
// or file manager. The helper can start and still fail (no application for the link): its exit
// status is waited for, without blocking, and told. A helper still running after a short while
// has handed the link on (some wait for the application they started): that counts as opened,
// and it is left running, also when the program ends.
//
// Threads: the GUI thread (or any thread with an event loop).

#include <QObject>
#include <QUrl>
#include <functional>

namespace platform::share {

// Opens url and calls done(opened) later, on context's thread, unless context is gone by then.
// No helper on the PATH is a failure too.
void openOnDesktop(const QUrl& url, QObject* context, std::function<void(bool opened)> done);

// The same with the helper's name and how long a running helper is waited for (tests).
void openOnDesktop(const QUrl& url, QObject* context, std::function<void(bool opened)> done,
                   const QString& helper, int patienceMs);

}  // namespace platform::share
