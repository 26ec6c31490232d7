/*
 * Points LUMVIK_RESOURCES at a temporary folder with a tiny page template while a PageFolder
 * lives, then restores the earlier value.
 */
#include "player/FakeWebView.h"

#include <QFile>

namespace lumvik::player::testing {

PageFolder::PageFolder() : previous_(qgetenv("LUMVIK_RESOURCES")) {
    QFile page(dir_.filePath(QStringLiteral("WebVideoPlayer.html")));
    page.open(QIODevice::WriteOnly);
    // The text before the slot is 8 characters long, which PlayerTest relies on when it cuts out
    // the options.
    page.write("OPTIONS=%@");
    qputenv("LUMVIK_RESOURCES", dir_.path().toUtf8());
}

PageFolder::~PageFolder() {
    // qgetenv gives an empty array for an unset variable too, so both cases end as unset.
    if (previous_.isEmpty())
        qunsetenv("LUMVIK_RESOURCES");
    else
        qputenv("LUMVIK_RESOURCES", previous_);
}

}  // namespace lumvik::player::testing
