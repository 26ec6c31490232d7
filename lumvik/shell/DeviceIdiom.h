#pragma once
// Which of the two layouts the screens use. The desktop shows the pad layout; the phone layout is
// chosen by the setting "layout" = "phone" (see README). Plain functions; any thread.

#include <QSettings>
#include <QSizeF>

namespace lumvik {

enum class DeviceIdiom { phone, pad };

// "phone" (any case) gives the phone layout; anything else, or nothing, the pad layout.
DeviceIdiom deviceIdiom(const QSettings& settings);

// Cell sizes of the screens' grids, from the size of the list that holds them.
// Template gallery: a chip strip H high gives chips 0.7 H wide; the grid has two columns on a
// phone, four on a pad, cells wide in the first category (width / 1.77 high) and tall in the
// others (width / 0.6).
QSizeF chipSize(QSizeF strip);
QSizeF templateCellSize(QSizeF grid, DeviceIdiom idiom, int categoryIndex);
// Saved projects: two columns and two rows fill a phone's grid; a pad has four columns of cells
// width / 0.6 high.
QSizeF projectCellSize(QSizeF grid, DeviceIdiom idiom);

}  // namespace lumvik
