#pragma once
// The shipped catalogue "AppData": the eleven lists that every screen reads.

#include <QVariantMap>

#include "Design.h"

namespace content {

QVariantMap appData(const Folders& folders);

// Copies the curated photos and fonts (not their notes) into the resources folder.
bool copyCurated(const Folders& folders);

}  // namespace content
