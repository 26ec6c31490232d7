#pragma once
// `lumvik-bench make-projects OUT N LAYERS`: benchmark input for `roundtrip`. Writes, as an XML
// property list, N projects of LAYERS layers each in the stored form the model writes (every
// scalar a text): backgrounds of one to three photos or videos, masked overlays, stickers,
// texts with several effect and background records, and music.

#include <QStringList>
#include <QVariantList>

namespace lumvik::bench {

// The largest input the command makes; far above any real project list, well below memory.
constexpr qsizetype kMaxGeneratedProjects = 100000;
constexpr qsizetype kMaxGeneratedLayers = 1000;
constexpr qsizetype kMaxGeneratedLayersInAll = 1000000;

// count project forms of layers layers each; the same seed gives the same list. The forms are
// already what the model writes, so a round trip through the model leaves them unchanged.
QVariantList makeProjectForms(qsizetype count, qsizetype layers, quint32 seed = 1);

// The command: prints "projects: N", "layers: N x LAYERS" and "bytes: B" (size of the file).
// Exit 0, 2 for counts out of range, 1 when OUT cannot be written.
int runMakeProjects(const QStringList& arguments);

}  // namespace lumvik::bench
