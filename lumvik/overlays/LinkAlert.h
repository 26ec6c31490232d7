#pragma once
// Web links handed to the desktop's browser, and the alert given when none opens: the address
// stays in the alert, selectable, so that it can be copied. GUI thread.

#include <QString>

class QUrl;
class QWidget;

namespace lumvik {

// Shows message (which gives an address) in an information alert over `over`, or in a window of
// its own when there is none; objectName names the alert (tests find it by it).
void showLinkAlert(QWidget* over, const QString& message, const QString& objectName);

// Opens link with the desktop's helper; when no browser opens (no helper, or one that fails),
// says so over `over` with the address. The helper's end is waited for without blocking.
void openInBrowser(const QUrl& link, QWidget* over);

}  // namespace lumvik
