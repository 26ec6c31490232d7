/*
 * Reads the layout choice from the settings and works out cell sizes, mostly by taking fixed gaps
 * off the grid's width and sharing the rest among the columns.
 */
#include "lumvik/shell/DeviceIdiom.h"

namespace lumvik {

DeviceIdiom deviceIdiom(const QSettings& settings) {
    const QString layout = settings.value(QStringLiteral("layout")).toString().trimmed();
    return layout.compare(QLatin1String("phone"), Qt::CaseInsensitive) == 0 ? DeviceIdiom::phone
                                                                            : DeviceIdiom::pad;
}

QSizeF chipSize(QSizeF strip) {
    return {0.7 * strip.height(), strip.height()};
}

QSizeF templateCellSize(QSizeF grid, DeviceIdiom idiom, int categoryIndex) {
    // On a pad, a grid 1000 wide gives cells (1000 − 50) / 4 = 237.5 wide, about 134 high in the
    // first category and 396 in the others.
    const double width =
        idiom == DeviceIdiom::pad ? (grid.width() - 50) / 4 : (grid.width() - 30) / 2;
    return {width, categoryIndex == 0 ? width / 1.77 : width / 0.6};
}

QSizeF projectCellSize(QSizeF grid, DeviceIdiom idiom) {
    if (idiom == DeviceIdiom::phone) return {(grid.width() - 20) / 2, (grid.height() - 20) / 2};
    const double width = (grid.width() - 34) / 4;
    return {width, width / 0.6};
}

}  // namespace lumvik
