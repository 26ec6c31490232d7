#pragma once
// Finds the picker's resources among the application's: the cell and screen descriptions in the
// folder "VXPhotoPicker.bundle" (else the resources folder itself) and the icons in
// "VXPhotoPickerController.bundle" (none without that folder). Any thread.

#include <QImage>
#include <QString>

namespace lumvik {

class VXBundle {
  public:
    static QString resourceBundle();
    // The icon "<name>.png" (or "<name>@2x.png") of the picker's image folder; null when absent.
    static QImage imageNamed(const QString& name);
};

}  // namespace lumvik
