#pragma once
// `lumvik-bench make-projects OUT N LAYERS`: benchmark input for `roundtrip`. Writes N generated
// projects of LAYERS layers each (see ProjectGenerator.h) to OUT as an XML property list.

#include <QStringList>

namespace lumvik::bench {

// The largest input the command makes: far above any real project list, and within memory
// (20,000 layers in all take about 1.5 GB while they are written, 2.2 GB in a round trip).
constexpr qsizetype kMaxGeneratedProjects = 100000;
constexpr qsizetype kMaxGeneratedLayers = 1000;
constexpr qsizetype kMaxGeneratedLayersInAll = 100000;

// The command: prints "projects: N", "layers: N x LAYERS" and "bytes: B" (size of the file).
// Exit 0, 2 for counts out of range, 1 when OUT cannot be written.
int runMakeProjects(const QStringList& arguments);

}  // namespace lumvik::bench
