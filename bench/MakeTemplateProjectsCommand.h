#pragma once
// `lumvik-bench make-template-projects OUT N [LETTERS]`: the project list a person makes by
// saving a shipped template N times, written through the program's own saving. With LETTERS,
// the template's first text holds a caption of that many letters styled letter by letter, the
// largest projects a person makes.

#include <QStringList>

namespace lumvik::bench {

// Prints "projects", "values" (keys included, as the reader counts them) and "bytes". Exit 0, 2
// for counts out of range, 1 when OUT cannot be written.
int runMakeTemplateProjects(const QStringList& arguments);

}  // namespace lumvik::bench
