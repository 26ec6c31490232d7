#pragma once
// lumvik-bench text OUT.png | --timing
//   OUT.png   a sheet of texts drawn by the text rasteriser: every shipped text style, every
//             shipped text-animation template, and examples of what the templates do not show
//             (Arabic, three centred lines, gradient, pattern, stroke alone, shadow, neon,
//             combining marks and emoji), each with its segment windows outlined and labelled.
//   --timing  milliseconds to rasterise a styled 40-character text of three lines (stroke,
//             shadow, gradient), median and fastest of repeated runs.
// Fonts come from the resources folder (platform::resourcesDirectory()).

#include <QStringList>

namespace lumvik::bench {

int runText(const QStringList& arguments);

// Fonts need a GUI application: main() hands the whole command line of "text" here before it
// makes its core application. Runs the offscreen platform unless QT_QPA_PLATFORM says otherwise.
int runTextApplication(int argc, char** argv);

}  // namespace lumvik::bench
