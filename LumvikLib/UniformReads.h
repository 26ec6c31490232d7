#pragma once
// Which members of its uniform block a shader function's code reads. The project model sets
// "tween" (and colours, edges) on every filter whether or not its function uses them; a draw
// whose function ignores a value that changed still makes the same pixels, which is what lets a
// target drawn on the frame before be kept (see TargetDrawMemo).
//
// Threads: pure functions; safe on any thread.

#include <QByteArray>
#include <QSet>
#include <QString>

namespace lumvik {

// The names of those given that source mentions outside comments and the declarations of its
// uniform blocks.
QSet<QString> uniformNamesRead(const QByteArray& source, const QSet<QString>& names);

}  // namespace lumvik
