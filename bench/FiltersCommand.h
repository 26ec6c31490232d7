#pragma once
// lumvik-bench filters OUT.png | --timing
//   OUT.png   a contact sheet: one row per registered filter, one column per progress 0, 0.25,
//             0.5, 0.75 and 1, each filter drawn on the fixed pictures the way its kind of layer
//             is drawn, labelled with the class name and the progress; how a person checks the
//             looks at a glance.
//   --timing  milliseconds per draw of each filter family at 2048x1152 and 1080x1920, one
//             figure per line.
// Both draw on the GPU (the software renderer when there is no other).

#include <QStringList>

namespace lumvik::bench {

int runFilters(const QStringList& arguments);

// The sheet's labels need fonts, hence a GUI application: main() hands the whole command line
// of "filters" here before it makes its core application. Runs the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
int runFiltersApplication(int argc, char** argv);

}  // namespace lumvik::bench
