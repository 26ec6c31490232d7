#pragma once
// Generated stored projects for benchmarks: a realistic mix of layers in the stored form the
// model writes (every scalar a text, numbers at 32-bit precision). Per ten layers: two
// backgrounds of one to three photos or videos, two masked overlays, two stickers, three texts
// with one to three effect records and one or two BGColorShow records (plus their segment
// contents), and one music layer.

#include <QVariantList>

namespace lumvik::bench {

// count project forms of layers layers each; the same seed gives the same list. The forms are
// already what the model writes, so a round trip through the model leaves them unchanged.
QVariantList makeProjectForms(qsizetype count, qsizetype layers, quint32 seed = 1);

}  // namespace lumvik::bench
