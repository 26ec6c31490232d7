#pragma once
// The status HUD's images "info", "success" and "error": drawn in black on a clear ground so that
// they can be tinted. Any other name gives a null image. Any thread.

#include <QImage>
#include <QString>

namespace lumvik {

QImage qdBundleImage(const QString& name);

}  // namespace lumvik
