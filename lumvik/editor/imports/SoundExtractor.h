#pragma once
// Writes the sound of a movie to an M4A file through the media layer's export session, on worker
// threads. The movie is opened on a worker too, so a large file never holds up the screen.
// A movie without sound, or one whose sound cannot be exported, fails and leaves no file.
//
// Threads: extract is called on the GUI thread; done comes on the GUI thread, once, unless the
// context object is gone by then.

#include <QObject>
#include <QString>
#include <functional>

namespace lumvik {

namespace SoundExtractor {
// ok is false with a one-line reason when no file was written.
using Done = std::function<void(bool ok, const QString& error)>;
void extract(QObject* context, const QString& moviePath, const QString& outputPath, Done done);
// Whether path opens as media with a sound track: a file merely named ".mp3" may be empty or
// text. Reads the file's head; any thread.
bool hasSound(const QString& path);
}  // namespace SoundExtractor

}  // namespace lumvik
