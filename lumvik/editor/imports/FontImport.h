#pragma once
// A picked font file brought into the documents folder: checked to be a font Qt can load, then
// copied under a time-stamped name that keeps the file's own extension. Any thread.

#include <QString>

namespace lumvik {

struct FontImportResult {
    QString fileName;  // the documents file written; empty on failure
    QString error;     // one line, when no file was written
};

// True when the file holds a font Qt can use and that draws what it maps (see
// Global::readFontFile); it is not registered here.
bool isLoadableFont(const QString& path);
FontImportResult copyFontToDocuments(const QString& path);

}  // namespace lumvik
