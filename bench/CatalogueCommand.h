#pragma once
// `lumvik-bench catalogue`: reads the shipped catalogue of the resources folder through
// SharedManager, as the program does at start-up, and prints one "key: entries" line per
// catalogue in reading order ("fonts" counts the shipped categories, not the favourites).

#include <QStringList>

namespace lumvik::bench {

// Exit 0; 1 when there is no readable AppData (its reason is then logged on standard error and
// every count is 0).
int runCatalogue(const QStringList& arguments);

}  // namespace lumvik::bench
