#pragma once
// Small clips made with the ffmpeg command for the media layer's reading tests, and reading a
// counter clip's frame index back from pixels.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/media/PixelBuffer.h"

namespace mediaclips {

struct ToolRun {
    bool ok;  // exited with 0
    QByteArray output, errors;
};
// Runs a program found on PATH and waits for it (a minute at most); nothing when it could not
// be started or did not end in time.
std::optional<ToolRun> runTool(const QString& program, const QStringList& arguments);
// Runs ffmpeg with arguments (after -y -v error); false when it fails.
bool runFfmpeg(const QStringList& arguments);

// A 64x48 clip at 10 fps, 3 s, whose frame n is flat grey of level 16 + 7n (H.264, a keyframe
// every 10 frames, reordered frames), with a 440 Hz mono tone when withSound.
bool makeCounterClip(const QString& path, bool withSound = false);
// The frame index a counter clip's frame shows.
int frameIndex(const QImage& image);
int frameIndex(const platform::media::PixelBuffer& frame);

// A 64x48 red clip (1 s, 10 fps) with a white 16x12 block in its top-left corner, its display
// matrix set with ffmpeg's stream-copy rotate tag.
bool makeMarkedClip(const QString& path, const QString& rotateTag = {});
// Where the white block sits in an image: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
int markedCorner(const QImage& image);

// Clips made once per test run in a temporary folder that lives as long as the process: the
// counter clip with sound, and marked clips by rotate tag. Empty when ffmpeg failed.
QString sharedCounterClip();
QString sharedMarkedClip(const QString& rotateTag = {});
// The shared temporary folder, for tests that make their own files.
QString sharedFolder();

}  // namespace mediaclips
